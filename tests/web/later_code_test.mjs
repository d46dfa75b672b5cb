// The program in two parts, in headless Chromium by touch: the first part
// alone draws the first frame, the rest comes after it, and a call into the
// rest before it has come fetches it there and then; a rest that cannot be
// fetched is named on the page.
//   node tests/web/later_code_test.mjs BUILD_WEB_DIR
// A server in front of the site decides what becomes of each request for the rest.
import { Browser } from './cdp.mjs';
import { phonePage, game, siteDir, check, finish, reportErrors, passOn } from './phone.mjs';
import { serve } from '../../tools/web/serve.mjs';
import { strict as assert } from 'node:assert';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';

const site = siteDir();
const files = readFileSync(join(site, 'files.js'), 'utf8');
const later = (/laterCode: \[\s*"([^"]+)"/.exec(files) || [])[1];

const { server, port } = await serve(site, 0);
// Each request for the rest is answered by `answer(n)`, n counting them from 1:
// 'pass', 'busy' (503) or 'missing' (404). (A download held open would not do:
// the browser makes a second request for the same file wait for the first.)
let answer = () => 'pass';
let asked = 0;
const gate = createServer((req, res) => {
  const pass = () => passOn(port, req, res);
  if (later && new URL(req.url, 'http://localhost').pathname === `/${later}`) {
    const what = answer(++asked);
    if (what === 'busy') return res.writeHead(503).end();
    if (what === 'missing') return res.writeHead(404).end();
  }
  return pass();
});
await new Promise((ok) => gate.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${gate.address().port}/index.html`;

// Each check in a browser of its own: a first visit, which no offline copy serves.
let browser = null;
async function freshPage() {
  if (browser) await browser.close();
  browser = await Browser.launch();
  return phonePage(browser);
}
const code = (page) => page.evaluate(`(() => { const c = mlWeb.laterCode;
  return { file: c.file, joined: !!c.instance, joinedAt: c.joinedAt, early: c.early }; })()`);

// Splash, title, menu, New game and chapter 1's first line.
async function toChapter(page) {
  const g = game(page);
  await g.toMenu(60000);
  await g.newGame();
  return g;
}

let page;
try {
  if (!later) {
    console.log('the program of this build is whole (no wasm-split, or its list does not match): nothing to check');
  } else {
    await check('the first part alone draws the first frame; the rest comes after it, and the game plays on', async () => {
      answer = () => 'pass';
      asked = 0;
      page = await freshPage();
      await page.navigate(url);
      await game(page).firstFrame();
      const first = await code(page);
      assert.deepEqual(first.early.filter((e) => e.beforeFirstFrame), [],
        'the first frame called into the later part: platform/sdl/web/first_code.txt is out of date ' +
        '(after a browser build, run node tools/web/first_code.mjs and commit the list)');
      await page.until('mlWeb.laterCode.instance', { what: 'the rest of the program', timeoutMs: 30000 });
      const g = await toChapter(page);
      await g.tapLine();
      assert.equal(asked, 1, 'the rest was fetched once');
      assert.deepEqual(page.errors, [], 'no page error');
      assert.deepEqual(page.policy, [], 'nothing refused by the page\'s policy');
    });

    await check('a call into the rest when its download failed fetches it there and then, once', async () => {
      answer = (n) => (n === 1 ? 'busy' : 'pass');
      asked = 0;
      page = await freshPage();
      await page.navigate(url);
      const g = await toChapter(page);
      const c = await code(page);
      assert.ok(c.joined, 'the rest joined the program');
      assert.ok(c.early.length >= 1, 'a call found the rest missing and fetched it');
      assert.ok(c.early.every((e) => !e.beforeFirstFrame), 'none before the first frame');
      assert.equal(c.early.length, 1, 'only the first such call fetched it');
      await g.tapLine();
      assert.equal((await code(page)).joinedAt, c.joinedAt, 'the rest joined once');
      assert.ok(asked >= 2, 'the failed download and the one the call made');
      assert.deepEqual(page.errors, [], 'no page error');
      assert.deepEqual(page.policy, [], 'nothing refused by the page\'s policy');
    });

    await check('a rest that cannot be fetched is named on the page when it is needed', async () => {
      answer = () => 'missing';
      asked = 0;
      page = await freshPage();
      await page.navigate(url);
      const g = game(page);
      await g.waitScene('myroom_title', 60000);
      // The splash and the title run in the first part; the menu needs the rest.
      await g.tapScene(400, 300);
      await page.until("!document.getElementById('failed').hidden", { what: 'the failure shown', timeoutMs: 20000 });
      const said = await page.evaluate("document.getElementById('failed').textContent");
      assert.match(said, /could not load the rest of its code/);
      assert.match(said, /404/);
      page.errors.splice(0); // the stopped call is reported as the page's error too
    });
  }
  reportErrors(page);
} finally {
  if (browser) await browser.close();
  gate.close();
  server.close();
}
finish();
