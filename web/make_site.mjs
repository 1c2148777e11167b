// Makes the web app from the linked page: node web/make_site.mjs BUILD SITE SOURCE
// (BUILD holds gridfleet.html, .js, .wasm and .data; SOURCE is the repository). SITE then
// holds what a server serves:
//   gridfleet.html            the page, always asked for afresh (it names everything else)
//   gridfleet.<hash>.js/.wasm/.data, starfield.<hash>.svg, icons/gridfleet-<size>.<hash>.png
//                             named by their content, so a browser may keep them for good
//   manifest.webmanifest      name, icons, portrait, full screen, colours: the installable app
//   sw.js                     the service worker, with this build's version and files
//   X.gz, X.br                compressed copies that web/serve.mjs sends as they are
//   .built                    what a first visit downloads, and its sizes (read by scripts/web)
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [build, site, source] = process.argv.slice(2);
if (!build || !site || !source) {
  console.error('usage: node web/make_site.mjs BUILD SITE SOURCE');
  process.exit(2);
}
const read = (...p) => fs.readFileSync(path.join(...p));
const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);

fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(path.join(site, 'icons'), { recursive: true });
fs.mkdirSync(path.join(site, 'music'), { recursive: true });

const sizes = {};
function put(name, bytes) {
  fs.writeFileSync(path.join(site, name), bytes);
  const size = { raw: bytes.length, gzip: bytes.length, br: bytes.length };
  // Pictures in PNG and music in Ogg are compressed already; tiny files gain nothing.
  if (!name.endsWith('.png') && !name.endsWith('.ogg') && bytes.length > 1024) {
    const gz = zlib.gzipSync(bytes, { level: 9 });
    const br = zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    fs.writeFileSync(path.join(site, name + '.gz'), gz);
    fs.writeFileSync(path.join(site, name + '.br'), br);
    size.gzip = gz.length;
    size.br = br.length;
  }
  sizes[name] = size;
}

// The name a file of the build goes by in the site: its own, with its content's hash.
const files = {};
function named(name, bytes) {
  const extension = path.extname(name);
  const contentName = `${name.slice(0, -extension.length)}.${hashOf(bytes)}${extension}`;
  put(contentName, bytes);
  files[name] = contentName;
  return contentName;
}

for (const f of ['gridfleet.js', 'gridfleet.wasm', 'gridfleet.data']) named(f, read(build, f));
// The music, fetched by the page once the first screen is up (the menus' loop first).
const musicDir = path.join(build, 'music');
const music = fs.existsSync(musicDir)
  ? fs.readdirSync(musicDir).filter((f) => f.endsWith('.ogg')).sort((a, b) => (b === 'Music_menu.ogg') - (a === 'Music_menu.ogg') || a.localeCompare(b))
  : [];
for (const f of music) named(`music/${f}`, read(musicDir, f));
// The page shows the game's star field around its picture, and before the game has loaded.
named('starfield.svg', read(source, 'assets/images/Starfield.svg'));
for (const size of [64, 256, 512]) {
  named(`icons/gridfleet-${size}.png`, read(source, `packaging/icons/${size}x${size}/gridfleet.png`));
}

const theme = '#0a1030';
const background = '#03050c';
const manifest = {
  name: 'Gridfleet',
  short_name: 'Gridfleet',
  description: 'Build a ship from parts on a 5 x 5 grid, then fight 120 enemy ships.',
  id: './gridfleet.html',
  start_url: './gridfleet.html',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: background,
  theme_color: theme,
  icons: [256, 512].map((s) => ({ src: files[`icons/gridfleet-${s}.png`], sizes: `${s}x${s}`, type: 'image/png', purpose: 'any' })),
};
put('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

// The page: the script it loads and the files that script asks for go by their content names.
let html = read(build, 'gridfleet.html').toString();
const script = 'src="gridfleet.js"';
if (html.split(script).length !== 2) throw new Error(`gridfleet.html does not load gridfleet.js once (${script})`);
html = html.replace(script, `src="${files['gridfleet.js']}"`);
html = html.replace(/<meta name="theme-color" content="[^"]*">/, `<meta name="theme-color" content="${theme}">`);
const version = hashOf(Buffer.from(html + JSON.stringify(files)));
// The manifest and the icons are linked by the page once the game runs (they would take
// the connection from the game's own files on a first visit).
const links = [
  // Fetched at once, beside the script that asks for them.
  `<link rel="preload" href="${files['gridfleet.wasm']}" as="fetch" crossorigin>`,
  `<link rel="preload" href="${files['gridfleet.data']}" as="fetch" crossorigin>`,
  `<script>window.gridfleetBuild = ${JSON.stringify({ version, files, manifest: 'manifest.webmanifest', music })};</script>`,
].join('\n');
const marker = '<!-- The web app\'s files go here (web/make_site.mjs). -->';
if (!html.includes(marker)) throw new Error(`gridfleet.html has no ${marker} to replace`);
html = html.replace(marker, links);
put('gridfleet.html', Buffer.from(html));

// What the page needs to start, which the service worker keeps (the large icons are the
// browser's to fetch when the game is installed).
const kept = ['gridfleet.html', 'manifest.webmanifest', files['gridfleet.js'], files['gridfleet.wasm'],
  files['gridfleet.data'], files['starfield.svg'], files['icons/gridfleet-64.png']];
// The music too, for visits with no network; it is fetched after the first screen, so it is
// no part of what a first visit waits for.
const keptLater = music.map((f) => files[`music/${f}`]);
const worker = read(source, 'web/service_worker.js').toString();
const buildMarker = /\/\* gridfleet:build \*\/ \{[^}]*\}/;
if (!buildMarker.test(worker)) throw new Error('web/service_worker.js has no /* gridfleet:build */ to fill in');
put('sw.js', Buffer.from(worker.replace(buildMarker, JSON.stringify({ version, files: [...kept, ...keptLater] }))));

const firstVisit = [...kept, 'sw.js'];
const total = (key, list) => list.reduce((n, f) => n + sizes[f][key], 0);
const summary = {
  version,
  firstVisit,
  raw: total('raw', firstVisit),
  gzip: total('gzip', firstVisit),
  br: total('br', firstVisit),
  later: { raw: total('raw', keptLater), gzip: total('gzip', keptLater) },
  all: { raw: total('raw', Object.keys(sizes)), gzip: total('gzip', Object.keys(sizes)) },
  sizes,
};
fs.writeFileSync(path.join(site, '.built'), JSON.stringify(summary, null, 2) + '\n');
