// For screen readers. The canvas is a picture to them, so the page keeps, over
// it, what the game shows in words: a polite live region with the speaker and
// the current line, and a real, labelled button (visually hidden) over each
// button the game draws, which a screen reader can move to and press. A press
// there is a tap at the drawn button's centre, so the game cannot tell them apart.
'use strict';

(() => {
  const live = document.createElement('div');
  live.id = 'access-line';
  live.className = 'access-hidden';
  live.setAttribute('aria-live', 'polite');
  live.setAttribute('aria-atomic', 'true');
  const layer = document.createElement('div');
  layer.id = 'access-buttons';
  layer.setAttribute('role', 'group');
  layer.setAttribute('aria-label', 'Midnight Letters');
  // Their style is page.css's: the page runs no style of its own making.

  function tapAt(x, y) {
    const p = window.midnightLetters.toPage(x, y);
    const canvas = Module.canvas;
    for (const type of ['mousedown', 'mouseup']) {
      canvas.dispatchEvent(new MouseEvent(type, { clientX: p.x, clientY: p.y, button: 0, bubbles: true, cancelable: true }));
    }
  }

  function place(el, x, y, w, h) {
    const a = window.midnightLetters.toPage(x, y);
    const b = window.midnightLetters.toPage(x + w, y + h);
    el.style.left = a.x + 'px';
    el.style.top = a.y + 'px';
    el.style.width = (b.x - a.x) + 'px';
    el.style.height = (b.y - a.y) + 'px';
  }

  function button(label, x, y, w, h, tapX, tapY) {
    const el = document.createElement('button');
    el.type = 'button';
    el.textContent = label;
    place(el, x, y, w, h);
    el.addEventListener('click', () => tapAt(tapX, tapY));
    return el;
  }

  let last = '';
  let lastButtons = '';
  function refresh() {
    if (document.hidden || typeof Module === 'undefined' || !Module._ml_web_access || !window.midnightLetters ||
        !(window.mlWeb && mlWeb.firstFrameAt)) return;
    if (!live.isConnected) {
      document.body.append(live, layer);
      if (Module.canvas) Module.canvas.setAttribute('aria-hidden', 'true');
    }
    const text = UTF8ToString(Module._ml_web_access());
    if (text === last || text === 'null') return;
    last = text;
    const view = JSON.parse(text);
    const said = view.line ? (view.speaker ? view.speaker + ': ' : '') + view.line : '';
    if (live.textContent !== said) live.textContent = said;
    // A new line with the same buttons (reading on) on a page of the same size
    // leaves them as they are: no layout, no repaint.
    const shown = innerWidth + 'x' + innerHeight + ' ' + (view.line && view.buttons.length === 0 ? 'next' : JSON.stringify(view.buttons));
    if (shown === lastButtons) return;
    lastButtons = shown;
    // Keep the focused button where it is if the same one stands again.
    const focused = document.activeElement && layer.contains(document.activeElement) ? document.activeElement.textContent : null;
    const buttons = view.buttons.map((b) => button(b.label, b.x, b.y, b.w, b.h, b.x + b.w / 2, b.y + b.h / 2));
    if (view.line && view.buttons.length === 0) {
      // Reading on is a tap on the dialogue box.
      buttons.push(button('Next line', 0, 0, 800, 124, 400, 60));
    }
    layer.replaceChildren(...buttons);
    if (focused) {
      const again = buttons.find((b) => b.textContent === focused);
      if (again) again.focus();
    }
  }

  setInterval(refresh, 250);
})();
