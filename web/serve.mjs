// Serves the web build's folder over HTTP: node web/serve.mjs DIR [HOST] [PORT].
// Only files inside DIR are served (no folder listings, nothing above it), gzipped when the
// browser takes it. Also used by the browser test, which asks for a free port with 0.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

export function createServer(dir) {
  const root = fs.realpathSync(dir);
  const gzipped = new Map();  // path -> {mtime, bytes}
  return http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad address');
      return;
    }
    if (name === '/') name = '/gridfleet.html';
    // The real path: a link inside the folder must not lead out of it.
    let file = path.resolve(root, '.' + name);
    let stat;
    try {
      file = fs.realpathSync(file);
      stat = fs.statSync(file);
    } catch {
      stat = null;
    }
    const type = types[path.extname(file)];
    const inside = file.startsWith(root + path.sep);
    if (!inside || !type || !stat || !stat.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && body.length > 1024) {
      let cached = gzipped.get(file);
      if (!cached || cached.mtime !== stat.mtimeMs) {
        cached = { mtime: stat.mtimeMs, bytes: zlib.gzipSync(body, { level: 9 }) };
        gzipped.set(file, cached);
      }
      body = cached.bytes;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [dir, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [HOST] [PORT]');
    process.exit(2);
  }
  const server = createServer(dir);
  server.on('error', (e) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
  server.listen(Number(port), host, () => {
    const { port: bound } = server.address();
    console.log(`serve: http://${host}:${bound}/gridfleet.html`);
    if (host === '0.0.0.0' || host === '::') {
      // A phone on the same network opens one of these.
      for (const list of Object.values(os.networkInterfaces())) {
        for (const a of list || []) {
          if (a.family === 'IPv4' && !a.internal) console.log(`serve: http://${a.address}:${bound}/gridfleet.html`);
        }
      }
    }
  });
}
