// The game's service worker (site/sw.js, written by web/make_site.mjs with this build's
// files): it keeps every file the page needs to start, so that after one visit the game
// starts with no network at all. A new build is a new sw.js: the browser installs it beside
// the running one, and it takes over only when the page asks (the page waits for a moment
// between fights, then reloads).
const build = /* gridfleet:build */ { version: 'none', files: [] };
const cacheName = `gridfleet-${build.version}`;
const page = 'gridfleet.html';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Files named by their content are the same wherever they come from (the browser's HTTP
    // cache has them from the visit); the page and the manifest are asked for afresh.
    await cache.addAll(build.files.map((f) => new Request(f, { cache: /\.[0-9a-f]{10,}\./.test(f) ? 'default' : 'no-cache' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('gridfleet-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page says when it may change to the waiting build.
self.addEventListener('message', (event) => {
  if (event.data === 'gridfleet:take-new-build') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let key = request;
  // The game's address, with or without the page's name or a query, is the kept page.
  if (request.mode === 'navigate' && (url.pathname === scope.pathname || url.pathname === scope.pathname + page)) {
    key = new URL(page, scope).href;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
