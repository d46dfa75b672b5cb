// The browser program in two parts, by binaryen's wasm-split: the functions the
// first screens run (LIST, measured by tools/web/first_code.mjs) stay
// in WASM, which the page waits for; the rest go to LATER, which the page
// fetches once the first frame is on screen. Run by the build after each link:
//   node tools/web/split_code.mjs WASM_SPLIT WASM SYMBOLS LIST LATER
// SYMBOLS is the link's --emit-symbol-map (index:name), which maps LIST's names
// onto this build's functions. The whole program is kept beside WASM as
// *.whole.wasm (first_code.mjs profiles it). A list that no longer matches the
// program (most of its functions gone) leaves the program whole, with no LATER.
import { execFileSync } from 'node:child_process';
import { copyFileSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';

// The number of functions a wasm module imports (their indices come first).
export function importedFunctions(bytes) {
  let at = 8;
  const leb = () => {
    let value = 0;
    let shift = 0;
    for (;;) {
      const b = bytes[at++];
      value += (b & 0x7f) * 2 ** shift;
      shift += 7;
      if (b < 0x80) return value;
    }
  };
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    if (id === 2) {
      let functions = 0;
      for (let n = leb(); n > 0; n--) {
        for (let name = 0; name < 2; name++) { // module, field
          const length = leb();
          at += length;
        }
        const kind = bytes[at++];
        if (kind === 0) {
          functions++;
          leb();
        } else if (kind === 1) {
          at++;
          if (bytes[at++] & 1) leb();
          leb();
        } else if (kind === 2) {
          if (bytes[at++] & 1) leb();
          leb();
        } else if (kind === 3) {
          at += 2;
        } else {
          throw new Error(`unknown import kind ${kind}`);
        }
      }
      return functions;
    }
    at = end;
  }
  return 0;
}

// A function's name as LIST holds it: the first 12 hex digits of its SHA-256.
export const nameHash = (name) => createHash('sha256').update(name).digest('hex').slice(0, 12);

// LIST has a line "first HASH" for each function the first screens ran when it
// was measured and "later HASH" for each they did not. Binaryen names a
// nameless module's functions by their index among those it defines. A
// function in neither (new since, or renamed) stays in the first part: a list
// a little out of date costs some bytes, never a wait.
export function keptIndices(symbols, list, imported) {
  const first = new Set();
  const later = new Set();
  for (const line of list.split('\n')) {
    const [part, hash] = line.trim().split(/\s+/);
    if (part === 'first') first.add(hash);
    else if (part === 'later') later.add(hash);
  }
  const kept = [];
  let known = 0;
  for (const line of symbols.split('\n')) {
    const colon = line.indexOf(':');
    if (colon <= 0) continue;
    const index = Number(line.slice(0, colon));
    if (index < imported) continue;
    const hash = nameHash(line.slice(colon + 1));
    if (first.has(hash) || later.has(hash)) known++;
    if (first.has(hash) || !later.has(hash)) kept.push(index - imported);
  }
  return { kept, known, listed: first.size + later.size };
}

function main([wasmSplit, wasm, symbolsFile, listFile, later]) {
  if (!later) {
    console.error('usage: node tools/web/split_code.mjs WASM_SPLIT WASM SYMBOLS LIST LATER');
    process.exit(2);
  }
  const whole = wasm.replace(/\.wasm$/, '.whole.wasm');
  copyFileSync(wasm, whole);
  rmSync(later, { force: true });
  const { kept, known, listed } = keptIndices(readFileSync(symbolsFile, 'utf8'), readFileSync(listFile, 'utf8'),
    importedFunctions(readFileSync(wasm)));
  if (listed === 0 || known < listed / 2) {
    console.warn(`split_code: only ${known} of the ${listed} functions in ${listFile} are in this program;` +
      ' it stays whole (run tools/web/first_code.mjs to measure the list again)');
    return;
  }
  const keepFile = `${later}.keep`;
  writeFileSync(keepFile, kept.join('\n') + '\n');
  const first = `${wasm}.first`;
  execFileSync(wasmSplit, [whole, '--enable-mutable-globals', '--enable-sign-ext',
    '--keep-funcs', `@${keepFile}`, '-o1', first, '-o2', later], { stdio: ['ignore', 'ignore', 'inherit'] });
  copyFileSync(first, wasm);
  rmSync(first);
  rmSync(keepFile);
  const kb = (f) => (statSync(f).size / 1024).toFixed(0);
  console.log(`split_code: ${kept.length} functions in the first part (${kb(wasm)} KiB), the rest in ${later} (${kb(later)} KiB)`);
}

if (import.meta.url === `file://${process.argv[1]}`) main(process.argv.slice(2));
