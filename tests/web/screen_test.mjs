// The page as a phone app, in headless Chromium by touch: sound that starts on
// the first tap and holds while the page is hidden, at the phone viewports.
//   node tests/web/screen_test.mjs BUILD_WEB_DIR
import { Browser } from './cdp.mjs';
import { phonePage, game } from './phone.mjs';
import { serve } from '../../tools/web/serve.mjs';
import { strict as assert } from 'node:assert';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';

const site = resolve(process.argv[2] || 'build-web');
if (!existsSync(join(site, 'index.html'))) {
  console.error(`${join(site, 'index.html')} is missing: build the web version first`);
  process.exit(1);
}

const results = [];
async function check(name, fn) {
  const started = Date.now();
  try {
    await fn();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}\n     ${String(e.stack || e).split('\n').join('\n     ')}`);
  }
}

const audioState = '(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none")';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What a phone does when the player switches away and back: the page's
// visibility changes (headless Chromium keeps every page visible, so the test
// says it is hidden as the browser would).
async function setHidden(page, hidden) {
  await page.evaluate(`(() => {
    if (!window.__mlVisibility) {
      window.__mlVisibility = 'visible';
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => window.__mlVisibility });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => window.__mlVisibility === 'hidden' });
    }
    window.__mlVisibility = ${JSON.stringify(hidden ? 'hidden' : 'visible')};
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

const { server, port } = await serve(site, 0);
const url = `http://127.0.0.1:${port}/index.html`;
// As a phone's browser: sound starts only after the player's touch.
const browser = await Browser.launch({ extraArgs: ['--autoplay-policy=document-user-activation-required'] });

try {
  const page = await phonePage(browser);
  const g = game(page);

  await check('the first tap starts the sound; a hidden page holds its sound and its clock, and goes on when shown', async () => {
    await page.navigate(url);
    await page.until('window.mlWeb && mlWeb.firstFrameAt > 0', { timeoutMs: 60000, what: 'the first frame' });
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

  if (page.errors.length) console.log('page errors:\n  ' + page.errors.join('\n  '));
} finally {
  await browser.close();
  server.close();
}

const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
