// Serves a built web folder on 127.0.0.1 only, as a plain static server would:
// a file's .br or .gz twin with Content-Encoding when the browser takes it, and
// an ETag so that a browser asking again gets "not modified" for an unchanged file.
//   node tools/web/serve.mjs [DIR] [--port N]      (tools/setup.sh serve)
// Also imported by the browser tests, which read its count of bytes sent.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { resolve, extname, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

// Each kind of file the site holds: its Content-Type, and whether it shrinks
// when compressed (the build writes .br and .gz twins of those; sounds and
// pictures are compressed already and go as they are).
const kinds = {
  '.html': ['text/html; charset=utf-8', true], '.js': ['text/javascript; charset=utf-8', true],
  '.mjs': ['text/javascript', true], '.css': ['text/css', true], '.json': ['application/json', true],
  '.webmanifest': ['application/manifest+json', true], '.wasm': ['application/wasm', true],
  '.data': ['application/octet-stream', true], '.svg': ['image/svg+xml', true], '.ttf': ['font/ttf', true],
  '.otf': ['font/otf', true], '.txt': ['text/plain', true], '.ini': ['text/plain', true],
  '.png': ['image/png', false], '.ogg': ['audio/ogg', false],
};
export const contentType = (file) => (kinds[extname(file)] || ['application/octet-stream'])[0];
export const compresses = (file) => Boolean(kinds[extname(file)] && kinds[extname(file)][1]);

// The codings sent when the browser takes them, best first, with the suffix of each file's twin.
export const codings = [['br', '.br'], ['gzip', '.gz']];

// Whether an Accept-Encoding header takes this coding (and not at q=0).
export function takes(accepts, coding) {
  return accepts.split(',').some((part) => {
    const [name, ...params] = part.trim().split(';').map((p) => p.trim());
    if (name.toLowerCase() !== coding) return false;
    const q = params.find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  });
}

// The file a request names inside `root`, with its stat; or the status to
// answer with (400 a bad address, 403 outside the folder, 404 not a file).
export function siteFile(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return { status: 400 };
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + path);
  // Nothing outside the folder, whatever the address says.
  if (file !== root && !file.startsWith(root + sep)) return { status: 403 };
  let st = null;
  try {
    st = statSync(file);
  } catch {
    st = null;
  }
  if (!st || !st.isFile()) return { status: 404 };
  return { path, file, st };
}

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const stats = { bytes: 0, requests: [] };
  const server = createServer((req, res) => {
    const { status, path, file, st } = siteFile(root, req.url);
    if (status) {
      res.writeHead(status, { 'Content-Type': 'text/plain' }).end(status === 404 ? 'not found' : '');
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { 'Content-Type': 'text/plain' }).end('method not allowed');
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    let sent = file;
    let encoding = null;
    let size = st.size;
    for (const [word, suffix] of codings) {
      if (!takes(accepts, word)) continue;
      let twin = null;
      try {
        twin = statSync(file + suffix);
      } catch {
        twin = null;
      }
      if (twin && twin.isFile() && twin.mtimeMs >= st.mtimeMs) {
        sent = file + suffix;
        encoding = word;
        size = twin.size;
        break;
      }
    }
    const tag = '"' + createHash('sha1').update(`${st.size}-${st.mtimeMs}-${encoding || ''}`).digest('hex').slice(0, 20) + '"';
    const headers = {
      'Content-Type': contentType(file),
      // Always ask: the service worker is what keeps files for offline play.
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === tag) {
      stats.requests.push({ path, bytes: 0, at: Date.now(), status: 304 });
      res.writeHead(304, headers).end();
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = size;
    res.writeHead(200, headers);
    stats.requests.push({ path, bytes: size, at: Date.now(), encoding });
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    stats.bytes += size;
    createReadStream(sent).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok({ server, stats, port: server.address().port }));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === resolve(process.argv[1])) {
  const args = process.argv.slice(2);
  let port = 8080;
  let dir = 'build-web/site';
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') port = Number(args[++i]);
    else dir = args[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve: --port takes a number from 0 to 65535');
    process.exit(2);
  }
  try {
    statSync(resolve(dir, 'index.html'));
  } catch {
    console.error(`serve: ${resolve(dir, 'index.html')} is missing: build it with tools/setup.sh web`);
    process.exit(1);
  }
  const { port: p } = await serve(dir, port);
  console.log(`Serving ${resolve(dir)} at http://127.0.0.1:${p}/ (Ctrl+C stops)`);
}
