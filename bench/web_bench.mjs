// The browser figures of the game beside the bare SDL2 page, in one batch, in
// headless Chromium with a phone emulated (844x390 at pixel ratio 3):
//   node bench/web_bench.mjs [-r RUNS] [-o DIR] FLOOR_SITE NAME=GAME_SITE [NAME=GAME_SITE...]
// Runs are interleaved (floor, each game, floor, ...), each in a fresh browser
// profile (a first visit). Prints one table of medians; DIR keeps every run as JSON.
//
// Measures, per run:
//   first_ms / first_br_ms   navigation to the first drawn frame at 9 Mbps / 40 ms,
//                            served as the files are, and served brotli
//   before_kib / before_br_kib  bytes on the wire before that frame
//   visit_kib                everything a first visit downloads (served as they are),
//                            once the network has been quiet for 5 s
//   rss_mb / pss_mb          the renderer's memory on a dialogue line
//   still_ms                 the renderer's CPU over 10 s on that still line
//   tap_ms                   CPU per tap on a line, all of the browser's processes,
//                            the still rate subtracted
//   worst_tap_ms             the game only: the slowest touch-to-new-frame of the taps
import { Browser } from '../tests/web/cdp.mjs';
import { phonePage, game } from '../tests/web/phone.mjs';
import { contentType, compresses, takes, siteFile } from '../tools/web/serve.mjs';
import { createServer } from 'node:http';
import { readFileSync, readdirSync, statSync, writeFileSync, mkdirSync } from 'node:fs';
import { resolve, join } from 'node:path';
import { brotliCompressSync, constants as zc } from 'node:zlib';

const args = process.argv.slice(2);
let runs = 5;
let outDir = '/tmp/ml-web-bench';
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '-r') runs = Number(args[++i]);
  else if (args[i] === '-o') outDir = args[++i];
  else if (sites.length === 0) sites.push({ name: 'floor', dir: resolve(args[i]), floor: true });
  else {
    const eq = args[i].indexOf('=');
    sites.push({ name: eq > 0 ? args[i].slice(0, eq) : `game${sites.length}`, dir: resolve(eq > 0 ? args[i].slice(eq + 1) : args[i]) });
  }
}
if (sites.length < 2 || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node bench/web_bench.mjs [-r RUNS] [-o DIR] FLOOR_SITE NAME=GAME_SITE...');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const brotliCache = new Map();

// A static server on 127.0.0.1 that counts the bytes it sends; with `brotli`, it
// sends each compressible file brotli-compressed (quality 11, made once) to a
// browser that accepts it, as a precompressing server would.
function serve(dir, brotli) {
  const stats = { bytes: 0, requests: 0, lastAt: Date.now() };
  const server = createServer((req, res) => {
    const { status, file, st } = siteFile(dir, req.url);
    if (status) {
      res.writeHead(status).end();
      return;
    }
    let body = readFileSync(file);
    const headers = { 'Content-Type': contentType(file), 'Cache-Control': 'no-cache' };
    if (brotli && compresses(file) && takes(String(req.headers['accept-encoding'] || ''), 'br')) {
      const key = `${file}:${st.mtimeMs}:${st.size}`;
      if (!brotliCache.has(key)) {
        brotliCache.set(key, brotliCompressSync(body, { params: { [zc.BROTLI_PARAM_QUALITY]: 11, [zc.BROTLI_PARAM_SIZE_HINT]: body.length } }));
      }
      body = brotliCache.get(key);
      headers['Content-Encoding'] = 'br';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    stats.requests++;
    stats.lastAt = Date.now();
    if (req.method === 'HEAD') return res.end();
    stats.bytes += body.length;
    res.end(body);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok({ server, stats, port: server.address().port })));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phoneNetwork = { offline: false, latency: 40, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) };
const noThrottle = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };

async function cpuTimes(browser) {
  const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
  return processInfo;
}
const sumCpu = (ps) => ps.reduce((a, p) => a + p.cpuTime, 0);
function memory(pid) {
  try {
    const t = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const kb = (k) => Number((new RegExp(`^${k}:\\s+(\\d+)`, 'm').exec(t) || [0, 0])[1]);
    return { rss: kb('Rss') / 1024, pss: kb('Pss') / 1024 };
  } catch {
    return { rss: 0, pss: 0 };
  }
}
// The renderer of the page: the one that uses the most memory (the others are blank tabs).
async function renderer(browser) {
  const ps = (await cpuTimes(browser)).filter((p) => p.type === 'renderer');
  let best = null;
  for (const p of ps) {
    const m = memory(p.id);
    if (!best || m.rss > best.rss) best = { pid: p.id, ...m };
  }
  return best;
}

async function firstFrame(page, site) {
  const expr = site.floor ? 'window.floorFirstFrameAt' : 'window.mlWeb && mlWeb.firstFrameAt';
  const at = await page.until(expr, { timeoutMs: 120000, everyMs: 20 });
  const bytes = await page.evaluate(`(() => {
    const at = ${at};
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize || 0;
    for (const e of performance.getEntriesByType('resource')) if (e.responseEnd <= at) bytes += e.transferSize || 0;
    return bytes;
  })()`);
  return { at, bytes };
}

// The game from its first screen to a still dialogue line after the name.
async function toDialogue(page) {
  const g = game(page);
  await g.waitScene('myroom_title', 60000);
  await g.tapScene(400, 300);
  await g.waitScene('myroom_mainmenu');
  await g.waitTicks(60);
  await g.tapKind('button_newgame');
  await g.waitScene('myroom_chapter_01');
  await page.until('midnightLetters.state().chapter && midnightLetters.state().chapter.chapter_number !== ""');
  await g.tapLine();
  await g.tapLine();
  await g.tapKind('player_look_choose');
  await g.waitTicks(5);
  await g.tapKind('button_confirm_look');
  await page.until('midnightLetters.state().chapter.dialogue.startsWith("There I am")');
  await g.tapScene(400, 300);
  await page.until('mlWeb.promptOpen');
  await page.evaluate(`document.getElementById('prompt').requestSubmit()`);
  await page.until('!mlWeb.promptOpen');
  await g.waitTicks(30);
  return g;
}

async function oneRun(site, brotli) {
  const { server, stats, port } = await serve(site.dir, brotli);
  const browser = await Browser.launch();
  const r = {};
  try {
    const page = await phonePage(browser);
    await page.send('Network.emulateNetworkConditions', phoneNetwork);
    await page.navigate(`http://127.0.0.1:${port}/index.html`);
    const f = await firstFrame(page, site);
    r.first_ms = f.at;
    r.before_kib = f.bytes / 1024;
    if (brotli) return r;
    // The rest of the first visit at full speed: what the page fetches after its first frame.
    await page.send('Network.emulateNetworkConditions', noThrottle);
    let g = null;
    if (!site.floor) {
      await page.until('midnightLetters.page().lateFilesDone', { timeoutMs: 120000 });
      g = await toDialogue(page);
    }
    while (Date.now() - stats.lastAt < 5000) await sleep(500);
    r.visit_kib = stats.bytes / 1024;
    await sleep(2000);
    const m = await renderer(browser);
    r.rss_mb = m.rss;
    r.pss_mb = m.pss;
    const still0 = (await cpuTimes(browser)).find((p) => p.id === m.pid).cpuTime;
    const all0 = sumCpu(await cpuTimes(browser));
    await sleep(10000);
    const still1 = (await cpuTimes(browser)).find((p) => p.id === m.pid).cpuTime;
    const all1 = sumCpu(await cpuTimes(browser));
    r.still_ms = (still1 - still0) * 1000;
    const allRate = (all1 - all0) / 10; // seconds of CPU per second, still
    const taps = 12;
    const spacing = 700;
    const worst = [];
    const t0 = Date.now();
    const c0 = sumCpu(await cpuTimes(browser));
    for (let i = 0; i < taps; i++) {
      const watch = site.floor ? null : page.evaluate(`new Promise((resolve) => {
        const presents = mlWeb.presents;
        let touched = 0;
        addEventListener('touchstart', () => { touched = performance.now(); }, { once: true, capture: true });
        const wait = () => (mlWeb.presents !== presents && touched && mlWeb.lastPresentAt >= touched
          ? resolve(mlWeb.lastPresentAt - touched) : setTimeout(wait, 1));
        setTimeout(() => resolve(-1), ${spacing - 50});
        wait();
      })`);
      await sleep(20);
      if (site.floor) await page.tap(422, 195);
      else await g.tapScene(400, 300);
      if (watch) worst.push(await watch);
      await sleep(spacing - 20);
    }
    const c1 = sumCpu(await cpuTimes(browser));
    const span = (Date.now() - t0) / 1000;
    r.tap_ms = ((c1 - c0) - allRate * span) * 1000 / taps;
    if (!site.floor) r.worst_tap_ms = Math.max(...worst);
  } finally {
    await browser.close();
    server.close();
  }
  return r;
}

// Compressed once before any run, so that no run waits for the compressor.
function precompress(dir) {
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const file = join(dir, e.name);
    if (e.isDirectory()) precompress(file);
    else if (e.isFile() && compresses(file)) {
      const st = statSync(file);
      const body = readFileSync(file);
      brotliCache.set(`${file}:${st.mtimeMs}:${st.size}`,
        brotliCompressSync(body, { params: { [zc.BROTLI_PARAM_QUALITY]: 11, [zc.BROTLI_PARAM_SIZE_HINT]: body.length } }));
    }
  }
}
for (const s of sites) precompress(s.dir);

const results = sites.map(() => []);
for (let run = 0; run < runs; run++) {
  for (let i = 0; i < sites.length; i++) {
    const s = sites[i];
    const plain = await oneRun(s, false);
    const br = await oneRun(s, true);
    const r = { ...plain, first_br_ms: br.first_ms, before_br_kib: br.before_kib };
    results[i].push(r);
    writeFileSync(join(outDir, `${s.name}-${run + 1}.json`), JSON.stringify(r, null, 2));
    console.error(`run ${run + 1} ${s.name}: ${JSON.stringify(r)}`);
  }
}

const median = (xs) => {
  const v = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (!v.length) return NaN;
  const m = Math.floor(v.length / 2);
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
};
const rows = [
  ['first frame, 9 Mbps / 40 ms, as served (ms)', 'first_ms'],
  ['the same served brotli (ms)', 'first_br_ms'],
  ['bytes before the first frame (KiB)', 'before_kib'],
  ['the same served brotli (KiB)', 'before_br_kib'],
  ['download of a first visit (KiB)', 'visit_kib'],
  ['renderer RSS on a line (MB)', 'rss_mb'],
  ['renderer PSS on a line (MB)', 'pss_mb'],
  ['renderer CPU on a still line, per 10 s (ms)', 'still_ms'],
  ['CPU per tap, all processes (ms)', 'tap_ms'],
  ['worst tap to its frame (ms)', 'worst_tap_ms'],
];
const fmt = (x) => (Number.isFinite(x) ? (Math.abs(x) >= 100 ? x.toFixed(0) : x.toFixed(1)) : '—');
const floorMed = Object.fromEntries(rows.map(([, k]) => [k, median(results[0].map((r) => r[k]))]));
let table = `| measure | ${sites.map((s) => s.name).join(' | ')} |\n|---|${sites.map(() => '---').join('|')}|\n`;
for (const [label, k] of rows) {
  const cells = sites.map((s, i) => {
    const m = median(results[i].map((r) => r[k]));
    if (i === 0 || !Number.isFinite(m) || !Number.isFinite(floorMed[k]) || floorMed[k] === 0) return fmt(m);
    return `${fmt(m)} (${(m / floorMed[k]).toFixed(2)}×)`;
  });
  table += `| ${label} | ${cells.join(' | ')} |\n`;
}
table += `\nMedians of ${runs} interleaved runs, ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC; runs in ${outDir}.\n`;
writeFileSync(join(outDir, 'table.md'), table);
console.log(table);
