// The page as a phone app, in headless Chromium by touch: sound that starts on
// the first tap and holds while the page is hidden; at each phone and tablet
// viewport the screen beyond the scene, the rail, the upright hint; the
// question before a chapter is left; the icons; the first download.
//   node tests/web/screen_test.mjs BUILD_WEB_DIR
import { Browser } from './cdp.mjs';
import { phonePage, game, phone, siteDir, serveSite, check, finish, reportErrors, sleep, setHidden } from './phone.mjs';
import { pngPixels } from './png.mjs';
import { strict as assert } from 'node:assert';

const audioState = '(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none")';

const { server, stats, url } = await serveSite(siteDir());
// As a phone's browser: sound starts only after the player's touch.
const browser = await Browser.launch({ extraArgs: ['--autoplay-policy=document-user-activation-required'] });

try {
  const page = await phonePage(browser);
  const g = game(page);

  await check('the first tap starts the sound; a hidden page holds its sound and its clock, and goes on when shown', async () => {
    await page.navigate(url);
    await g.firstFrame();
    // The splash asks for its jingle at once: the sound exists, waiting for a touch.
    await page.until(`${audioState} !== "none"`, { what: 'the audio context' });
    assert.equal(await page.evaluate(audioState), 'suspended', 'no sound before a touch');
    await page.tap(20, 20);
    await page.until(`${audioState} === "running"`, { timeoutMs: 5000, what: 'the sound to run after one tap' });

    // Count the sound's callbacks (the mixer's work) while hidden.
    await g.waitScene('myroom_title', 30000);
    await setHidden(page, true);
    await page.until(`${audioState} === "suspended"`, { timeoutMs: 5000, what: 'the sound to hold' });
    const before = await page.evaluate(`({ tick: midnightLetters.state().tick, time: Module.SDL2.audioContext.currentTime })`);
    await sleep(1500);
    const during = await page.evaluate(`({ tick: midnightLetters.state().tick, time: Module.SDL2.audioContext.currentTime })`);
    assert.equal(during.tick, before.tick, 'no tick passes while the page is hidden');
    assert.equal(during.time, before.time, 'the sound does not run while the page is hidden');
    assert.equal(await page.evaluate('midnightLetters.page().away'), true);

    await setHidden(page, false);
    await page.until(`${audioState} === "running"`, { timeoutMs: 5000, what: 'the sound to go on' });
    await g.waitTicks(30);
    const after = await g.ticks();
    // On return the clock goes on from where it was: the time away is not caught up.
    assert.ok(after - before.tick < 120, `the time away was not ticked (${after - before.tick} ticks)`);
    assert.equal((await g.state()).scene, 'myroom_title', 'the title still waits for its tap');
  });


  await check('every file of the first frame came compressed, and the bar counted every byte of them', async () => {
    const first = await page.evaluate('self.ML_FILES.first');
    for (const f of first) {
      const r = stats.requests.find((q) => q.path === '/' + f && q.status !== 304);
      assert.ok(r, `${f} was fetched`);
      // Chromium offers brotli over https only: here, on plain http, gzip.
      assert.ok(['br', 'gzip'].includes(r.encoding), `${f} came compressed (${r.encoding})`);
    }
    const load = await page.evaluate('({ total: mlWeb.firstLoad.total, loaded: mlWeb.firstLoad.loaded })');
    const sizes = await page.evaluate('self.ML_FILES.sizes');
    assert.equal(load.total, first.reduce((n, f) => n + sizes[f], 0));
    assert.equal(load.loaded, load.total, 'the bar reached its end with the last byte, not before');
  });

  // The screen's shapes a phone or tablet has, upright and sideways.
  const shapes = [
    { name: 'phone sideways', width: 844, height: 390, dpr: 3, place: 'beside' },
    { name: 'phone upright', width: 390, height: 844, dpr: 3, place: 'below' },
    { name: 'small phone sideways', width: 640, height: 360, dpr: 2, place: 'beside' },
    { name: 'tablet', width: 1024, height: 768, dpr: 2, place: 'over' },
  ];
  for (const shape of shapes) {
    await check(`${shape.name} (${shape.width} x ${shape.height}): the scene's backdrop beyond it, the rail ${shape.place} it, taps beyond it reach nothing`, async () => {
      const upright = shape.height > shape.width;
      await page.send('Emulation.setDeviceMetricsOverride', { ...phone, width: shape.width, height: shape.height,
        deviceScaleFactor: shape.dpr,
        screenOrientation: upright ? { type: 'portraitPrimary', angle: 0 } : { type: 'landscapePrimary', angle: 90 } });
      await page.navigate(url);
      await g.firstFrame();
      await g.waitScene('myroom_title', 30000);
      const turn = await page.evaluate(`!document.getElementById('turn').hidden`);
      assert.equal(turn, upright, 'the hint to turn the phone shows only upright');
      if (upright) {
        assert.equal(await page.evaluate(`document.querySelector('#turn p').textContent`), 'Turn your phone sideways to play');
        await g.tapElement('turn-upright');
        await page.until(`document.getElementById('turn').hidden`, { what: 'Play upright to dismiss the hint' });
      }
      const scene = await page.evaluate(`(() => { const a = midnightLetters.toPage(0, 0), b = midnightLetters.toPage(800, 600);
        return { x: a.x, y: a.y, r: b.x, b: b.y }; })()`);
      const rail = await page.evaluate(`Array.from(document.querySelectorAll('#rail button')).map((e) => {
        const r = e.getBoundingClientRect(); return { id: e.id, x: r.left, y: r.top, r: r.right, b: r.bottom, w: r.width, h: r.height }; })`);
      assert.deepEqual(rail.map((b) => b.id), ['rail-history', 'rail-settings', 'rail-full']);
      for (const b of rail) {
        assert.ok(b.w >= 44 && b.h >= 44, `${b.id} is ${b.w} x ${b.h} CSS px`);
        assert.ok(b.x >= 0 && b.y >= 0 && b.r <= shape.width && b.b <= shape.height, `${b.id} is on the screen`);
        if (shape.place === 'beside') assert.ok(b.x >= scene.r, `${b.id} is right of the scene`);
        if (shape.place === 'below') assert.ok(b.y >= scene.b, `${b.id} is below the scene`);
      }
      // Beyond the scene is the backdrop continued, not black.
      const shot = pngPixels(await page.screenshot());
      const [innerW, innerH] = await page.evaluate('[innerWidth, innerHeight]');
      const light = (() => {
        const k = shot.width / innerW;
        const at = upright ? [innerW / 2, scene.y / 2] : [scene.x / 2, innerH / 2];
        let sum = 0;
        for (let y = Math.floor(at[1] * k) - 4; y < Math.floor(at[1] * k) + 4; y++) {
          for (let x = Math.floor(at[0] * k) - 4; x < Math.floor(at[0] * k) + 4; x++) {
            const i = (y * shot.width + x) * shot.channels;
            sum += shot.pixels[i] + shot.pixels[i + 1] + shot.pixels[i + 2];
          }
        }
        return sum / 64 / 3;
      })();
      if (shape.place !== 'over') assert.ok(light > 6, `the screen beyond the scene shows something (mean ${light.toFixed(1)} of 255)`);
      if (shape.place !== 'over') {
        // A tap beyond the scene: the title still waits. One on it: the menu.
        const beyond = upright ? [shape.width / 2, scene.y / 2] : [scene.x / 2, shape.height / 2];
        await page.tap(beyond[0], beyond[1]);
        await g.waitTicks(20);
        assert.equal((await g.state()).scene, 'myroom_title', 'a tap beyond the scene did not reach it');
      }
      await g.tapScene(400, 300);
      await g.waitScene('myroom_mainmenu');
    });
  }

  await check('the rail opens the history; the back gesture in a chapter asks, and Stay keeps the chapter', async () => {
    await page.send('Emulation.setDeviceMetricsOverride', phone);
    await page.navigate(url);
    await g.firstFrame();
    await g.toMenu();
    await g.newGame();
    await g.tapLine();
    const frame = (await g.state()).store.current_frame;
    await g.tapElement('rail-history');
    await page.until('midnightLetters.state().objects.some((o) => o.kind === "history_panel")', { what: 'the history' });
    assert.equal((await g.state()).store.current_frame, frame, 'the rail\'s tap did not read on');
    await g.tapScene(400, 300); // a tap closes it
    await page.until('!midnightLetters.state().objects.some((o) => o.kind === "history_panel")', { what: 'the history to close' });

    await page.until('midnightLetters.page().historyArmed', { what: 'a history entry for the back gesture' });
    await page.evaluate('history.back()');
    await page.until('midnightLetters.page().leaveOpen', { what: 'the question' });
    assert.equal(await page.evaluate(`document.getElementById('leave-text').textContent`),
      'Leave this chapter? What you read since it began is not kept.');
    await g.tapElement('leave-stay');
    await page.until('!midnightLetters.page().leaveOpen');
    await g.waitTicks(20);
    const s = await g.state();
    assert.equal(s.scene, 'myroom_chapter_01', 'Stay keeps the chapter');
    assert.equal(await page.evaluate('midnightLetters.page().historyArmed'), true, 'and the back gesture asks again next time');
  });

  await check('the home-screen icons are their exact sizes with clear corners, and one is maskable', async () => {
    const manifest = JSON.parse(await page.evaluate(`fetch('manifest.webmanifest').then((r) => r.text())`));
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable' && i.sizes === '512x512'), 'a maskable icon');
    const touch = await page.evaluate(`(() => { const l = document.querySelector('link[rel=apple-touch-icon]'); return [l.getAttribute('href'), l.sizes.value]; })()`);
    assert.deepEqual(touch, ['icon-180.png', '180x180']);
    for (const [file, size, clear] of [['icon-180.png', 180, true], ['icon-192.png', 192, true], ['icon-512.png', 512, true],
      ['icon-maskable-512.png', 512, false]]) {
      const got = await page.evaluate(`(async () => {
        const img = new Image(); img.src = ${JSON.stringify(file)}; await img.decode();
        const c = document.createElement('canvas'); c.width = img.naturalWidth; c.height = img.naturalHeight;
        const x = c.getContext('2d'); x.drawImage(img, 0, 0);
        return { w: img.naturalWidth, h: img.naturalHeight, corner: x.getImageData(0, 0, 1, 1).data[3],
          middle: x.getImageData(img.naturalWidth >> 1, img.naturalHeight >> 1, 1, 1).data[3] };
      })()`);
      assert.deepEqual([got.w, got.h], [size, size], file);
      assert.equal(got.middle, 255, `${file}: opaque art`);
      assert.equal(got.corner, clear ? 0 : 255, `${file}: ${clear ? 'a clear' : 'a full-bleed'} corner`);
    }
  });

  await check('nothing here broke the page\'s Content-Security-Policy', async () => {
    assert.deepEqual(page.policy, []);
  });
  reportErrors(page);
} finally {
  await browser.close();
  server.close();
}
finish();
