// Starts the game in the page: picks the build that can run here, fetches the cover's files first
// (with a progress bar) and the rest in the background in the order the journey needs them.
(function () {
  var params = new URLSearchParams(location.search);
  var bar = document.querySelector('#loading div');
  var message = document.getElementById('message');
  var log = window.dressupLog = [];
  window.dressupState = { ready: false, loaded: false, ended: false, photos: [], saves: 0, fetched: 0 };

  // Threads need a cross-origin isolated page; elsewhere the single-thread build runs.
  var threads = typeof SharedArrayBuffer !== 'undefined' && self.crossOriginIsolated === true;
  var variant = params.get('build') || (threads ? 'mt' : 'st');
  window.dressupState.variant = variant;

  // The offline copy, of the build this page runs only. A new version fetched whole on an earlier
  // visit takes over now, before the game loads a file: the page starts again under it, so no game
  // ever mixes two versions' files. On a first visit the copy is made only once the cover's own files
  // are in, so that it does not share the network with them.
  var useOffline = 'serviceWorker' in navigator && !params.has('nosw');
  function register() {
    return navigator.serviceWorker.register('sw.js?build=' + variant).then(function (reg) {
      if (!reg.waiting || !navigator.serviceWorker.controller) return;
      return new Promise(function () {
        navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
        reg.waiting.postMessage('take over');
      });
    }).catch(function (e) { console.warn('dressup: no offline copy', e); });
  }
  var returning = useOffline && !!navigator.serviceWorker.controller;
  var offline = returning ? register() : Promise.resolve();

  function fail(text) { message.textContent = text; bar.parentNode.style.display = 'none'; }
  // Where the game reads a file of the bundles.
  function target(path) {
    return path.indexOf('fonts/') === 0 ? '/usr/share/fonts/truetype/comfortaa/' + path.substring(6) : '/' + path;
  }
  function place(FS, path, bytes) {
    var at = target(path);
    FS.mkdirTree(at.substring(0, at.lastIndexOf('/')));
    FS.writeFile(at, bytes);
  }
  // The files still on their way, by where the game reads them, sorted: a question about the start
  // of a path is a search. A library whose atlas has another name waits for that atlas too.
  var coming = [], atlasOf = {};
  function firstFrom(start) {
    var lo = 0, hi = coming.length;
    while (lo < hi) { var mid = (lo + hi) >> 1; if (coming[mid] < start) lo = mid + 1; else hi = mid; }
    return lo;
  }
  function startsWith(text, start) { return text.lastIndexOf(start, 0) === 0; }
  function comingNow(start) {
    var i = firstFrom(start);
    if (i < coming.length && startsWith(coming[i], start)) return true;
    for (var library in atlasOf) {
      if (!startsWith(library, start)) continue;
      var j = firstFrom(atlasOf[library]);
      if (j < coming.length && coming[j] === atlasOf[library]) return true;
    }
    return false;
  }
  // What the game waited for, for the page's tests.
  var waitedFor = window.dressupState.waitedFor = [];
  function stillComing(start) {
    var yes = comingNow(start);
    if (yes && waitedFor.indexOf(start) < 0 && waitedFor.length < 500) waitedFor.push(start);
    return yes;
  }
  function arrived(paths) {
    var here = {};
    paths.forEach(function (p) { here[target(p)] = true; });
    coming = coming.filter(function (p) { return !here[p]; });
  }
  // Bundles, a few at a time in list order; each one's files go into the game's folder as it arrives.
  function fetchAll(list, onProgress) {
    var next = 0, done = 0, files = [];
    return new Promise(function (resolve, reject) {
      if (!list.length) { resolve(files); return; }
      function one() {
        if (next >= list.length) return;
        var bundle = list[next++];
        fetch(bundle.url).then(function (r) {
          if (!r.ok) throw new Error(bundle.url + ': ' + r.status);
          return r.arrayBuffer();
        }).then(function (bytes) {
          window.dressupState.fetched++;
          bundle.files.forEach(function (f) { files.push([f[0], new Uint8Array(bytes, f[1], f[2])]); });
          if (onProgress) onProgress(bundle.size, files);
          if (++done === list.length) resolve(files); else one();
        }).catch(reject);
      }
      for (var i = 0; i < 3; ++i) one();
    });
  }

  offline.then(function () { return fetch('files.json'); }).then(function (r) { return r.json(); }).then(function (files) {
    window.dressupState.version = files.version;
    files.rest.forEach(function (b) { b.files.forEach(function (f) { coming.push(target(f[0])); }); });
    coming.sort();
    Object.keys(files.atlases || {}).forEach(function (l) { atlasOf[target(l)] = target(files.atlases[l]); });
    var got = 0, total = 0;
    files.first.forEach(function (b) { total += b.size; });
    window.dressupState.bytesBeforeCover = total;
    var firstDone = fetchAll(files.first, function (size) {
      got += size;
      bar.style.width = Math.round(100 * got / total) + '%';
    });
    var args = ['--window', innerWidth + 'x' + innerHeight, '--data-dir', '/data', '--gallery-permission', 'granted'];
    var script = params.get('script');
    // A play script's screenshots go to /out ({out} in the script), where the test reads them.
    var scriptText = script ? fetch('e2e/' + script).then(function (r) {
      if (!r.ok) throw new Error('e2e/' + script + ': ' + r.status);
      return r.text();
    }).then(function (t) { return t.split('{out}').join('/out'); }) : Promise.resolve(null);
    if (script) args.push('--script', '/e2e/' + script);
    if (params.has('args')) args = args.concat(params.get('args').split(' '));

    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: args,
      print: function (t) { log.push(t); console.log(t); },
      printErr: function (t) { log.push(t); console.warn(t); },
      page: {
        coming: stillComing,
        files: function (FS, addDependency, removeDependency) {
          addDependency('dressup-content');
          Promise.all([firstDone, scriptText]).then(function (r) {
            r[0].forEach(function (f) { place(FS, f[0], f[1]); });
            if (r[1] !== null) { FS.mkdirTree('/e2e'); FS.mkdirTree('/out'); FS.writeFile('/e2e/' + script, r[1]); }
            removeDependency('dressup-content');
            bar.style.width = '0';
            if (useOffline && !returning) register();
            // The rest, while the player looks at the cover.
            return fetchAll(files.rest, function (size, got) {
              var paths = [];
              while (got.length) { var f = got.shift(); place(FS, f[0], f[1]); paths.push(f[0]); }
              arrived(paths);
            });
          }).then(function () {
            coming = [];
            window.dressupState.loaded = true;
            bar.parentNode.style.display = 'none';
          }).catch(function (e) {
            // The game goes on with what it has rather than wait for ever.
            coming = [];
            atlasOf = {};
            fail('The game could not be loaded: ' + e.message);
          });
        },
        // ?age=N: a grown-up (or a child) answered the age gate on an earlier start, as the play
        // scripts expect; a stored answer stays.
        storageReady: function (FS) {
          var age = params.get('age');
          if (age === null || !/^[0-9]{1,3}$/.test(age)) return;
          try { FS.stat('/data/preferences.json'); } catch (e) {
            FS.writeFile('/data/preferences.json', '{"Age": ' + Number(age) + '}\n');
          }
        },
        // A play script ends the game; the page stays so its results can be read.
        stayAtEnd: !!script,
        onPhoto: function (file) { window.dressupState.photos.push(file); },
        onSaved: function () { window.dressupState.saves++; },
        onEnded: function (status) { window.dressupState.ended = true; window.dressupState.status = status; },
        noShare: params.has('noshare'),
      },
    };
    var s = document.createElement('script');
    s.src = 'dressup-' + variant + '.js';
    s.onerror = function () { fail('The game could not be loaded.'); };
    document.body.appendChild(s);
  }).catch(function (e) { fail('The game could not be loaded: ' + e.message); });
})();
