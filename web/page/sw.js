// Keeps the page, the module, its assets and fonts, so a second visit plays without the
// network. A new version (its cache name) takes over on the next visit; the old one is removed.
const CACHE = 'orvalith-__ORVALITH_VERSION__';
const FILES = ['./', 'index.html', 'orvalith.js', 'gl.js', 'orvalith.wasm', 'assets.json', 'fonts/regular.ttf', 'fonts/bold.ttf',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'wasi/index.js', 'wasi/wasi.js', 'wasi/fd.js', 'wasi/fs_mem.js',
  'wasi/fs_opfs.js', 'wasi/strace.js', 'wasi/wasi_defs.js', 'wasi/debug.js'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k.startsWith('orvalith-') && k !== CACHE)
    .map((k) => caches.delete(k)))).then(() => self.clients.claim()));
});
// The network first (so a new version is seen at once), the kept copy when there is none.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(fetch(e.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((c) => c.put(e.request, copy));
    }
    return response;
  }).catch(() => caches.match(e.request, { ignoreSearch: true }).then((r) => r || Response.error())));
});
