// Serves the web build's folder over HTTP: node web/serve.mjs DIR [HOST] [PORT].
// Only regular files inside DIR are served (no folder listings, nothing above it). Every answer
// carries validators (an ETag made from the content, Last-Modified), so a browser that has a
// file asks with If-None-Match or If-Modified-Since and gets 304 Not Modified; files named by
// their content (gridfleet.0123456789.wasm) may be kept a year without asking again. Text and
// code go gzipped (or brotli-compressed) when the browser takes it. A file that cannot be read
// is answered 500 (404 when it is gone) and the server carries on.
// Also used by the browser test, which asks for a free port with 0.
import crypto from 'node:crypto';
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
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.webmanifest': 'application/manifest+json',
};
// Already compressed: sent as they are.
const packed = new Set(['.png', '.ogg']);
// A name with a content hash before the extension: that name never means other bytes.
const contentNamed = /\.[0-9a-f]{10,}\.[a-z0-9]+$/;

// Opened once, then looked at and read through that one handle: a file replaced or removed
// meanwhile is read as it was when opened. Non-blocking, so that a named pipe cannot hold the
// server up (it is not a file anyway). READ(stat) says whether the content is wanted.
async function readOpened(file, read) {
  const handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) return null;
    return { stat, body: read(stat) ? await handle.readFile() : null };
  } finally {
    await handle.close();
  }
}

// "a", "b" and W/"c" from an If-None-Match header.
function tagsOf(header) {
  return header.split(',').map((t) => t.trim().replace(/^W\//, '')).filter(Boolean);
}

export function createServer(dir, { log = (line) => console.error(line) } = {}) {
  const root = fs.realpathSync(dir);
  // path -> {key, hash, mtime, body, encoded}: the file as last read, while it is unchanged.
  const files = new Map();
  const keyOf = (stat) => `${stat.ino}:${stat.size}:${stat.mtimeMs}`;

  async function entryFor(file) {
    const known = files.get(file);
    const read = await readOpened(file, (stat) => !known || known.key !== keyOf(stat));
    if (!read) return null;
    if (!read.body) return known;
    const hash = crypto.createHash('sha256').update(read.body).digest('hex').slice(0, 20);
    const entry = { key: keyOf(read.stat), hash, mtime: read.stat.mtime, body: read.body, encoded: {} };
    files.set(file, entry);
    return entry;
  }

  // The build's own compressed copy (FILE.br, FILE.gz) when it holds FILE as it is now, else
  // one made here (gzip only: brotli at its best takes seconds).
  async function encoded(file, entry, encoding) {
    if (entry.encoded[encoding]) return entry.encoded[encoding];
    let bytes = null;
    try {
      const copy = await readOpened(`${file}.${encoding === 'br' ? 'br' : 'gz'}`, () => true);
      const unpack = encoding === 'br' ? zlib.brotliDecompressSync : zlib.gunzipSync;
      if (copy && unpack(copy.body).equals(entry.body)) bytes = copy.body;
    } catch {}
    if (!bytes && encoding === 'gzip') bytes = zlib.gzipSync(entry.body, { level: 9 });
    if (bytes) entry.encoded[encoding] = bytes;
    return bytes;
  }

  async function answer(req, res) {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad address');
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain' }).end('GET or HEAD only');
      return;
    }
    if (name === '/') name = '/gridfleet.html';
    // The real path: a link inside the folder must not lead out of it.
    let file = path.resolve(root, '.' + name);
    try {
      file = await fs.promises.realpath(file);
    } catch {
      file = null;
    }
    const extension = file ? path.extname(file) : '';
    const type = types[extension];
    let entry = null;
    if (file && type && file.startsWith(root + path.sep)) {
      try {
        entry = await entryFor(file);
      } catch (e) {
        if (e.code !== 'ENOENT' && e.code !== 'ENOTDIR') {
          log(`serve: cannot read ${file}: ${e.message}`);
          res.writeHead(500, { 'Content-Type': 'text/plain' }).end('the file could not be read');
          return;
        }
      }
    }
    if (!entry) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }

    const accepts = req.headers['accept-encoding'] || '';
    let encoding = null;
    let body = entry.body;
    if (!packed.has(extension) && body.length > 1024) {
      for (const e of ['br', 'gzip']) {
        if (!new RegExp(`\\b${e}\\b`).test(accepts)) continue;
        const bytes = await encoded(file, entry, e);
        if (bytes) {
          encoding = e;
          body = bytes;
          break;
        }
      }
    }
    const headers = {
      'Content-Type': type,
      'Cache-Control': contentNamed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Last-Modified': entry.mtime.toUTCString(),
      ETag: `"${entry.hash}${encoding ? '-' + encoding : ''}"`,
      Vary: 'Accept-Encoding',
    };
    // The same content in any encoding is what the browser already has.
    const noneMatch = req.headers['if-none-match'];
    const modifiedSince = Date.parse(req.headers['if-modified-since'] || '');
    const same = noneMatch !== undefined
      ? tagsOf(noneMatch).some((t) => t === '*' || t.replace(/-(gzip|br)"$/, '"') === `"${entry.hash}"`)
      : !Number.isNaN(modifiedSince) && Math.floor(entry.mtime.getTime() / 1000) * 1000 <= modifiedSince;
    if (same) {
      res.writeHead(304, headers).end();
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  }

  return http.createServer((req, res) => {
    answer(req, res).catch((e) => {
      // Whatever went wrong with one answer, the server stays up for the next.
      log(`serve: ${req.url}: ${e.stack || e}`);
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' });
      res.end();
    });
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
