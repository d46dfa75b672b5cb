// The browser build played by touch in headless Chromium, as a phone would:
// a landscape touch screen of 844 x 390 CSS pixels at a pixel ratio of 3.
//   node tests/web/play_test.mjs BUILD_WEB_DIR
// From the splash to chapter 2 by taps only, a name typed through the text
// field, the save kept across a reload, and a reload with the network cut.
import { Browser } from './cdp.mjs';
import { phonePage, game, siteDir, serveSite, check, finish, reportErrors, sleep, setHidden } from './phone.mjs';
import { pngPixels } from './png.mjs';
import { strict as assert } from 'node:assert';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// After a reload: from the title through the menu's Continue into the saved chapter 2.
async function continueFromTitle(g) {
  await g.toMenu();
  await g.tapKind('button_continue');
  await g.waitScene('myroom_chapter_02');
}

const site = siteDir();
const { server, stats, url } = await serveSite(site);
const browser = await Browser.launch();
let page;
const name = 'Zoë 李';

try {
  page = await phonePage(browser);
  const g = game(page);

  await check('the page opens at the phone viewport and draws its first frame', async () => {
    // Every context asked of a canvas, with what was asked.
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `
      window.mlContextsAsked = [];
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        window.mlContextsAsked.push({ type, attributes: attributes || null });
        return getContext.call(this, type, attributes);
      };` });
    await page.navigate(url);
    await g.firstFrame();
    const v = await page.evaluate(`({ w: innerWidth, h: innerHeight, dpr: devicePixelRatio,
      cw: Module.canvas.width, ch: Module.canvas.height, touch: navigator.maxTouchPoints })`);
    assert.deepEqual([v.w, v.h, v.dpr], [844, 390, 3]);
    assert.deepEqual([v.cw, v.ch], [844 * 3, 390 * 3], 'the canvas is drawn at the device pixel ratio');
    assert.ok(v.touch > 0, 'a touch screen');
    assert.equal((await g.state()).scene.startsWith('myroom_'), true);
    // The first files are asked for by index.html itself, and page.js reads those
    // very responses: one request each, none made again from the page's script.
    const asked = await page.evaluate(`self.ML_FILES.first.map((f) => [f, performance.getEntriesByType('resource')
      .filter((e) => new URL(e.name).pathname.endsWith('/' + f)).map((e) => e.initiatorType)])`);
    assert.deepEqual(asked, asked.map(([f]) => [f, ['link']]), 'each first file preloaded and read once');
    // The page makes the WebGL context before the program runs: the program gets that
    // same context, so the page must ask for what the program asks for.
    const contexts = (await page.evaluate('window.mlContextsAsked')).map(({ type, attributes }) => {
      const { majorVersion, minorVersion, ...webgl } = attributes || {};
      return { type, webgl };
    });
    assert.ok(contexts.length >= 2, 'the page and the program each asked: ' + JSON.stringify(contexts));
    assert.deepEqual(contexts, contexts.map(() => contexts[0]), 'the page asked for the context the program asks for');
    assert.equal(contexts[0].type, 'webgl');
  });

  await check('splash to the first line of chapter 1 by touch, with a name typed through the keyboard', async () => {
    await g.toMenu();
    await g.newGame();
    let s = await g.tapLine();
    assert.match(s.chapter.dialogue, /^Welcome to Midnight Letters/);
    s = await g.tapLine();
    assert.match(s.chapter.dialogue, /^Choose your look/);
    const look = s.store.player_look;
    await g.tapKind('player_look_choose');
    await page.until(`midnightLetters.state().store.player_look !== ${look}`, { what: 'the look to change' });
    await sleep(150);
    assert.equal((await g.state()).store.player_look, (look + 1) % 6, 'one tap changes the look by one');
    await g.tapKind('button_confirm_look');
    await page.until('midnightLetters.state().chapter.dialogue.startsWith("There I am")');
    await g.tapScene(400, 300);
    await page.until('mlWeb.promptOpen', { what: 'the name prompt' });
    const field = await page.evaluate(`({ focused: document.activeElement === document.getElementById('prompt-text'),
      value: document.getElementById('prompt-text').value })`);
    assert.ok(field.focused, 'the text field has the focus, so a phone shows its keyboard');
    assert.equal(field.value, 'Player', 'the field holds the name so far');
    // What a phone keyboard does: replace the text, then press its Enter key.
    await page.evaluate(`document.getElementById('prompt-text').select()`);
    await page.send('Input.insertText', { text: name });
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    await page.until('!mlWeb.promptOpen');
    // The game takes the field's answer at its next tick.
    await page.until(`midnightLetters.state().store.player_name === ${JSON.stringify(name)}`, { what: 'the name to be taken' });
    s = await g.state();
    assert.equal(s.store.player_name, name);
    await page.until(`midnightLetters.state().chapter.dialogue.includes(${JSON.stringify(name)})`, { what: 'the name in the line' });
    // 李 is in none of the game's own fonts: the large font for rarer letters comes for it, and only that one.
    await page.until(`midnightLetters.page().lateFilesHeld.some((p) => p.endsWith('DroidSansFallbackFull.ttf'))`,
      { what: 'the font for the name, fetched as a letter needs it' });
    assert.ok(!(await page.evaluate('midnightLetters.page().lateFilesHeld')).some((p) => p.endsWith('NotoColorEmoji.ttf')),
      'no font is fetched that no letter needs');
    // On the still line the game's loop rests until a touch: no tick runs meanwhile.
    await page.until('midnightLetters.page().restingForInput', { what: 'the loop to rest on a still line' });
    const still = await g.ticks();
    await sleep(400);
    assert.equal(await g.ticks(), still, 'no tick runs while the line is still');
  });

  await check('a line drawn only where it changed is the frame drawn whole, pixel for pixel', async () => {
    // Hidden and shown again, the page draws its frame whole: the two must not differ.
    const wholeAgain = async () => {
      const presents = await page.evaluate('mlWeb.presents');
      await setHidden(page, true);
      // The hidden page woke the loop; it rests again once a frame has seen the page hidden.
      await page.until('mlWeb.resting', { what: 'a frame to see the page hidden' });
      await setHidden(page, false);
      await page.until(`mlWeb.presents > ${presents}`, { what: 'the frame drawn again' });
    };
    const parts = await page.evaluate('midnightLetters.page().partPresents');
    // Lines with and without a portrait, the speaker's name coming and going.
    for (let i = 0; i < 6; i++) {
      await g.tapLine();
      await page.until('midnightLetters.page().restingForInput', { what: 'the line to settle' });
      const kept = pngPixels(await page.screenshot());
      await wholeAgain();
      const whole = pngPixels(await page.screenshot());
      assert.deepEqual([kept.width, kept.height], [whole.width, whole.height]);
      assert.ok(Buffer.compare(Buffer.from(whole.pixels), Buffer.from(kept.pixels)) === 0, `line ${i + 1}: the frame drawn over the last differs from it drawn whole`);
    }
    // A new backdrop draws the whole screen again; the lines before and after it only what changed.
    const drawnPart = (await page.evaluate('midnightLetters.page().partPresents')) - parts;
    assert.ok(drawnPart >= 4, `${drawnPart} of 6 lines drew only where they changed`);
  });

  await check('every tap on a line advances exactly one entry, two fingers\' too, to the end of chapter 1, which saves', async () => {
    // One finger; two at once; a second finger down while the first is, lifted first, and lifted last.
    const touches = [[[1], []], [[1, 2], []], [[1], [1, 2], [1], []], [[1], [1, 2], [2], []]];
    for (let i = 0; i < 80; i++) {
      const s = await g.state();
      if (s.scene !== 'myroom_chapter_01') break;
      await g.tapLine(touches[i % touches.length]).catch(async (e) => {
        // The last tap of the chapter leaves it: the frame counter is then the next chapter's.
        if ((await g.state()).scene === 'myroom_chapter_01') throw e;
      });
    }
    await g.waitScene('myroom_chapter_02', 20000).catch(() => {});
    const s = await g.state();
    assert.notEqual(s.scene, 'myroom_chapter_01', 'chapter 1 was left');
    assert.equal(s.store.current_chapter, 2);
    const saved = await page.evaluate('midnightLetters.saveText()');
    assert.ok(saved && /current_chapter\s*=\s*2/.test(saved), 'savegame.ini holds chapter 2: ' + saved);
    assert.ok(saved.includes(name), 'and the name');
  });

  await check('a reload shows the menu, Continue opens chapter 2, and the name is kept', async () => {
    await page.reload();
    await g.firstFrame();
    assert.equal(await page.evaluate('midnightLetters.page().storage'), 'indexeddb');
    await continueFromTitle(g);
    const s = await g.state();
    assert.equal(s.store.current_chapter, 2);
    assert.equal(s.store.player_name, name);
  });

  await check('a choice taken by touch is applied once and its notification shows', async () => {
    let s = await g.state();
    const before = JSON.stringify(s.store);
    for (let i = 0; i < 120 && !(await page.evaluate('!!midnightLetters.where("button_choice_a")')); i++) {
      await g.tapLine();
    }
    s = await g.state();
    const fields = { ...s.store };
    await g.tapKind('button_choice_a');
    await page.until('!midnightLetters.where("button_choice_a")', { what: 'the choice to close' });
    await page.until('midnightLetters.state().objects.some((o) => o.kind === "notification")',
      { what: 'the notification', timeoutMs: 5000 });
    await sleep(300);
    s = await g.state();
    const changed = Object.keys(fields).filter((k) => typeof fields[k] === 'number' && (k.endsWith('_love') || k.endsWith('_friend')))
      .filter((k) => s.store[k] !== fields[k]);
    assert.ok(changed.length >= 1, 'the choice changed a feeling: ' + before);
    for (const k of changed) {
      assert.equal(Math.abs(s.store[k] - fields[k]), 1, `${k} moved by one, not twice`);
    }
    assert.notEqual(s.store.notification_message, '');
  });

  await check('with the network cut after the first load, a reload still starts and plays', async () => {
    await page.until('navigator.serviceWorker.controller !== null', { what: 'the offline cache to take over' });
    await page.until(`caches.open('midnight-letters-' + self.ML_FILES.version).then((c) => c.keys())
      .then((k) => k.length >= self.ML_FILES.all.length)`, { timeoutMs: 60000, what: 'every file cached' });
    // The offline copy took what the page had downloaded: no file came whole
    // twice, and what the page fetched itself was not even asked for again.
    const own = new Set(await page.evaluate('self.ML_FILES.first.concat(self.ML_FILES.late).map((f) => "/" + f)'));
    const sent = new Map();
    const asked = new Map();
    for (const r of stats.requests) {
      if (r.status !== 304) sent.set(r.path, (sent.get(r.path) || 0) + 1);
      if (own.has(r.path)) asked.set(r.path, (asked.get(r.path) || 0) + 1);
    }
    const twice = (counts) => [...counts].filter(([, n]) => n > 1).map(([path, n]) => `${path} ${n} times`);
    assert.deepEqual(twice(sent), [], 'a first visit downloads each file once');
    assert.deepEqual(twice(asked), [], 'the offline copy does not ask again for what the page fetched');
    assert.equal(asked.size, own.size, 'the page fetched each of its files');
    // What the offline copy holds is this version's, byte for byte, as the
    // list the service worker checks its fetches against says.
    const integrity = JSON.parse(/self\.ML_INTEGRITY = (\{[^}]*\})/.exec(readFileSync(join(site, 'integrity.js'), 'utf8'))[1]);
    const wrong = await page.evaluate(`(async () => {
      const integrity = ${JSON.stringify(integrity)};
      const cache = await caches.open(self.ML_FILES.cache);
      const wrong = [];
      for (const [path, want] of Object.entries(integrity)) {
        const kept = await cache.match(path);
        const body = kept ? await kept.arrayBuffer() : null;
        const digest = body ? new Uint8Array(await crypto.subtle.digest('SHA-256', body)) : null;
        if (!digest || 'sha256-' + btoa(String.fromCharCode(...digest)) !== want) wrong.push(path);
      }
      return wrong;
    })()`);
    assert.deepEqual(wrong, [], 'every file of the offline copy is the one the build made');
    const unlisted = (await page.evaluate('self.ML_FILES.all')).filter((p) => !(p in integrity));
    assert.deepEqual(unlisted, ['./', 'files.js'], 'the list names every file but the page\'s address and files.js');
    await page.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await new Promise((r) => server.close(r));
    await page.reload();
    await g.firstFrame();
    await continueFromTitle(g);
    await page.until('midnightLetters.state().chapter && midnightLetters.state().chapter.chapter_number !== ""');
    await g.tapLine();
    await page.until('midnightLetters.page().lateFilesDone', { what: 'the late files, from the cache' });
    // Music comes only as a track plays, and a track let go of leaves memory: the title's and the menu's went.
    await page.until('midnightLetters.state().sounds.length > 0', { what: "the chapter's music, from the cache" });
    const held = await page.evaluate('midnightLetters.page().lateFilesHeld');
    const unasked = await page.evaluate('self.ML_FILES.late.filter((p) => !mlWeb.onDemandFiles.has(p))');
    assert.deepEqual(unasked.filter((p) => !held.includes(p)), [], 'every late picture came from the offline copy');
    const tracks = await page.evaluate('[...mlWeb.onDemandFiles].filter((p) => p.endsWith(".ogg"))');
    const heldTracks = held.filter((p) => tracks.includes(p));
    assert.equal(heldTracks.length, 1, 'one track held: ' + heldTracks);
  });

  await check('the back gesture is Backspace; ending the game shows the end screen, and a tap plays again', async () => {
    await g.waitScene('myroom_chapter_02');
    // Backspace in a chapter restarts from the splash once the player says Leave; on the splash it ends the game.
    await page.evaluate('history.back()');
    await page.until('midnightLetters.page().leaveOpen', { what: 'the question before leaving the chapter' });
    await g.tapElement('leave-go');
    await g.waitScene('myroom_splash');
    await g.tapScene(400, 300); // the touch that gives the back gesture a page entry again
    await page.until('midnightLetters.page().historyArmed', { what: 'a history entry for the back gesture' });
    await page.evaluate('history.back()');
    await page.until('midnightLetters.page().ended', { what: 'the end screen' });
    assert.deepEqual((await g.state()).sounds, [], 'the ended game is silent');
    await g.tapElement('ended');
    await page.until('!midnightLetters.page().ended && midnightLetters.state().scene === "myroom_splash"',
      { what: 'a new game from the splash' });
  });

  await check('a page refused storage plays on, and a save says it was not kept', async () => {
    // A browser that gives this page no IndexedDB (as some private windows do).
    const refused = await phonePage(browser);
    const r = game(refused);
    await refused.send('Page.addScriptToEvaluateOnNewDocument',
      { source: "Object.defineProperty(window, 'indexedDB', { value: undefined });" });
    await refused.navigate(url); // the server is closed by now: the offline copy serves it
    await r.firstFrame();
    assert.match(await refused.evaluate('midnightLetters.page().storage'), /^refused/);
    await r.toMenu();
    // X raises the saved chapter and saves at once.
    await r.key('x');
    await refused.until('midnightLetters.state().objects.some((o) => o.kind === "save_notice")', { what: 'the notice' });
    await r.waitTicks(40);
    await r.tapKind('button_newgame');
    await r.waitScene('myroom_chapter_01');
    await r.tapLine();
    assert.deepEqual(refused.policy, [], 'no violation of the page\'s policy');
  });

  await check('the game played under the page\'s policy, which nothing broke, and which refuses what the page did not bring', async () => {
    assert.deepEqual(page.policy, [], 'no violation of the Content-Security-Policy in any load of the page');
    const policy = await page.evaluate(`document.querySelector('meta[http-equiv="Content-Security-Policy"]').content`);
    assert.match(policy, /default-src 'self'/);
    assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'|data:|\*/, 'no inline code, no eval, no other site');
    // An inline script and style, as injected markup would bring them: refused, and reported.
    const ran = await page.evaluate(`new Promise((resolve) => {
      const script = document.createElement('script');
      script.text = 'window.mlInlineRan = true;';
      document.body.appendChild(script);
      const style = document.createElement('style');
      style.textContent = '#failed { color: red }';
      document.head.appendChild(style);
      setTimeout(() => resolve(window.mlInlineRan === true), 100);
    })`);
    assert.equal(ran, false, 'an inline script does not run');
    const reported = () => page.policy.map((v) => v.directive).filter(Boolean).sort();
    for (let i = 0; i < 50 && reported().length < 2; i++) await new Promise((r) => setTimeout(r, 100));
    const directives = reported();
    assert.deepEqual(directives, ['script-src-elem', 'style-src-elem'], JSON.stringify(page.policy));
  });

  await check('a file the browser holds in another version than the list says is copied as the server sends it now', async () => {
    // The list gives the page another hash than the file has (a stale copy in the
    // browser's cache looks the same to the worker): the browser refuses it, and the
    // worker takes the server's file instead of leaving a hole in the offline copy.
    const other = mkdtempSync(join(tmpdir(), 'ml-site-'));
    try {
      cpSync(site, other, { recursive: true });
      const list = join(other, 'integrity.js');
      const text = readFileSync(list, 'utf8');
      const stale = text.replace(/("index\.html": ")sha256-[^"]+/, '$1sha256-' + Buffer.alloc(32).toString('base64'));
      assert.notEqual(stale, text, 'integrity.js names index.html');
      writeFileSync(list, stale);
      for (const twin of ['.br', '.gz']) rmSync(list + twin, { force: true });
      const served = await serveSite(other);
      const p = await phonePage(browser);
      try {
        await p.navigate(served.url);
        await game(p).firstFrame();
        await p.until('navigator.serviceWorker.controller !== null', { timeoutMs: 90000, what: 'the offline cache to take over' });
        const kept = await p.evaluate(`caches.open(self.ML_FILES.cache).then((c) => c.match('index.html')).then((r) => r && r.text())`);
        assert.equal(kept, readFileSync(join(other, 'index.html'), 'utf8'), "the offline copy holds the server's page");
        // The page's own request, and the worker's to the server (answered "not modified").
        const asked = served.stats.requests.filter((r) => r.path === '/index.html');
        assert.equal(asked.length, 2, 'asked of the server again, once: ' + JSON.stringify(asked));
      } finally {
        await browser.send('Target.closeTarget', { targetId: p.targetId });
        served.server.close();
      }
    } finally {
      rmSync(other, { recursive: true, force: true });
    }
  });

  reportErrors(page);
} finally {
  await browser.close();
  server.close();
}
finish();
