// Figures of the browser build in headless Chromium at the phone viewport, and
// its screenshots:
//   node tools/web/measure.mjs BUILD_WEB_DIR [SHOT_DIR]
// Prints: navigation to the first drawn frame, bytes downloaded before it, a tap
// on a line to the changed frame, and the page's memory on a dialogue line.
// With SHOT_DIR, saves a PNG of every screen of chapter 1 there.
import { Browser } from '../../tests/web/cdp.mjs';
import { phonePage, game } from '../../tests/web/phone.mjs';
import { serve } from './serve.mjs';
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';

const site = resolve(process.argv[2] || 'build-web/site');
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });

const { server, port } = await serve(site, 0);
const browser = await Browser.launch();
const out = {};
try {
  const page = await phonePage(browser);
  const g = game(page);
  let shot = 0;
  const save = async (name) => {
    if (!shots) return;
    await new Promise((r) => setTimeout(r, 250));
    writeFileSync(join(shots, `${String(++shot).padStart(2, '0')}_${name}.png`), await page.screenshot());
  };

  await page.navigate(`http://127.0.0.1:${port}/index.html`);
  await page.until('window.mlWeb && mlWeb.firstFrameAt > 0', { timeoutMs: 60000 });
  const first = await page.evaluate(`(() => {
    const at = mlWeb.firstFrameAt;
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize || nav.encodedBodySize || 0;
    const files = [];
    for (const e of performance.getEntriesByType('resource')) {
      if (e.responseEnd <= at) {
        bytes += e.transferSize || e.encodedBodySize || 0;
        files.push(e.name.replace(location.origin + '/', ''));
      }
    }
    return { at, bytes, files };
  })()`);
  out.first_frame_ms = Math.round(first.at);
  out.bytes_before_first_frame = first.bytes;
  out.files_before_first_frame = first.files;
  await save('splash');

  await g.waitScene('myroom_title', 30000);
  await save('title');
  await g.tapScene(400, 300);
  await g.waitScene('myroom_mainmenu');
  await g.waitTicks(60);
  await save('menu');
  await g.tapKind('button_newgame');
  await g.waitScene('myroom_chapter_01');
  await page.until('midnightLetters.state().chapter && midnightLetters.state().chapter.chapter_number !== ""');
  await save('chapter_title');
  await g.tapLine();
  await save('welcome');
  await g.tapLine();
  await save('look_chooser');
  await g.tapKind('player_look_choose');
  await g.waitTicks(5);
  await g.tapKind('button_confirm_look');
  await page.until('midnightLetters.state().chapter.dialogue.startsWith("There I am")');
  await save('first_line');
  await g.tapScene(400, 300);
  await page.until('mlWeb.promptOpen');
  await page.evaluate(`document.getElementById('prompt-text').select()`);
  await page.send('Input.insertText', { text: 'Zoë 李' });
  await save('name_prompt');
  await page.evaluate(`document.getElementById('prompt').requestSubmit()`);
  await page.until('!mlWeb.promptOpen');
  await save('named');

  // A tap on a line to the frame that shows the next one: the touch is stamped
  // in the page as it arrives, the frame as the game presents it.
  const taps = [];
  for (let i = 0; i < 10; i++) {
    await g.waitTicks(20);
    const p = page.evaluate(`new Promise((resolve) => {
      const presents = mlWeb.presents;
      let touched = 0;
      addEventListener('touchstart', () => { touched = performance.now(); }, { once: true, capture: true });
      const wait = () => (mlWeb.presents !== presents && touched && mlWeb.lastPresentAt >= touched
        ? resolve(mlWeb.lastPresentAt - touched) : setTimeout(wait, 1));
      wait();
    })`);
    await new Promise((r) => setTimeout(r, 50));
    await g.tapScene(400, 300);
    taps.push(await p);
    if (i < 3) await save(`line_${i + 1}`);
  }
  taps.sort((a, b) => a - b);
  out.tap_to_frame_ms = { median: +taps[Math.floor(taps.length / 2)].toFixed(1), min: +taps[0].toFixed(1),
    max: +taps[taps.length - 1].toFixed(1) };

  // Memory on a still dialogue line, after the late files have landed.
  await page.until('midnightLetters.page().lateFilesDone', { timeoutMs: 60000 });
  await new Promise((r) => setTimeout(r, 2000));
  const heap = await page.send('Runtime.getHeapUsage');
  out.js_heap_used_mb = +(heap.usedSize / 2 ** 20).toFixed(1);
  out.wasm_memory_mb = +((await page.evaluate('HEAP8.length')) / 2 ** 20).toFixed(1);
  const info = await browser.send('SystemInfo.getProcessInfo');
  const rss = (pid) => {
    try {
      const m = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      return m ? Number(m[1]) / 1024 : 0;
    } catch {
      return 0;
    }
  };
  const renderers = info.processInfo.filter((p) => p.type === 'renderer').map((p) => rss(p.id));
  out.renderer_rss_mb = +Math.max(0, ...renderers).toFixed(1);

  // The rest of chapter 1, one screen each.
  for (let i = 0; i < 60; i++) {
    const s = await g.state();
    if (s.scene !== 'myroom_chapter_01') break;
    await g.tapScene(400, 300);
    await g.waitTicks(12);
    await save(`chapter_01_${String(i).padStart(2, '0')}`);
  }
  await save('after_chapter_01');
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(out, null, 2));
