// A phone in headless Chromium (a landscape touch screen of 844 x 390 CSS
// pixels at a pixel ratio of 3), and taps on the game's scene through it.
import { strict as assert } from 'node:assert';

export const phone = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
  screenOrientation: { type: 'landscapePrimary', angle: 90 } };

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.send('Network.enable');
  await page.send('Emulation.setDeviceMetricsOverride', phone);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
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
    // A tap on the centre of the first live object of a kind, as the driver's `tap KIND`.
    async tapKind(kind) {
      const where = await page.until(`midnightLetters.where(${JSON.stringify(kind)})`, { what: `a live ${kind}` });
      await g.tapScene(where.x, where.y);
    },
    // Taps a line and waits until the game has taken it (the entry on show
    // changed), then checks it moved on by one entry and no further. A tap the
    // game ignores (a title card still showing) is tapped again.
    async tapLine() {
      const seen = (s) => JSON.stringify([s.scene, s.store.current_frame, s.chapter && s.chapter.dialogue]);
      const start = await g.state();
      const before = start.store.current_frame;
      for (let attempt = 0; ; attempt++) {
        await g.tapScene(400, 300);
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
      await new Promise((r) => setTimeout(r, 150));
      const s = await g.state();
      assert.equal(seen(s), seen(taken), 'one tap moved the story on once');
      if (s.scene === start.scene) {
        assert.ok(s.store.current_frame - before <= 1, `one tap advanced from frame ${before} to ${s.store.current_frame}`);
      }
      return s;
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
