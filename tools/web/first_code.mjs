// Measures which functions the browser program runs from the page's start to
// the title screen (the first frame and the splash), and writes the list of
// them and of the rest to platform/sdl/web/first_code.txt: the part of the
// program the page waits for (tools/web/split_code.mjs splits the rest off). Run it after a browser build
// when the start-up code changed (tests/web/later_code_test.mjs says when):
//   node tools/web/first_code.mjs [BUILD_WEB_DIR]
// It plays build-web/site in headless Chromium with the whole program,
// instrumented by binaryen's wasm-split to note each function's first call.
import { Browser } from '../../tests/web/cdp.mjs';
import { phonePage, game, serveSite } from '../../tests/web/phone.mjs';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { importedFunctions, nameHash } from './split_code.mjs';

const build = resolve(process.argv[2] || 'build-web');
const whole = join(build, 'midnight-letters.whole.wasm');
const symbols = readFileSync(join(build, 'midnight-letters.js.symbols'), 'utf8');
const out = resolve(new URL('../../platform/sdl/web/first_code.txt', import.meta.url).pathname);
const split = process.env.ML_WASM_SPLIT || 'wasm-split';

const work = mkdtempSync(join(tmpdir(), 'ml-first-code-'));
try {
  // The site as built, with the whole program, instrumented, and no later part.
  const site = join(work, 'site');
  cpSync(join(build, 'site'), site, { recursive: true });
  for (const f of ['midnight-letters.wasm', 'midnight-letters.wasm.br', 'midnight-letters.wasm.gz']) rmSync(join(site, f), { force: true });
  execFileSync(split, ['--instrument', whole, '-o', join(site, 'midnight-letters.wasm')], { stdio: 'inherit' });
  const files = join(site, 'files.js');
  writeFileSync(files, readFileSync(files, 'utf8').replace(/laterCode: \[[^\]]*\]/, 'laterCode: []'));

  const { server, url } = await serveSite(site);
  const browser = await Browser.launch();
  let profile;
  try {
    const page = await phonePage(browser);
    await page.navigate(url);
    await game(page).waitScene('myroom_title', 60000);
    if (page.errors.length) throw new Error('the page failed: ' + page.errors.join('; '));
    // The instrumented program writes its profile into memory it is given: a page grown for it.
    const text = await page.evaluate(`(() => {
      const exports = Object.values(Module.asm);
      const memory = exports.find((e) => e instanceof WebAssembly.Memory);
      const at = memory.buffer.byteLength;
      memory.grow(8);
      // The program's own views of its memory follow the growth.
      if (typeof updateGlobalBufferAndViews === 'function') updateGlobalBufferAndViews(memory.buffer);
      const n = Module.asm.__write_profile(at, 8 * 65536);
      return Array.from(new Uint8Array(memory.buffer, at, n), (b) => String.fromCharCode(b)).join('');
    })()`);
    profile = Buffer.from(text, 'latin1');
  } finally {
    await browser.close();
    server.close();
  }
  const profileFile = join(work, 'first.prof');
  writeFileSync(profileFile, profile);
  const run = spawnSync(split, [whole, '--enable-mutable-globals', '--enable-sign-ext', `--profile=${profileFile}`, '-v',
    '-o1', join(work, 'a.wasm'), '-o2', join(work, 'b.wasm')], { encoding: 'utf8' });
  const keeping = /Keeping functions: ([^\n]*)/.exec(run.stdout + run.stderr);
  if (!keeping) throw new Error('wasm-split printed no list of the functions it keeps');
  const imported = importedFunctions(readFileSync(whole));
  const names = new Map();
  for (const line of symbols.split('\n')) {
    const colon = line.indexOf(':');
    if (colon > 0) names.set(Number(line.slice(0, colon)), line.slice(colon + 1));
  }
  const first = new Set(keeping[1].split(',').map((i) => Number(i.trim()) + imported));
  const lines = [];
  for (const [index, name] of names) {
    if (index >= imported) lines.push(`${first.has(index) ? 'first' : 'later'} ${nameHash(name)}`);
  }
  lines.sort();
  writeFileSync(out, '# The browser program\'s functions by the SHA-256 of their names (12 hex digits):\n' +
    '# "first" those it ran from the start to the title screen, which stay in the part\n' +
    '# the page waits for, and "later" the rest. Measured by tools/web/first_code.mjs.\n' + lines.join('\n') + '\n');
  console.log(`first_code: ${first.size} of ${lines.length} functions run by the first screens, written to ${out}`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
