// A small static file server for the web build's folder (the page's .wasm and .data
// cannot be fetched from file:// pages). `node tools/web/serve.mjs DIR [PORT]` serves
// until stopped; the browser test imports serve().
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import url from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const wanted = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, path.normalize(wanted === '/' ? '/chipfall.html' : wanted));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                          'Cache-Control': 'no-store'});
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === url.fileURLToPath(import.meta.url)) {
  const server = await serve(process.argv[2] || 'build/web', Number(process.argv[3] || 8080));
  console.log(`chipfall: http://127.0.0.1:${server.address().port}/chipfall.html`);
}
