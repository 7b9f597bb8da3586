// Keeps the game playable offline after the first visit: the files of this
// build, in a cache named after it; an older build's cache goes when this
// one takes over.
const CACHE = 'quadrelle-@BUILD@';
const FILES = ['./', 'index.html', 'quadrelle.js', 'quadrelle.wasm', 'quadrelle.data', 'manifest.webmanifest',
               'icon.svg'];

self.addEventListener('install', (event) => {
  // The first visit has just fetched these: take them from the HTTP cache
  // where it has them, rather than download them twice.
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((f) =>
    fetch(new Request(f, { cache: 'force-cache' })).then((r) => {
      if (!r.ok) throw new Error(f + ': ' + r.status);
      return cache.put(f, r);
    })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith('quadrelle-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
