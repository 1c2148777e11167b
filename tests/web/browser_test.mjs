// The web app in headless Chromium, driven as a phone: node tests/web/browser_test.mjs SITE
// (SITE is build-web/site, the web app; scripts/web --test builds it and runs this).
//
// Steps: the first visit, through a slow phone connection (1.6 Mbit/s, 150 ms round trip),
// reaches the main menu within 5 s, with no Exit on it, and the music comes after it; the menu
// is drawn, and the star field fills the screen around the picture (no black bars); a touch on
// Start opens the level select and starts the sound, and arrives as a touch only; the page
// turns into a taller phone's and level 1 opens a fight that runs a few seconds, steered by a
// finger on the picture and on the star field around it; the save the page wrote is there after
// a reload; a reset made with the mouse is still a reset after a reload; with the server gone
// and the network off, the game starts again and plays level 1; a new build served meanwhile is
// announced, waits for the fight to end, then takes over; nothing but the game's expected
// first-run line is an error in the console. Buttons are pressed where the game says they are
// shown. Every wait has a time limit and says what it waited for.
// Exit status 77: Chromium itself did not start, so nothing was tested.
//
// With GRIDFLEET_WEB_SCREENSHOTS=DIR the screenshots are kept there.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { createServer } = await import(path.join(here, '../../web/serve.mjs'));

const siteDir = process.argv[2];
if (!siteDir || !fs.existsSync(path.join(siteDir, 'sw.js'))) {
  console.error('browser test: FAILED: no web app (sw.js) in ' + siteDir + ' (run scripts/web first)');
  process.exit(2);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'gridfleet-web-test-'));
const shots = process.env.GRIDFLEET_WEB_SCREENSHOTS || path.join(work, 'shots');
fs.mkdirSync(shots, { recursive: true });

// Two phones in portrait, both taller than the game's 9:16 picture: the page first opens on
// one and turns into the other, as when the browser's bars slide away.
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };
const tallPhone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
let screen = phone;
// A phone's connection: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip.
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const noThrottle = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
const firstMenuLimit = 5;  // seconds
// The game's reference screen; its picture is fitted into the canvas, centred.
const reference = { width: 1080, height: 1920 };

let chrome = null;
let consoleLines = [];
const errors = [];
let server = null;
let step = 'starting';
const chromeLog = [];

let finishing = false;
function finish(code, message) {
  if (finishing) return;
  finishing = true;
  if (message) console.log(message);
  if (chrome && chrome.exitCode === null) chrome.kill('SIGKILL');
  if (server) server.close();
  if (code !== 0 && errors.length) {
    console.log('browser test: errors in the page so far:');
    console.log(errors.slice(-20).map((e) => `  [${e.step}] ${e.text}`).join('\n'));
  }
  if (code !== 0 && consoleLines.length) {
    console.log('browser test: the last lines in the page\'s console:');
    console.log(consoleLines.slice(-20).map((l) => '  ' + l).join('\n'));
  }
  if (code !== 0 && chromeLog.length) {
    console.log('browser test: the last lines Chromium printed:');
    // Without a desktop session Chromium complains about D-Bus at every start: not news.
    const lines = chromeLog.join('').split('\n').filter((l) => l && !/dbus/i.test(l));
    console.log(lines.slice(-15).join('\n'));
  }
  // Chromium may still be writing its profile as it dies; what cannot be removed is left.
  try {
    fs.rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch {}
  process.exit(code);
}

function fail(why) {
  finish(1, `browser test: FAILED at "${step}": ${why}`);
}

// Chromium itself, not the game, failed: exit status 77, which scripts/web reads as "not
// tested" rather than as a failure of the game.
let browserReady = false;
function browserFailed(why) {
  if (browserReady) fail(why);
  else finish(77, `browser test: not run: ${why}`);
}

// The whole test, whatever hangs.
const watchdog = setTimeout(() => fail('the test took longer than 300 s'), 300_000);

// --- The server, which the test takes away and brings back with a new build ---------------
const served = [];
async function startServer(dir, port = 0) {
  server = createServer(dir, { log: (line) => errors.push({ step, text: line }) });
  server.on('request', (req) => served.push(req.url));
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return server.address().port;
}
async function stopServer() {
  await new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  server = null;
}
const port = await startServer(siteDir);
const origin = `http://127.0.0.1:${port}`;

// --- Chromium over its debugging pipe (file descriptors 3 and 4, messages end with NUL) ---

const args = [
  '--headless=new', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
  '--disable-extensions', '--mute-audio', '--remote-debugging-pipe',
  `--user-data-dir=${path.join(work, 'profile')}`,
  `--window-size=${phone.width},${phone.height}`, 'about:blank',
];
if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
chrome = spawn(chromium, args, { stdio: ['ignore', 'pipe', 'pipe', 'pipe', 'pipe'] });
chrome.on('error', (e) => browserFailed(`cannot start ${chromium}: ${e.message}`));
chrome.on('exit', (code, signal) => browserFailed(`Chromium stopped (${signal || 'exit ' + code})`));
for (const s of [chrome.stdout, chrome.stderr]) {
  s.on('data', (d) => {
    chromeLog.push(d.toString());
    if (chromeLog.length > 200) chromeLog.shift();
  });
}
const toChrome = chrome.stdio[3];
const fromChrome = chrome.stdio[4];
for (const p of [toChrome, fromChrome]) p.on('error', (e) => browserFailed(`the pipe to Chromium broke: ${e.message}`));

let nextId = 1;
const pending = new Map();
const listeners = [];
let buffered = '';
fromChrome.on('data', (chunk) => {
  buffered += chunk.toString('utf8');
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject, method } = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
    } else if (message.method) {
      for (const l of listeners) l(message);
    }
  }
});

function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  toChrome.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject, method }));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls until check() gives a truthy value; fails the test with what it waited for.
async function waitFor(what, check, limitMs, everyMs = 100) {
  const until = Date.now() + limitMs;
  for (;;) {
    // An exception in the page ends every wait: nothing it waits for can follow.
    const thrown = errors.find((e) => e.text.startsWith('exception: '));
    if (thrown) fail(`${thrown.text} (while waiting for ${what})`);
    const value = await check();
    if (value) return value;
    if (Date.now() > until) fail(`waited ${limitMs / 1000} s for ${what}`);
    await sleep(everyMs);
  }
}

// --- The page -------------------------------------------------------------------------------
const startLimit = setTimeout(() => browserFailed('Chromium did not answer within 60 s'), 60_000);
const { targetInfos } = await send('Target.getTargets');
const pageTarget = targetInfos.find((t) => t.type === 'page');
if (!pageTarget) browserFailed('Chromium opened no page');
const { sessionId } = await send('Target.attachToTarget', { targetId: pageTarget.targetId, flatten: true });
clearTimeout(startLimit);
browserReady = true;
const page = (method, params) => send(method, params, sessionId);

// Everything the page says, and which of it is an error.
listeners.push((m) => {
  if (m.sessionId !== sessionId) return;
  if (m.method === 'Runtime.consoleAPICalled') {
    const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
    consoleLines.push(text);
    if (m.params.type === 'error' || m.params.type === 'assert') errors.push({ step, text });
  } else if (m.method === 'Runtime.exceptionThrown') {
    const d = m.params.exceptionDetails;
    errors.push({ step, text: 'exception: ' + (d.exception?.description || d.text) });
  } else if (m.method === 'Inspector.targetCrashed') {
    fail('the page crashed');
  } else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
    errors.push({ step, text: `${m.params.entry.source}: ${m.params.entry.text} ${m.params.entry.url || ''}` });
  }
});

// What came over the network, in bytes as sent (compressed), per request.
const received = new Map();
listeners.push((m) => {
  if (m.sessionId === sessionId && m.method === 'Network.loadingFinished') {
    received.set(m.params.requestId, m.params.encodedDataLength);
  }
});

await page('Inspector.enable');
await page('Runtime.enable');
await page('Log.enable');
await page('Page.enable');
await page('Network.enable');
await page('Emulation.setDeviceMetricsOverride', phone);
await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

async function evaluate(expression) {
  const r = await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  return r.result.value;
}

const sceneName = () =>
  evaluate(`(typeof Module === 'object' && Module.calledRun && Module._gridfleet_scene_name)
    ? Module.UTF8ToString(Module._gridfleet_scene_name()) : ''`);

async function waitForScene(name, limitMs) {
  await waitFor(`the scene "${name}" (on screen: "${await sceneName()}")`, async () => (await sceneName()) === name, limitMs);
}

// What a screenshot shows: the share of pixels unlike the commonest colour, and how many
// colours there are (both measured on a reduced copy); and the screen around the game's
// picture: the outermost pixels of the screen and the space beside or above and below the
// picture, how many of their pixels are pure black and how many colours they hold. Kept
// screenshots are at twice the page's size whatever the phone's density.
async function screenshot(file) {
  const { data } = await page('Page.captureScreenshot', {
    format: 'png', clip: { x: 0, y: 0, width: screen.width, height: screen.height, scale: 2 / screen.deviceScaleFactor },
  });
  if (file) fs.writeFileSync(path.join(shots, file), Buffer.from(data, 'base64'));
  const stats = await evaluate(`(async () => {
    const img = new Image();
    img.src = 'data:image/png;base64,${data}';
    await img.decode();
    const w = 135, h = 240, c = new OffscreenCanvas(w, h), g = c.getContext('2d');
    g.drawImage(img, 0, 0, w, h);
    const px = g.getImageData(0, 0, w, h).data, count = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const k = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
      count.set(k, (count.get(k) || 0) + 1);
    }
    const commonest = Math.max(...count.values());
    // The whole screenshot: its outermost pixels, and what lies outside the game's canvas.
    const W = img.naturalWidth, H = img.naturalHeight, full = new OffscreenCanvas(W, H).getContext('2d');
    full.drawImage(img, 0, 0);
    const all = full.getImageData(0, 0, W, H).data;
    const r = document.getElementById('canvas').getBoundingClientRect(), k = W / innerWidth;
    const inside = (x, y) => x >= r.left * k && x < r.right * k && y >= r.top * k && y < r.bottom * k;
    const around = { pixels: 0, black: 0, colours: new Set() }, border = { pixels: 0, black: 0 };
    for (let y = 0; y < H; ++y) {
      for (let x = 0; x < W; ++x) {
        const edge = x < 2 || y < 2 || x >= W - 2 || y >= H - 2, out = !inside(x, y);
        if (!edge && !out) continue;
        const i = 4 * (y * W + x), black = all[i] === 0 && all[i + 1] === 0 && all[i + 2] === 0;
        if (edge) { border.pixels++; if (black) border.black++; }
        if (out) {
          around.pixels++;
          if (black) around.black++;
          around.colours.add(all[i] << 16 | all[i + 1] << 8 | all[i + 2]);
        }
      }
    }
    return {
      other: 1 - commonest / (w * h), colours: count.size,
      key: [...count.entries()].sort((a, b) => b[1] - a[1]).slice(0, 8).map((e) => e.join(':')).join(' '),
      border: { pixels: border.pixels, black: border.black },
      around: { pixels: around.pixels, black: around.black, colours: around.colours.size },
    };
  })()`);
  return stats;
}
const drawn = (s) => s.other > 0.05 && s.colours > 20;
// No black bars: the screen's edges and the space around the picture are the star field.
function filled(s, what) {
  if (s.border.black) fail(`${what}: ${s.border.black} of the ${s.border.pixels} pixels at the screen's edges are pure black`);
  if (s.around.pixels < 1000) fail(`${what}: the picture leaves no room around it (${s.around.pixels} pixels); is the phone 9:16?`);
  if (s.around.black) fail(`${what}: ${s.around.black} of the ${s.around.pixels} pixels around the picture are pure black`);
  if (s.around.colours < 50) fail(`${what}: the space around the picture is nearly one colour (${s.around.colours} colours), not the star field`);
  return `${s.around.pixels} pixels around the picture, ${s.around.colours} colours, none black`;
}

// A point of the reference screen (logical pixels, y down) in the page's CSS pixels.
async function onPage(point) {
  const box = await evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
  const scale = Math.min(box.w / reference.width, box.h / reference.height);
  return {
    x: box.x + box.w / 2 + (point.x - reference.width / 2) * scale,
    y: box.y + box.h / 2 + (point.y - reference.height / 2) * scale,
  };
}

// Where the game shows the object called NAME (logical pixels), once it is shown.
async function screenPointOf(name) {
  const text = await waitFor(`"${name}" to be shown`, () =>
    evaluate(`Module.UTF8ToString(Module.ccall('gridfleet_screen_point_of', 'number', ['string'], [${JSON.stringify(name)}]))`),
  5_000);
  const [x, y] = text.split(' ').map(Number);
  return { x, y };
}

const touch = (type, points) =>
  page('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })) });

// A finger down and up on the middle of the object the game calls NAME.
async function tap(name) {
  const at = await onPage(await screenPointOf(name));
  await touch('touchStart', [at]);
  await sleep(50);
  await touch('touchEnd', []);
}

// A left click on it, as with a desktop browser's mouse.
async function click(name) {
  const { x, y } = await onPage(await screenPointOf(name));
  await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
  await sleep(50);
  await page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
}

// Waits until every save the page made has been copied to its IndexedDB.
const savesStored = (atLeast) =>
  waitFor(`the save to be copied to the browser's storage (${atLeast} copies)`, () => evaluate(`(() => {
    const s = Module.fileStore;
    if (s.failures) throw new Error('copying to the browser storage failed');
    return !s.busy && !s.again && s.copies >= ${atLeast};
  })()`), 10_000);

// A file of the game's data folder as it is in the page's memory, or null.
const dataFile = (name) =>
  evaluate(`(() => { const f = '/libsdl/gridfleet/${name}';
    return FS.analyzePath(f).exists ? Array.from(FS.readFile(f)).join(',') : null; })()`);
const saveFile = () => dataFile('save.dat');
const settingsText = async () => {
  const bytes = await dataFile('settings.txt');
  return bytes === null ? null : String.fromCharCode(...bytes.split(',').map(Number));
};

// Opens the page (or reloads it) and waits until the game has read its save folder: the main
// menu's first frame prints "Load file" once the save is loaded or a new one made. The page
// before a reload is marked, so that nothing is read from it while it goes.
async function open(how, { sceneLimitMs = 60_000 } = {}) {
  await evaluate('window.gridfleetPageBefore = true');
  consoleLines = [];
  if (how === 'reload') await page('Page.reload', { ignoreCache: true });
  else await page('Page.navigate', { url: `${origin}/gridfleet.html` });
  await waitFor('the new page', async () => {
    try {
      return await evaluate(`document.readyState !== 'loading' && !window.gridfleetPageBefore`);
    } catch {
      return false;  // between the two pages
    }
  }, 30_000, 50);
  await waitFor(`the scene "Main"`, async () => (await sceneName()) === 'Main', sceneLimitMs, 50);
  await waitFor('the game to read its save folder ("Load file")', () => consoleLines.includes('Load file'), 30_000);
}

// Whether the game shows the object called NAME now.
const isShown = async (name) =>
  (await evaluate(`Module.UTF8ToString(Module.ccall('gridfleet_screen_point_of', 'number', ['string'], [${JSON.stringify(name)}]))`)) !== '';

async function setScreen(metrics) {
  screen = metrics;
  await page('Emulation.setDeviceMetricsOverride', metrics);
  await sleep(500);
}

// Level 1 from the level select, until its fight is drawn.
async function startLevel1() {
  await tap('BTN_level_1');
  await tap('BTN_play_level');
  await waitForScene('Play', 10_000);
  return waitFor('a drawn fight', async () => {
    const s = await screenshot();
    return drawn(s) && s;
  }, 10_000, 250);
}

// The version of the game's build the page runs, and what the page tells the player.
const pageBuild = () => evaluate('window.gridfleetBuild ? gridfleetBuild.version : ""');
const noticeText = () => evaluate(`(() => { const n = document.getElementById('notice');
  return n && n.style.display !== 'none' ? n.textContent : ''; })()`);

const pass = (what) => console.log(`browser test: ok   ${what}`);
// The game's own line on a first run, when there is no save yet.
const firstRunLine = 'error: File not found';
const kb = (n) => `${Math.round(n / 1024)} KB`;

try {
  step = 'the first visit through a phone connection';
  await page('Network.emulateNetworkConditions', slowNetwork);
  await open('navigate', { sceneLimitMs: 30_000 });
  const firstBytes = [...received.values()].reduce((a, b) => a + b, 0);
  // From the start of the navigation, as the page measures it: the last byte of the game's
  // files, the game's code running, and its first frame of the main menu drawn.
  const [downloaded, running, shown] = await evaluate(`(() => {
    const mark = (name) => (performance.getEntriesByName(name)[0] || { startTime: NaN }).startTime;
    const files = performance.getEntriesByType('resource').filter((e) => /gridfleet\.[0-9a-f]+\.(js|wasm|data)$/.test(e.name));
    return [Math.max(...files.map((e) => e.responseEnd)), mark('gridfleet:runtime'), mark('gridfleet:shown')];
  })()`);
  const firstMenu = shown / 1000;
  const firstRequests = received.size;
  await page('Network.emulateNetworkConditions', noThrottle);
  if (!consoleLines.includes(firstRunLine)) fail('the first visit found a save file already');
  if (!(firstMenu > 0)) fail('the page did not mark when the game showed its first frame');
  if (firstMenu > firstMenuLimit) {
    fail(`the main menu came ${firstMenu.toFixed(1)} s after the start, more than ${firstMenuLimit} s (${kb(firstBytes)} downloaded)`);
  }
  if (await isShown('BTN_exit')) fail('the main menu offers Exit in a browser, which cannot close the page');
  if (!(await isShown('BTN_start_game'))) fail('the main menu shows no Start');
  pass(`the first visit reaches the main menu in ${firstMenu.toFixed(1)} s through 1.6 Mbit/s and 150 ms ` +
    `(${kb(firstBytes)} in ${firstRequests} requests, the game's last byte at ${(downloaded / 1000).toFixed(1)} s, ` +
    `its code running at ${(running / 1000).toFixed(1)} s); no Exit on it`);

  step = 'the music comes after the first screen';
  await waitFor('every piece of music in the game\'s files', async () => evaluate(
    `(window.gridfleetBuild.music || []).length === 4 && gridfleetBuild.music.every((f) => Module.FS.analyzePath('/assets/sounds/' + f).exists)`),
  30_000, 250);
  pass('the music comes after the first screen: ' + (await evaluate('gridfleetBuild.music.join(", ")')));

  step = 'the main menu is drawn and fills the screen';
  const menu = await waitFor('a main menu that is not blank', async () => {
    const s = await screenshot();
    return drawn(s) && s;
  }, 15_000, 250);
  await sleep(500);  // the opening animations settle
  const phoneMenu = await screenshot('web_main_menu.png');
  pass(`the main menu is drawn (${(menu.other * 100).toFixed(0)}% of the screen, ${menu.colours} colours) ` +
    `and fills a 412 x 915 phone: ${filled(phoneMenu, 'the main menu on a 412 x 915 phone')}`);

  step = 'a touch on Start opens the level select';
  // A touch is the game's finger only: the page must not turn it into a mouse click too,
  // which the game would take for a second press.
  await evaluate(`(() => { window.gridfleetMouse = 0; const c = document.getElementById('canvas');
    for (const t of ['mousedown', 'mouseup', 'click']) c.addEventListener(t, () => window.gridfleetMouse++, true); })()`);
  await tap('BTN_start_game');
  await waitForScene('Levels', 10_000);
  await waitFor('a drawn level select', async () => drawn(await screenshot()), 10_000, 250);
  await sleep(500);
  const levels = await screenshot('web_level_select.png');
  if (levels.key === menu.key) fail('the level select looks the same as the main menu');
  const audioState = () => evaluate(`Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'`);
  await waitFor('the sound to start after the first touch', async () => (await audioState()) === 'running', 3_000);
  const mouse = await evaluate('window.gridfleetMouse');
  if (mouse) fail(`the touch also arrived as ${mouse} mouse events`);
  pass('a touch on Start opens the level select, and the sound starts with it');

  step = 'a fight of level 1 runs';
  // The page changes shape before the fight: the picture follows and touches still land.
  await setScreen(tallPhone);
  const fightStart = await startLevel1();
  // A finger on the star field below the picture steers too, as the fight begins: held at
  // the left, it draws the ship to the left. The ship goes by the name of its base, at row 3,
  // column 2 of a new game's grid.
  const ship = 'Player_o0^_3-2';
  const shipBefore = await screenPointOf(ship);
  const below = await onPage({ x: 120, y: 1990 });
  const bottom = await evaluate(`document.getElementById('canvas').getBoundingClientRect().bottom`);
  if (!(below.y > bottom)) fail(`the point ${below.y} is not below the picture, which ends at ${bottom}`);
  await touch('touchStart', [below]);
  for (let i = 0; i < 15; ++i) {
    await sleep(60);
    await touch('touchMove', [{ x: below.x, y: below.y - (i % 2) }]);
  }
  const shipAfter = await screenPointOf(ship);
  await touch('touchEnd', []);
  if (!(shipAfter.x < shipBefore.x - 100)) {
    fail(`a finger on the star field at the bottom left did not draw the ship left (${shipBefore.x} -> ${shipAfter.x})`);
  }
  // The fight speed is a setting, kept in its own file beside the save.
  await tap('BTN_fight_speed');
  await waitFor('the fight speed 2x in settings.txt', async () => /fight_speed=2\b/.test((await settingsText()) || ''), 5_000);
  // The player steers: a finger down below and left of the ship, dragged right, then up; the
  // picture of the fight is taken on the way.
  const from = await onPage({ x: 300, y: 1700 });
  const to = await onPage({ x: 780, y: 1600 });
  await touch('touchStart', [from]);
  let fight = null;
  for (let i = 1; i <= 20; ++i) {
    await sleep(50);
    await touch('touchMove', [{ x: from.x + ((to.x - from.x) * i) / 20, y: from.y + ((to.y - from.y) * i) / 20 }]);
    if (i === 8) fight = await screenshot('web_fight.png');
  }
  await touch('touchEnd', []);
  if (!drawn(fight)) fail('the fight is not drawn');
  if (fight.key === fightStart.key && fight.other === fightStart.other) fail('nothing moved in the fight');
  const fightFilled = filled(fight, 'the fight on a 390 x 844 phone');
  // It plays on (level 1 may well be won in this time: the win panel is part of the fight).
  await sleep(2000);
  if (!drawn(await screenshot())) fail('the fight is not drawn after a few seconds');
  if ((await sceneName()) !== 'Play') fail(`the fight ended early: the scene "${await sceneName()}" is on screen`);
  pass(`a fight of level 1 runs for a few seconds at the speed chosen, steered by touch on the picture and ` +
    `on the star field below it (ship at x ${shipBefore.x.toFixed(0)} -> ${shipAfter.x.toFixed(0)}); ` +
    `it fills a 390 x 844 phone: ${fightFilled}`);

  step = 'the save and the settings are there after a reload';
  await savesStored(1);
  const saved = await saveFile();
  if (!saved) fail('the page wrote no save file');
  const settings = await settingsText();
  await open('reload');
  if (consoleLines.includes(firstRunLine)) fail('after the reload the game found no save file');
  if ((await saveFile()) !== saved) fail('the save file changed across the reload');
  if ((await settingsText()) !== settings) fail(`the settings did not last: ${await settingsText()}`);
  pass('the save and the settings made in the page are there after a reload');

  step = 'a reset made in the page with the mouse lasts';
  await waitFor('a drawn main menu', async () => drawn(await screenshot()), 15_000, 250);
  await sleep(500);
  const menuNow = await screenshot('web_phone_390x844.png');
  filled(menuNow, 'the main menu on a 390 x 844 phone');
  const copiesBefore = await evaluate('Module.fileStore.copies');
  await click('BTN_reset_game');
  await waitFor('the reset panel', async () => (await screenshot()).key !== menuNow.key, 5_000, 100);
  await click('BTN_reset_confirm');
  await waitFor('the save file to be deleted', () => evaluate(`!FS.analyzePath('/libsdl/gridfleet/save.dat').exists`), 5_000);
  await savesStored(copiesBefore + 1);
  await open('reload');
  if (!consoleLines.includes(firstRunLine)) fail('after a reset and a reload the old save came back');
  pass('a reset made in the page with the mouse is still a reset after a reload');

  step = 'the game starts and plays with no network';
  const version = await pageBuild();
  if (!version) fail('the page has no build version: is it the web app from make_site?');
  const kept = await waitFor('the service worker to keep the game\'s files', () => evaluate(`(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    if (!r || !r.active || r.active.state !== 'activated') return 0;
    const cache = await caches.open('gridfleet-' + gridfleetBuild.version);
    const names = (await cache.keys()).map((k) => new URL(k.url).pathname.slice(1));
    const needed = ['gridfleet.html', 'manifest.webmanifest', ...Object.entries(gridfleetBuild.files)
      .filter(([name]) => !/gridfleet-(256|512)/.test(name)).map(([, file]) => file)];
    return needed.every((n) => names.includes(n)) && names.length;
  })()`), 20_000, 250);
  await stopServer();
  await page('Network.emulateNetworkConditions', { ...noThrottle, offline: true });
  const servedBefore = served.length;
  await open('navigate');
  if ((await pageBuild()) !== version) fail(`the page with no network is another build: ${await pageBuild()}`);
  if (!(await evaluate('navigator.onLine === false'))) fail('the page thinks it is online');
  await waitFor('a drawn main menu', async () => drawn(await screenshot()), 15_000, 250);
  await tap('BTN_start_game');
  await waitForScene('Levels', 10_000);
  await startLevel1();
  await sleep(1500);
  if ((await sceneName()) !== 'Play') fail(`the fight with no network ended early: "${await sceneName()}"`);
  if (served.length !== servedBefore) fail(`files were served with the network off: ${served.slice(servedBefore)}`);
  pass(`with the server gone and the network off the game starts from its ${kept} kept files and plays level 1`);

  step = 'a new build waits for the end of the fight';
  // The next build: another version of the page and its worker, served where the last was.
  const nextSite = path.join(work, 'next-site');
  fs.cpSync(siteDir, nextSite, { recursive: true });
  const nextVersion = `${version}-next`;
  for (const f of ['gridfleet.html', 'sw.js']) {
    const file = path.join(nextSite, f);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(version, nextVersion));
  }
  await startServer(nextSite, port);
  await page('Network.emulateNetworkConditions', noThrottle);
  await evaluate('window.gridfleetPageBefore = true');
  await evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update())');
  const told = await waitFor('the page to tell of the new build', noticeText, 20_000, 100);
  if (!/new version/i.test(told)) fail(`the page says "${told}"`);
  // The fight goes on: no reload while it lasts.
  await sleep(2500);
  if (!(await evaluate('window.gridfleetPageBefore === true'))) fail('the page reloaded during the fight');
  if ((await sceneName()) !== 'Play') fail(`the fight did not go on: "${await sceneName()}"`);
  // Back to the level select: by the win or loss panel if the fight is over, else by the pause
  // panel; the fight may end while the pause is asked for, so whichever way shows is taken.
  let paused = false;
  const way = await waitFor('a way back to the level select', async () => {
    for (const b of ['BTN_win_levels', 'BTN_fail_levels', 'BTN_pause_levels']) if (await isShown(b)) return b;
    if (!paused && (await isShown('BTN_pause'))) {
      await tap('BTN_pause');
      paused = true;
    }
    return false;
  }, 15_000, 100);
  await tap(way);
  await waitFor('the page to reload into the new build', async () => {
    try {
      return (await evaluate('!window.gridfleetPageBefore && window.gridfleetBuild && gridfleetBuild.version')) === nextVersion;
    } catch {
      return false;  // between the two pages
    }
  }, 20_000, 100);
  await waitFor('the main menu of the new build', async () => (await sceneName()) === 'Main', 30_000);
  pass(`a new build is announced ("${told}"), waits for the fight to end, then takes over`);

  step = 'no error in the console';
  // The first-run line is expected on the two visits that start without a save, and only
  // there: the first, and the one after the reset (whose main menu saves a new game again).
  const unexpected = errors.filter((e) => e.text !== firstRunLine);
  const firstRun = errors.filter((e) => e.text === firstRunLine).length;
  if (unexpected.length) {
    fail('errors in the console:\n' + unexpected.map((e) => `  [${e.step}] ${e.text}`).join('\n'));
  }
  if (firstRun !== 2) fail(`the first-run line came ${firstRun} times, not 2`);
  pass('no error in the console');
} catch (e) {
  fail(e.stack || String(e));
}
clearTimeout(watchdog);
finish(0, `browser test: passed${process.env.GRIDFLEET_WEB_SCREENSHOTS ? ' (screenshots in ' + shots + ')' : ''}`);
