// Keeps the page's files in the browser, so that once visited TAKRO starts
// without a network (its saved games and results are in the browser's storage
// already). Each build keeps its files under its own version, which the build
// writes in here: the browser sees a new build by this file's change, the new
// worker fetches that build's files at once, and the visits after it start the
// new build.
const VERSION = '@TAKRO_PAGE_VERSION@';
const FILES = [@TAKRO_PAGE_FILES@];
const PREFIX = 'takro-';
const CURRENT = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // The program's files, their version in their addresses, may come from the
  // browser's cache as the page just loaded them; the others are checked with
  // the host, so that no file of an older build slips in.
  const request = (f) => new Request(f, { cache: f.includes('?v=') ? 'default' : 'no-cache' });
  event.waitUntil(caches.open(CURRENT)
    .then((cache) => cache.addAll(FILES.map(request)))
    .then(() => self.skipWaiting()));
});

// The build before this one keeps its files until the next: a page started
// from it may still be fetching them (its files carry its version in their
// addresses). Older ones go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => {
    const older = names.filter((n) => n.startsWith(PREFIX) && n !== CURRENT);
    return Promise.all(older.slice(0, -1).map((n) => caches.delete(n)));
  }).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const scope = new URL(self.registration.scope), url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  if (request.mode === 'navigate') {
    // The page itself, whatever its address asks of the program (?T, seed=N).
    const name = url.pathname.slice(scope.pathname.length);
    if (name !== '' && name !== 'index.html') return;
    event.respondWith(caches.open(CURRENT).then((cache) => cache.match('index.html'))
      .then((kept) => kept || fetch(request)));
    return;
  }
  event.respondWith(caches.open(CURRENT).then((cache) => cache.match(request))
    .then((kept) => kept || caches.match(request))
    .then((kept) => kept || fetch(request)));
});
