// Serves a built web folder on 127.0.0.1 only, as a plain static server would.
//   node tools/web/serve.mjs [DIR] [--port N]      (tools/setup.sh serve)
// Also imported by the browser tests, which read its count of bytes sent.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { resolve, extname, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.css': 'text/css', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.otf': 'font/otf', '.ogg': 'audio/ogg', '.txt': 'text/plain',
};

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const stats = { bytes: 0, requests: [] };
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(root, '.' + path);
    // Nothing outside the folder, whatever the address says.
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let st;
    try {
      st = statSync(file);
    } catch {
      st = null;
    }
    if (!st || !st.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(st ? 405 : 404, { 'Content-Type': 'text/plain' }).end(st ? 'method not allowed' : 'not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Length': st.size,
      // Always ask: the service worker is what keeps files for offline play.
      'Cache-Control': 'no-cache',
    });
    stats.requests.push({ path, bytes: st.size, at: Date.now() });
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    stats.bytes += st.size;
    createReadStream(file).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok({ server, stats, port: server.address().port }));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === resolve(process.argv[1])) {
  const args = process.argv.slice(2);
  let port = 8080;
  let dir = 'build-web';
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
