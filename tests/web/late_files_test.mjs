// The files fetched after the first frame, in headless Chromium by touch: the
// first screens come from the first package alone, and what draws from a file
// still on its way waits for it, with a bar, instead of drawing without it.
//   node tests/web/late_files_test.mjs BUILD_WEB_DIR
// A server in front of the site holds back each asset the page asks for
// until the test lets it through.
import { Browser } from './cdp.mjs';
import { phonePage, game, siteDir, check, finish, reportErrors, passOn, sleep } from './phone.mjs';
import { serve } from '../../tools/web/serve.mjs';
import { strict as assert } from 'node:assert';
import { writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';

const site = siteDir();
// ML_SHOTS=DIR keeps the screenshots, to look at.
const shots = process.env.ML_SHOTS || '';

const { server, port } = await serve(site, 0);
// Requests under /assets/ (the late files: the first package holds the rest)
// wait in `held` while `holds` says so.
const held = [];
const asked = [];
let holds = (path) => path.startsWith('/assets/');
const gate = createServer((req, res) => {
  const path = new URL(req.url, 'http://localhost').pathname;
  const pass = () => passOn(port, req, res);
  if (path.startsWith('/assets/')) asked.push(path);
  if (holds(path)) {
    held.push({ path, pass });
  } else {
    pass();
  }
});
await new Promise((ok) => gate.listen(0, '127.0.0.1', ok));
// From now on only what `keep` says is held back; the rest goes through.
function holdOnly(keep) {
  holds = keep;
  for (let i = held.length - 1; i >= 0; i--) {
    if (!keep(held[i].path)) held.splice(i, 1)[0].pass();
  }
}

const browser = await Browser.launch();
const shot = async (page, name) => {
  if (shots) writeFileSync(join(shots, name), await page.screenshot());
};

let page;
try {
  page = await phonePage(browser);
  const g = game(page);
  const pageState = () => page.evaluate('midnightLetters.page()');

  await check('the splash plays from the first package alone, none of the late files there yet', async () => {
    await page.navigate(`http://127.0.0.1:${gate.address().port}/index.html`);
    await g.firstFrame();
    await g.waitScene('myroom_splash');
    const first = await pageState();
    await page.until('mlWeb.presents > 20', { what: 'the splash drawn on', timeoutMs: 20000 });
    const later = await pageState();
    assert.equal(later.waitsForFiles, 0, 'the splash never waited for a file');
    assert.equal(later.lateFilesArrived, 0, 'no late file had come');
    assert.ok(asked.length > 0, 'the page asked for the late files once the first frame was up');
    assert.equal(first.waitingForFiles, false);
    await shot(page, 'late_splash.png');
  });

  await check('the title waits for its font with a bar and takes no tap meanwhile; it draws once the font lands', async () => {
    // The splash runs out and the title, whose name is drawn in a late font, is next.
    await page.until('midnightLetters.page().waitingForFiles', { what: 'the wait for the title', timeoutMs: 30000 });
    assert.equal((await g.state()).scene, 'myroom_title');
    await page.until(`!document.getElementById('waiting').hidden &&
      getComputedStyle(document.getElementById('waiting')).opacity === '1'`, { what: 'the bar', timeoutMs: 3000 });
    const ticks = (await g.state()).tick;
    const presents = await page.evaluate('mlWeb.presents');
    await g.tapScene(400, 300); // on the title this would open the menu
    await sleep(800);
    assert.equal((await g.state()).tick, ticks, 'the clock stood still while the game waited');
    assert.equal(await page.evaluate('mlWeb.presents'), presents, 'nothing was drawn without its file');
    await shot(page, 'late_waiting.png');
    const fontAsked = asked.indexOf('/assets/fonts/EBGaramond12-Italic.otf');
    assert.ok(fontAsked >= 0 && fontAsked < 4, `the title's font was among the first asked for (${fontAsked})`);
    const title = '/assets/fonts/EBGaramond12-Italic.otf';
    holdOnly((p) => p.startsWith('/assets/') && p !== title);
    await page.until('!midnightLetters.page().waitingForFiles', { what: 'the wait to end', timeoutMs: 10000 });
    await page.until(`mlWeb.presents > ${presents}`, { what: 'the title drawn' });
    assert.equal(await page.evaluate("document.getElementById('waiting').hidden"), true, 'the bar went');
    await g.waitTicks(30);
    assert.equal((await g.state()).scene, 'myroom_title', 'the tap made while it waited was not kept');
    assert.ok(held.length > 0, 'the other late files were still on their way');
    await shot(page, 'late_title.png');
  });

  await check('a tap waits for the fonts of the texts, then the menu draws with its art once that lands', async () => {
    // Only the texts' font and the menu's pictures held back now.
    const lato = '/assets/fonts/Lato-Bold.ttf';
    const menuArt = (p) => p.startsWith('/assets/ui/') || p.startsWith('/assets/portraits/');
    holdOnly((p) => p === lato || menuArt(p));
    await g.tapScene(400, 300);
    await page.until('midnightLetters.page().waitingForFiles', { what: 'the tap to wait for the text font', timeoutMs: 5000 });
    await sleep(500);
    assert.equal((await g.state()).scene, 'myroom_title', 'the tap is not read while the texts\' font is on its way');
    await page.until('midnightLetters.page().waitingForFiles');
    holdOnly(menuArt);
    // The tap is taken; the menu's pictures are still held back, so it waits for them in turn.
    await g.waitScene('myroom_mainmenu');
    await page.until('midnightLetters.page().waitingForFiles', { what: 'the menu to wait for its art', timeoutMs: 5000 });
    const waited = await page.evaluate('mlWeb.presents');
    await sleep(600);
    assert.equal(await page.evaluate('mlWeb.presents'), waited, 'the menu was not drawn without its art');
    holdOnly(() => false);
    await page.until('!midnightLetters.page().waitingForFiles', { what: 'the menu drawn', timeoutMs: 20000 });
    await page.until(`mlWeb.presents > ${waited}`, { what: 'the menu drawn' });
    await g.waitTicks(40);
    await shot(page, 'late_menu.png');
    await g.tapKind('button_newgame');
    await g.waitScene('myroom_chapter_01');
    await page.until('midnightLetters.page().lateFilesDone', { what: 'every late file', timeoutMs: 60000 });
    // Music and the fonts for rarer letters come only when the game asks for them; the rest has come.
    assert.deepEqual(await page.evaluate('self.ML_FILES.late.filter((p) => !mlWeb.onDemandFiles.has(p) && mlWeb.coming.has(p))'),
      [], 'every other late file landed');
    assert.deepEqual(page.errors, [], 'no page error');
  });

  reportErrors(page);
} finally {
  await browser.close();
  gate.close();
  server.close();
}
finish();
