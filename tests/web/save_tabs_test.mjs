// The browser save with the game open in two tabs of one browser, as a phone
// keeps them for days: whichever tab saved last with the newest save in hand
// is kept, a tab that is hidden, closed or brought back never deletes or rolls
// back what the other saved, and a reload in either tab reads the newest save.
//   node tests/web/save_tabs_test.mjs BUILD_WEB_DIR
// The X key raises the saved chapter and saves at once, which makes a save
// without playing a chapter.
import { Browser } from './cdp.mjs';
import { phonePage, game, siteDir, serveSite, check, finish } from './phone.mjs';
import { strict as assert } from 'node:assert';

const { server, url } = await serveSite(siteDir());

// What the page told of its saves, kept from the start of each document.
const recordEvents = `window.mlSaveEvents = [];
  for (const type of ['midnight-letters:saved', 'midnight-letters:save-failed']) {
    window.addEventListener(type, (e) => window.mlSaveEvents.push({ type, detail: e.detail }));
  }`;

const tabs = [];
async function openTab(browser) {
  const page = await phonePage(browser);
  tabs.push(page);
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: recordEvents });
  await page.navigate(url);
  const tab = { page, g: game(page) };
  await toMenu(tab);
  return tab;
}

async function toMenu({ page, g }) {
  await page.send('Page.bringToFront'); // a tab behind gets no frames
  await g.firstFrame();
  assert.equal(await page.evaluate('midnightLetters.page().storage'), 'indexeddb');
  await g.key('7'); // skips the splash
  await g.toMenu();
}

// X, then the page's word on it: 'saved' or 'save-failed' and why.
async function saveOnce({ page, g }) {
  const before = await page.evaluate('mlSaveEvents.length');
  await page.send('Page.bringToFront'); // keys go to the tab in front, as the player's would
  await g.key('x');
  const e = await page.until(`mlSaveEvents.length > ${before} && mlSaveEvents[${before}]`, { what: 'the save to finish' });
  return e.type === 'midnight-letters:saved' ? 'saved' : 'failed: ' + e.detail.why;
}

const chapterIn = (text) => {
  const m = /current_chapter\s*=\s*(-?[0-9.]+)/.exec(text || '');
  return m ? Number(m[1]) : null;
};

// What every tab reading storage afresh sees.
async function storedChapter(page) {
  return page.evaluate(`new Promise((resolve) => {
    const r = indexedDB.open('midnight-letters');
    r.onsuccess = () => {
      const get = r.result.transaction('saves').objectStore('saves').get('savegame.ini');
      get.onsuccess = () => {
        r.result.close();
        resolve(get.result ? new TextDecoder().decode(get.result.bytes) : null);
      };
    };
  })`).then(chapterIn);
}

// A reload reads the newest save: the menu's record and the file both hold it.
async function reloadShows(tab, chapter) {
  await tab.page.reload();
  await toMenu(tab);
  assert.equal((await tab.g.state()).store.current_chapter, chapter, 'the menu read the newest save');
  assert.equal(chapterIn(await tab.page.evaluate('midnightLetters.saveText()')), chapter);
}

// The page as a phone leaves it when the player switches away or closes it.
const hide = `Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
  window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));`;
const show = `delete document.visibilityState; delete document.hidden;
  document.dispatchEvent(new Event('visibilitychange'));
  window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));`;

async function session(fn) {
  const browser = await Browser.launch();
  try {
    await fn(browser);
  } finally {
    await browser.close();
  }
}

try {
  await check('tab B open, tab A saves chapter 3 and is closed, then B is hidden: the save is kept', () => session(async (browser) => {
    const b = await openTab(browser);
    const a = await openTab(browser);
    assert.equal(await saveOnce(a), 'saved');
    assert.equal(await saveOnce(a), 'saved');
    assert.equal(await storedChapter(a.page), 3);
    await browser.send('Target.closeTarget', { targetId: a.page.targetId });
    await b.page.evaluate(hide);
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await storedChapter(b.page), 3, 'hiding B neither deleted nor replaced it');
    await b.page.evaluate(show);
    await reloadShows(b, 3);
    const again = await openTab(browser);
    assert.equal((await again.g.state()).store.current_chapter, 3, 'a new tab reads it too');
  }));

  await check('both tabs open and saving: a save made from an older one is refused and the newer kept', () => session(async (browser) => {
    const a = await openTab(browser);
    const b = await openTab(browser);
    assert.equal(await saveOnce(a), 'saved'); // chapter 2
    // B's menu read no save; its X would write chapter 2 over A's without knowing it.
    assert.equal(await saveOnce(b), 'failed: superseded');
    await b.page.until('midnightLetters.state().objects.some((o) => o.kind === "save_notice")', { what: 'the notice' });
    assert.equal(await saveOnce(a), 'saved'); // chapter 3
    assert.equal(await storedChapter(b.page), 3);
    await reloadShows(b, 3);
    // Having read the newest, B saves on it, and now A is the one behind.
    assert.equal(await saveOnce(b), 'saved'); // chapter 4
    assert.equal(await saveOnce(a), 'failed: superseded');
    assert.equal(await storedChapter(a.page), 4);
    await reloadShows(a, 4);
    await reloadShows(b, 4);
  }));

  await check('a tab brought back after the other played on for a day rolls nothing back', () => session(async (browser) => {
    const b = await openTab(browser);
    assert.equal(await saveOnce(b), 'saved'); // chapter 2, B's own
    await b.page.evaluate(hide);
    await b.page.send('Page.setWebLifecycleState', { state: 'frozen' });
    const a = await openTab(browser);
    assert.equal((await a.g.state()).store.current_chapter, 2);
    for (let i = 0; i < 4; i++) assert.equal(await saveOnce(a), 'saved'); // chapter 6
    await b.page.send('Page.setWebLifecycleState', { state: 'active' });
    await b.page.evaluate(show);
    // B's game still holds chapter 2 in memory: its save is refused, A's kept.
    assert.equal(await saveOnce(b), 'failed: superseded');
    assert.equal(await storedChapter(b.page), 6);
    // B's folder has the newer file: a restart (the back gesture) reads it.
    await b.page.evaluate('history.back()');
    await b.g.waitScene('myroom_splash');
    await b.g.toMenu();
    assert.equal((await b.g.state()).store.current_chapter, 6);
    await reloadShows(b, 6);
    await reloadShows(a, 6);
  }));
  await check('no tab broke the page\'s Content-Security-Policy', async () => {
    assert.deepEqual(tabs.flatMap((t) => t.policy), []);
  });
} finally {
  server.close();
}
finish();
