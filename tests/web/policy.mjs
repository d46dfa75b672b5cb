// The page's Content-Security-Policy, watched: every violation a page reports,
// in any document it loads (a reload included), is kept in `violations`, from
// the page's own securitypolicyviolation event and from Chromium's console.
export async function watchPolicy(page) {
  const violations = [];
  await page.send('Runtime.addBinding', { name: 'mlPolicyViolation' });
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `
    document.addEventListener('securitypolicyviolation', (e) => {
      window.mlPolicyViolation(JSON.stringify({ directive: e.effectiveDirective, blocked: e.blockedURI,
        where: e.sourceFile + ':' + e.lineNumber, sample: e.sample, page: location.href }));
    });` });
  await page.send('Log.enable');
  page.browser.on((m) => {
    if (m.sessionId !== page.sessionId) return;
    if (m.method === 'Runtime.bindingCalled' && m.params.name === 'mlPolicyViolation') {
      violations.push(JSON.parse(m.params.payload));
    } else if (m.method === 'Log.entryAdded' && /Content Security Policy/i.test(m.params.entry.text)) {
      violations.push({ console: m.params.entry.text, where: m.params.entry.url });
    }
  });
  return violations;
}
