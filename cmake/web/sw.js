// The offline copy: after one visit the whole game is in the cache and starts without the network.
// Each build is kept under its own version; a new one is cached whole beside the running one, takes
// over when a page starts next (the page asks it to, before the game loads anything), and the old
// copy is deleted then.
var VERSION = '@VERSION@';
var CACHE = 'dressup-' + VERSION;

// The page names the build it runs (sw.js?build=st|mt); the other one's files are not kept.
var BUILD = new URL(location.href).searchParams.get('build');

self.addEventListener('install', function (event) {
  event.waitUntil(fetch('files.json', { cache: 'no-store' }).then(function (r) { return r.json(); })
    .then(function (files) {
      var shell = files.shell.filter(function (f) {
        var m = /^dressup-(st|mt)\./.exec(f);
        return !m || !BUILD || m[1] === BUILD;
      });
      var all = ['./', 'files.json'].concat(shell, files.first.map(function (b) { return b.url; }),
                                           files.rest.map(function (b) { return b.url; }));
      return caches.open(CACHE).then(function (cache) { return cache.addAll(all); });
    }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('dressup-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  // The page itself without its query (a play script's name), everything else as asked.
  var key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ? './' : event.request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
