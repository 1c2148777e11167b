// The page's local server (web/serve.mjs) as a browser meets it: node tests/web/serve_test.mjs.
// It runs as its own process, as scripts/web --serve starts it (as the user "nobody" when the
// test runs as root, so that a file can be made unreadable to it), over a folder made here.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'gridfleet-serve-test-'));
fs.chmodSync(work, 0o755);
const site = path.join(work, 'site');
fs.mkdirSync(site);
const asRoot = process.getuid && process.getuid() === 0;

// Text that compresses, of a given length.
const text = (n, seed = 'gridfleet') => Buffer.from(Array.from({ length: n }, (_, i) => seed[i % seed.length]).join(''));
const page = text(3000, '<p>Gridfleet</p>');
const wasm = text(20000, 'wasm!');
fs.writeFileSync(path.join(site, 'gridfleet.html'), page);
fs.writeFileSync(path.join(site, 'gridfleet.0123456789ab.wasm'), wasm);
fs.writeFileSync(path.join(site, 'gridfleet.0123456789ab.wasm.br'), zlib.brotliCompressSync(wasm));
fs.writeFileSync(path.join(site, 'tiny.js'), 'x');
fs.writeFileSync(path.join(work, 'secret.js'), 'not served');
fs.symlinkSync(path.join(work, 'secret.js'), path.join(site, 'link.js'));
fs.mkdirSync(path.join(site, 'folder.js'));
execFileSync('mkfifo', [path.join(site, 'pipe.js')]);

// The server, started as scripts/web --serve starts it.
const serveCopy = path.join(work, 'serve.mjs');
fs.copyFileSync(path.join(here, '../../web/serve.mjs'), serveCopy);
const server = spawn(process.execPath, [serveCopy, site, '127.0.0.1', '0'], {
  stdio: ['ignore', 'pipe', 'pipe'],
  ...(asRoot ? { uid: 65534, gid: 65534 } : {}),
});
let serverLog = '';
server.stderr.on('data', (d) => (serverLog += d));
const port = await new Promise((resolve, reject) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    const m = /127\.0\.0\.1:(\d+)\//.exec(out);
    if (m) resolve(Number(m[1]));
  });
  server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${serverLog}`)));
});
let stopped = null;
server.on('exit', (code, signal) => (stopped = signal || code));

test.after(() => {
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
});

function get(pathname, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: pathname, method, headers, agent: false }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
      res.on('error', reject);
    });
    req.setTimeout(5000, () => req.destroy(new Error(`no answer to ${pathname} within 5 s`)));
    req.on('error', reject);
    req.end();
  });
}

test('files go with validators, the encoding the browser takes, and how long to keep them', async () => {
  const html = await get('/', { 'accept-encoding': 'gzip, deflate' });
  assert.equal(html.status, 200);
  assert.equal(html.headers['content-type'], 'text/html; charset=utf-8');
  assert.equal(html.headers['content-encoding'], 'gzip');
  assert.deepEqual(zlib.gunzipSync(html.body), page);
  assert.equal(html.headers['cache-control'], 'no-cache');
  assert.equal(html.headers.vary, 'Accept-Encoding');
  assert.match(html.headers.etag, /^"[0-9a-f]{20}-gzip"$/);
  assert.equal(html.headers['last-modified'], fs.statSync(path.join(site, 'gridfleet.html')).mtime.toUTCString());

  const plain = await get('/gridfleet.html');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.deepEqual(plain.body, page);
  assert.equal(plain.headers.etag, html.headers.etag.replace('-gzip', ''));

  // Named by its content: kept for a year; the build's brotli copy is sent as it is.
  const code = await get('/gridfleet.0123456789ab.wasm', { 'accept-encoding': 'gzip, br' });
  assert.equal(code.headers['content-type'], 'application/wasm');
  assert.equal(code.headers['cache-control'], 'public, max-age=31536000, immutable');
  assert.equal(code.headers['content-encoding'], 'br');
  assert.deepEqual(code.body, fs.readFileSync(path.join(site, 'gridfleet.0123456789ab.wasm.br')));
  const head = await get('/gridfleet.0123456789ab.wasm', { 'accept-encoding': 'br' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(Number(head.headers['content-length']), code.body.length);

  // Nothing gained on a tiny file; no brotli made here for a file the build did not compress.
  assert.equal((await get('/tiny.js', { 'accept-encoding': 'gzip' })).headers['content-encoding'], undefined);
  const onlyBrotli = await get('/gridfleet.html', { 'accept-encoding': 'br' });
  assert.equal(onlyBrotli.headers['content-encoding'], undefined);
  assert.deepEqual(onlyBrotli.body, page);
});

test('a browser that has the file gets 304, until the file changes', async () => {
  const first = await get('/gridfleet.html', { 'accept-encoding': 'gzip' });
  const identity = first.headers.etag.replace('-gzip', '');
  const lastModified = first.headers['last-modified'];
  const earlier = new Date(Date.parse(lastModified) - 1000).toUTCString();
  const cases = [
    [{ 'if-none-match': first.headers.etag }, 304],
    [{ 'if-none-match': identity }, 304],  // the same content in another encoding
    [{ 'if-none-match': `"elsewhere", W/${identity}` }, 304],
    [{ 'if-none-match': '*' }, 304],
    [{ 'if-none-match': '"elsewhere"' }, 200],
    [{ 'if-modified-since': lastModified }, 304],
    [{ 'if-modified-since': earlier }, 200],
    [{ 'if-modified-since': 'not a date' }, 200],
    // If-None-Match decides when both are sent.
    [{ 'if-none-match': '"elsewhere"', 'if-modified-since': lastModified }, 200],
  ];
  for (const [headers, status] of cases) {
    const r = await get('/gridfleet.html', { 'accept-encoding': 'gzip', ...headers });
    assert.equal(r.status, status, JSON.stringify(headers));
    if (status === 304) {
      assert.equal(r.body.length, 0);
      assert.equal(r.headers.etag, first.headers.etag);
      assert.equal(r.headers['cache-control'], 'no-cache');
    }
  }

  const changed = text(3000, '<p>A new build</p>');
  fs.writeFileSync(path.join(site, 'gridfleet.html'), changed);
  const after = await get('/gridfleet.html', { 'if-none-match': identity });
  assert.equal(after.status, 200);
  assert.deepEqual(after.body, changed);
  assert.notEqual(after.headers.etag, identity);
  fs.writeFileSync(path.join(site, 'gridfleet.html'), page);

  // A compressed copy that no longer holds the file is not sent.
  const wasmFile = path.join(site, 'gridfleet.0123456789ab.wasm');
  const newer = text(20000, 'new wasm');
  fs.writeFileSync(wasmFile, newer);
  const stale = await get('/gridfleet.0123456789ab.wasm', { 'accept-encoding': 'br, gzip' });
  assert.equal(stale.headers['content-encoding'], 'gzip');
  assert.deepEqual(zlib.gunzipSync(stale.body), newer);
  fs.writeFileSync(wasmFile, wasm);
});

test('nothing but the files of the folder is served', async () => {
  const cases = [
    ['/missing.js', 'GET', 404],
    ['/%2e%2e/secret.js', 'GET', 404],  // above the folder
    ['/link.js', 'GET', 404],  // a link that leads out of it
    ['/folder.js', 'GET', 404],
    ['/pipe.js', 'GET', 404],  // a named pipe, which must not hold the server up either
    ['/serve.mjs', 'GET', 404],  // a type it does not serve
    ['/gridfleet.html', 'POST', 405],
    ['/%E0%A4%A', 'GET', 400],
  ];
  for (const [name, method, status] of cases) {
    assert.equal((await get(name, {}, method)).status, status, `${method} ${name}`);
  }
});

test('a file that cannot be read is a 500, and the server carries on', async () => {
  // Too big to be read into memory (a sparse file: it takes no room on the disk).
  const big = path.join(site, 'big.data');
  fs.writeFileSync(big, '');
  fs.truncateSync(big, 3 * 1024 ** 3);
  assert.equal((await get('/big.data')).status, 500);
  fs.rmSync(big);
  // One the server may not open.
  const locked = path.join(site, 'locked.js');
  fs.writeFileSync(locked, 'secret');
  fs.chmodSync(locked, 0o000);
  assert.equal((await get('/locked.js')).status, 500);
  fs.rmSync(locked);
  assert.equal((await get('/gridfleet.html')).status, 200);
  assert.equal(stopped, null, 'the server stopped');
  assert.match(serverLog, /cannot read .*big\.data/);
  assert.match(serverLog, /cannot read .*locked\.js/);
});

test('a file replaced and removed while it is asked for is whole or not found', async () => {
  const file = path.join(site, 'churn.js');
  const versions = [text(5000, 'one'), text(7000, 'two')];
  let churning = true;
  const churn = (async () => {
    for (let i = 0; churning; ++i) {
      const next = path.join(site, `churn-${i % 2}.tmp`);
      await fs.promises.writeFile(next, versions[i % 2]);
      await fs.promises.rename(next, file);
      if (i % 3 === 0) await fs.promises.rm(file, { force: true });
      await new Promise((r) => setImmediate(r));
    }
  })();
  const seen = new Set();
  for (let i = 0; i < 300; ++i) {
    const r = await get('/churn.js', i % 2 ? { 'accept-encoding': 'gzip' } : {});
    seen.add(r.status);
    assert.ok(r.status === 200 || r.status === 404, `status ${r.status}`);
    if (r.status === 200) {
      const body = r.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
      assert.ok(versions.some((v) => v.equals(body)), 'a torn or mixed file was sent');
    }
  }
  churning = false;
  await churn;
  assert.ok(seen.has(200), 'the file was never served');
  assert.equal((await get('/gridfleet.html')).status, 200);
  assert.equal(stopped, null, 'the server stopped');
});
