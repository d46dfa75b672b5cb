// The README's phone screenshots (844 x 390 at a pixel ratio of 3, and one upright):
//   node tools/web/screenshots.mjs [BUILD_WEB_SITE] [OUT_DIR]
// the menu, the first line, the name prompt and the first choice (chapter 2's
// harbour), played by touch; the hint to turn an upright phone.
import { Browser } from '../../tests/web/cdp.mjs';
import { phonePage, game } from '../../tests/web/phone.mjs';
import { serve } from './serve.mjs';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
const site = resolve(process.argv[2] || 'build-web/site');
const out = resolve(process.argv[3] || 'docs/screenshots');
mkdirSync(out, { recursive: true });
const { server, port } = await serve(site, 0);
const browser = await Browser.launch();
try {
  const page = await phonePage(browser);
  const g = game(page);
  const save = async (name) => {
    await new Promise((r) => setTimeout(r, 400));
    writeFileSync(join(out, name + '.png'), await page.screenshot());
    console.log('saved', name);
  };
  await page.navigate(`http://127.0.0.1:${port}/index.html`);
  await page.until('window.mlWeb && mlWeb.firstFrameAt > 0', { timeoutMs: 60000 });
  await g.waitScene('myroom_title', 30000);
  await g.tapScene(400, 300);
  await g.waitScene('myroom_mainmenu');
  await g.waitTicks(60);
  await page.until('midnightLetters.page().lateFilesDone', { timeoutMs: 60000 });
  await save('phone_main_menu');
  await g.tapKind('button_newgame');
  await g.waitScene('myroom_chapter_01');
  await page.until('midnightLetters.state().chapter && midnightLetters.state().chapter.chapter_number !== ""');
  await g.tapLine();
  await g.tapLine();
  await g.tapKind('button_confirm_look');
  await page.until('midnightLetters.state().chapter.dialogue.startsWith("There I am")');
  await g.waitTicks(30);
  await save('phone_dialogue');
  await g.tapScene(400, 300);
  await page.until('mlWeb.promptOpen');
  await page.evaluate(`document.getElementById('prompt-text').select()`);
  await page.send('Input.insertText', { text: 'Zoë' });
  await save('phone_name_prompt');
  await page.evaluate(`document.getElementById('prompt').requestSubmit()`);
  await page.until('!mlWeb.promptOpen');
  for (let i = 0; i < 400 && !(await page.evaluate('!!midnightLetters.where("button_choice_a")')); i++) {
    await g.tapScene(400, 300);
    await g.waitTicks(8);
  }
  await g.waitTicks(30);
  const s = await g.state();
  console.log('choice in', s.scene, s.chapter && s.chapter.dialogue);
  await save('phone_choice');
  const up = await browser.newPage();
  await up.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true,
    screenOrientation: { type: 'portraitPrimary', angle: 0 } });
  await up.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await up.navigate(`http://127.0.0.1:${port}/index.html`);
  await up.until('window.mlWeb && mlWeb.firstFrameAt > 0', { timeoutMs: 60000 });
  await up.until(`midnightLetters.state().scene === "myroom_title"`, { timeoutMs: 30000 });
  await up.until(`!document.getElementById('turn').hidden`);
  await new Promise((r) => setTimeout(r, 600));
  writeFileSync(join(out, 'phone_upright_hint.png'), await up.screenshot());
  console.log('saved phone_upright_hint');
} finally {
  await browser.close();
  server.close();
}
