// The browser build as a screen reader meets it, in headless Chromium at the
// phone viewport: the page's accessibility tree (Accessibility.getFullAXTree)
// holds each line as it is shown in a polite live region, and the page's own
// hidden buttons stand for the drawn ones and press them.
//   node tests/web/access_test.mjs BUILD_WEB_DIR
import { Browser } from './cdp.mjs';
import { phonePage, game, siteDir, serveSite, check, finish, reportErrors } from './phone.mjs';
import { strict as assert } from 'node:assert';

const { server, url } = await serveSite(siteDir());

// What the accessibility tree says: the live region's text, the buttons' names, and whether the canvas is hidden.
async function tree(page) {
  const { nodes } = await page.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const prop = (n, name) => (n.properties || []).find((p) => p.name === name);
  const text = (n) => {
    if (!n) return '';
    if (n.role && n.role.value === 'StaticText') return n.name ? n.name.value : '';
    return (n.childIds || []).map((id) => text(byId.get(id))).join('');
  };
  const live = nodes.find((n) => { const p = prop(n, 'live'); return p && p.value.value === 'polite' && !(n.ignored); });
  const buttons = nodes.filter((n) => !n.ignored && n.role && n.role.value === 'button').map((n) => n.name && n.name.value);
  const canvas = nodes.find((n) => n.role && n.role.value === 'canvas' && !n.ignored);
  return { live: live ? text(live) : null, buttons, canvasShown: Boolean(canvas) };
}

// Presses the page's button of this name, as a screen reader's activation does.
async function press(page, label) {
  const done = await page.evaluate(`(() => {
    const b = [...document.querySelectorAll('#access-buttons button')].find((e) => e.textContent === ${JSON.stringify(label)});
    if (!b) return false;
    b.click();
    return true;
  })()`);
  assert.ok(done, `the page has a button "${label}"`);
}

const browser = await Browser.launch();
try {
  const page = await phonePage(browser);
  const g = game(page);
  await page.send('Accessibility.enable');
  await page.navigate(url);

  await check('the menu\'s buttons are labelled page buttons and the canvas is hidden from readers', async () => {
    await g.firstFrame();
    await g.toMenu();
    await g.waitTicks(20);
    await page.until(`document.querySelectorAll('#access-buttons button').length >= 5`, { what: 'the page buttons' });
    const t = await tree(page);
    for (const label of ['New Game', 'Continue', 'Credits', 'Extras', 'Quit']) {
      assert.ok(t.buttons.includes(label), `a button "${label}" in ${JSON.stringify(t.buttons)}`);
    }
    assert.equal(t.canvasShown, false, 'the canvas is aria-hidden');
  });

  await check('the live region holds each line as shown, and the page\'s button for option 2 takes option 2', async () => {
    // X raises the saved chapter to 2; Continue goes there.
    await g.key('x');
    await page.until('midnightLetters.state().store.current_chapter === 2', { what: 'the saved chapter 2' });
    await press(page, 'Continue');
    await g.waitScene('myroom_chapter_02');
    let lines = 0;
    for (let i = 0; i < 80; i++) {
      const s = await g.state();
      if (s.objects.some((o) => o.kind === 'button_choice_b')) break;
      const before = JSON.stringify([s.store.current_frame, s.chapter.dialogue]);
      await page.until(`[...document.querySelectorAll('#access-buttons button')].some((b) => b.textContent === 'Next line')
        || midnightLetters.state().store.current_frame === 0`, { what: 'a way to read on' });
      const ready = await page.evaluate(`[...document.querySelectorAll('#access-buttons button')].some((b) => b.textContent === 'Next line')`);
      if (ready) {
        await press(page, 'Next line');
      } else {
        await g.tapScene(400, 300); // the title card
      }
      await page.until(`JSON.stringify([midnightLetters.state().store.current_frame, midnightLetters.state().chapter.dialogue]) !== ${JSON.stringify(before)}`,
        { what: 'the line to move on' });
      const now = await g.state();
      if (!now.chapter.dialogue) continue;
      const shown = now.chapter.dialogue.replaceAll('#', ' ');
      await page.until(`document.getElementById('access-line').textContent.endsWith(${JSON.stringify(shown)})`, { what: 'the live region' });
      const t = await tree(page);
      assert.ok(t.live && t.live.endsWith(shown), `the tree's live region reads ${JSON.stringify(t.live)}, the box ${JSON.stringify(shown)}`);
      lines++;
    }
    assert.ok(lines >= 2, `read ${lines} lines before the choice`);
    const s = await g.state();
    const second = s.store.choice_b;
    await page.until(`[...document.querySelectorAll('#access-buttons button')].some((b) => b.textContent === ${JSON.stringify(second)})`,
      { what: `a page button "${second}"` });
    const t = await tree(page);
    assert.ok(t.buttons.includes(second), `the tree has option 2, ${second}`);
    await press(page, second);
    await page.until('!midnightLetters.state().objects.some((o) => o.kind === "button_choice_b")', { what: 'the choice taken' });
    assert.equal((await g.state()).store.temp_choice, 1, 'option 2 was taken');
  });
  await check('nothing here broke the page\'s Content-Security-Policy', async () => {
    assert.deepEqual(page.policy, []);
  });
  reportErrors(page);
} finally {
  await browser.close();
  server.close();
}
finish();
