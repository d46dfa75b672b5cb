// A phone in headless Chromium (a landscape touch screen of 844 x 390 CSS
// pixels at a pixel ratio of 3), and taps on the game's scene through it; and
// what every browser test does around its checks: find the built site, serve
// it, run each check and report.
import { serve } from '../../tools/web/serve.mjs';
import { strict as assert } from 'node:assert';
import { existsSync } from 'node:fs';
import { request } from 'node:http';
import { join, resolve } from 'node:path';
import { watchPolicy } from './policy.mjs';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The built site named on the command line (build-web/site when none), or an exit saying what is missing.
export function siteDir(given = process.argv[2]) {
  const site = resolve(given || 'build-web/site');
  if (!existsSync(join(site, 'index.html'))) {
    console.error(`${join(site, 'index.html')} is missing: build the web version first`);
    process.exit(1);
  }
  return site;
}

// The site on a free port of 127.0.0.1: the server, its count of what it sent, and the page's address.
export async function serveSite(site) {
  const { server, port, stats } = await serve(site, 0);
  return { server, stats, url: `http://127.0.0.1:${port}/index.html` };
}

// Each check runs to its end or its first failure; the others run on regardless.
const results = [];
// Hands a request on to the site's server on `port` and its answer back, as it comes.
export function passOn(port, req, res) {
  const up = request({ host: '127.0.0.1', port, path: req.url, method: req.method, headers: req.headers }, (r) => {
    res.writeHead(r.statusCode, r.headers);
    r.pipe(res);
  });
  up.on('error', () => res.destroy());
  up.end();
}

export async function check(name, fn) {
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

// The page's own errors, if it had any, for the log.
export function reportErrors(page) {
  if (page && page.errors.length) console.log('page errors:\n  ' + page.errors.join('\n  '));
}

// Prints the count and ends the test: a failure if any check failed, or if none ran.
export function finish() {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed || results.length === 0 ? 1 : 0);
}

// What a phone does when the player switches away and back: the page's
// visibility changes (headless Chromium keeps every page visible, so the test
// says it is hidden as the browser would).
export async function setHidden(page, hidden) {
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

export const phone = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
  screenOrientation: { type: 'landscapePrimary', angle: 90 } };

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.send('Network.enable');
  await page.send('Emulation.setDeviceMetricsOverride', phone);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
  // What the page's Content-Security-Policy refused, if anything (policy.mjs).
  page.policy = await watchPolicy(page);
  return page;
}

// Helpers over the page's own view of the game.
export function game(page) {
  const g = {
    state: () => page.evaluate('midnightLetters.state()'),
    async waitScene(name, timeoutMs = 20000) {
      await page.until(`midnightLetters.state().scene === ${JSON.stringify(name)}`, { timeoutMs, what: `scene ${name}` });
    },
    // A tap at a scene point (800 x 600), placed where the letterboxed canvas shows it.
    async tapScene(x, y) {
      const p = await page.evaluate(`midnightLetters.toPage(${x}, ${y})`);
      await page.tap(p.x, p.y);
    },
    // Fingers on a scene point, as a touch screen reports them: each step lists
    // the fingers on the screen after it (each a little right of the last), the
    // last step none. [[1], []] is a tap; [[1], [1, 2], [1], []] a second finger
    // down while the first is, lifted first.
    async touchScene(x, y, steps) {
      const p = await page.evaluate(`midnightLetters.toPage(${x}, ${y})`);
      let held = [];
      for (const ids of steps) {
        const touchPoints = ids.map((id) => ({ x: p.x + (id - 1) * 40, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
        const type = ids.some((id) => !held.includes(id)) ? 'touchStart' : 'touchEnd';
        await page.send('Input.dispatchTouchEvent', { type, touchPoints });
        held = ids;
      }
    },
    // A tap on the centre of the first live object of a kind, as the driver's `tap KIND`.
    async tapKind(kind) {
      const where = await page.until(`midnightLetters.where(${JSON.stringify(kind)})`, { what: `a live ${kind}` });
      await g.tapScene(where.x, where.y);
    },
    // Taps a line and waits until the game has taken it (the entry on show
    // changed), then checks it moved on by one entry and no further. A tap the
    // game ignores (a title card still showing) is tapped again. `fingers`: the
    // steps of the touch (touchScene), one finger's tap when not given.
    async tapLine(fingers = [[1], []]) {
      const seen = (s) => JSON.stringify([s.scene, s.store.current_frame, s.chapter && s.chapter.dialogue]);
      const start = await g.state();
      const before = start.store.current_frame;
      for (let attempt = 0; ; attempt++) {
        await g.touchScene(400, 300, fingers);
        try {
          await page.until(`(() => { const s = midnightLetters.state();
            return JSON.stringify([s.scene, s.store.current_frame, s.chapter && s.chapter.dialogue]) !== ${JSON.stringify(seen(start))}; })()`,
          { what: 'the tap to be taken', timeoutMs: 2500 });
          break;
        } catch (e) {
          if (attempt === 3) throw e;
        }
      }
      const taken = await g.state();
      // Give a second, stray press (a made-up mouse event) time to arrive if there were one.
      await sleep(150);
      const s = await g.state();
      assert.equal(seen(s), seen(taken), 'one tap moved the story on once');
      if (s.scene === start.scene) {
        assert.ok(s.store.current_frame - before <= 1, `one tap advanced from frame ${before} to ${s.store.current_frame}`);
      }
      return s;
    },
    // The first frame is drawn: the program has loaded and runs.
    async firstFrame(timeoutMs = 60000) {
      await page.until('window.mlWeb && mlWeb.firstFrameAt > 0', { timeoutMs, what: 'the first frame' });
    },
    // A key pressed and let go on the keyboard: a letter or a digit.
    async key(k) {
      const code = /[0-9]/.test(k) ? `Digit${k}` : `Key${k.toUpperCase()}`;
      for (const type of ['keyDown', 'keyUp']) {
        await page.send('Input.dispatchKeyEvent', { type, key: k, code, windowsVirtualKeyCode: k.toUpperCase().charCodeAt(0) });
      }
    },
    // The centre of one of the page's own elements, in CSS pixels, and a tap there.
    centreOf: (id) => page.evaluate(`(() => { const r = document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`),
    async tapElement(id) {
      const c = await g.centreOf(id);
      await page.tap(c.x, c.y);
    },
    // From the title (or the splash before it) to the main menu, its buttons faded in.
    async toMenu(timeoutMs = 30000) {
      await g.waitScene('myroom_title', timeoutMs);
      await g.tapScene(400, 300);
      await g.waitScene('myroom_mainmenu');
      await g.waitTicks(40);
    },
    // From the menu, New Game, until chapter 1's title card is up.
    async newGame() {
      await g.tapKind('button_newgame');
      await g.waitScene('myroom_chapter_01');
      await page.until('midnightLetters.state().chapter && midnightLetters.state().chapter.chapter_number !== ""');
    },
    ticks: async () => (await g.state()).tick,
    // n ticks, or fewer if the game rests until input first: its clock then
    // stands still, since nothing more would happen without a touch.
    async waitTicks(n) {
      const t = await g.ticks();
      await page.until(`midnightLetters.state().tick >= ${t + n} || midnightLetters.page().restingForInput`,
        { what: `${n} ticks` });
    },
  };
  return g;
}
