// The page's side of the game's seams, run inside the module before it starts: content files, the
// saves' storage, the back button, visibility, the safe area, the keyboard and photos.
(function () {
  if (typeof window === 'undefined') return;  // a thread's worker
  var page = Module.page || {};

  // Saves live in IndexedDB: read before main, written back after every finished write (an atomic
  // write ends in a rename), one write-back at a time.
  var syncing = false, again = false, atOwnEntry = false, unloading = false;
  // Leaving or reloading the page ends the game too (SDL hears it as a quit): nothing more to do.
  window.addEventListener('beforeunload', function () { unloading = true; });
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('dressup: saving to the browser storage failed', err);
      if (again) { again = false; persist(); } else if (page.onSaved) page.onSaved();
    });
  }
  Module.preRun = Module.preRun || [];
  // Whether a file the game asks about is still on its way (the page knows each bundle's files).
  Module.dressupComing = function (pathStart) { return page.coming ? page.coming(pathStart) : false; };
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('dressup-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('dressup: the browser storage cannot be read', err);
      var rename = FS.rename, unlink = FS.unlink;
      FS.rename = function (from, to) { var r = rename.apply(FS, arguments); if (to.indexOf('/data/') === 0) persist(); return r; };
      FS.unlink = function (path) { var r = unlink.apply(FS, arguments); if (path.indexOf('/data/') === 0) persist(); return r; };
      if (page.storageReady) page.storageReady(FS);
      removeRunDependency('dressup-data');
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    // Content the page fetched: the files the cover needs are here before main, the rest follows.
    if (page.files) page.files(FS, addRunDependency, removeRunDependency);
  });

  Module.onRuntimeInitialized = function () {
    // The back button: the page keeps one history entry of its own ("top") above the one it came in
    // with ("base"); going back is the game's back key, and the page is only left when the game
    // quits. A reload finds itself on its own entry already, and the base under it belongs to the
    // reloaded page too: pushing again would stack entries, and a quit would then land on one of
    // them instead of leaving.
    var state = history.state && history.state.dressup;
    if (state !== 'top') {
      if (state !== 'base') history.replaceState({ dressup: 'base' }, '');
      history.pushState({ dressup: 'top' }, '');
    }
    atOwnEntry = true;
    window.addEventListener('popstate', function () {
      atOwnEntry = false;
      var running = Module.ccall('dressup_back', 'number', [], []);
      if (running) { history.pushState({ dressup: 'top' }, ''); atOwnEntry = true; }
    });
    document.addEventListener('visibilitychange', function () {
      Module.ccall('dressup_visible', null, ['number'], [document.hidden ? 0 : 1]);
    });
    // Safe-area insets from the page, in canvas pixels.
    var probe = document.getElementById('safe-area');
    function insets() {
      if (!probe) return;
      var s = getComputedStyle(probe), r = window.devicePixelRatio || 1;
      Module.ccall('dressup_safe_area', null, ['number', 'number', 'number', 'number'],
        [parseFloat(s.paddingLeft) * r, parseFloat(s.paddingTop) * r, parseFloat(s.paddingRight) * r,
         parseFloat(s.paddingBottom) * r]);
    }
    // They change with the screen's turn, and without any resize when the browser's bars come
    // and go or the app goes full screen: the probe's own size follows them.
    window.addEventListener('resize', insets);
    if (probe && window.ResizeObserver) new ResizeObserver(insets).observe(probe, { box: 'border-box' });
    insets();
  };

  // The name field: a hidden text input takes focus so the phone shows its keyboard.
  Module.dressupKeyboard = function (shown) {
    var input = document.getElementById('keyboard');
    if (!input) return;
    if (!shown) { input.blur(); return; }
    if (!input.dressupWired) {
      input.dressupWired = true;
      input.addEventListener('input', function (e) {
        if (e.inputType === 'deleteContentBackward') Module.ccall('dressup_key', null, ['number'], [1]);
        else if (input.value) Module.ccall('dressup_text', null, ['string'], [input.value]);
        input.value = '';
      });
      input.addEventListener('keydown', function (e) {
        e.stopPropagation();  // SDL would see the keys a second time
        if (e.key === 'Enter') { Module.ccall('dressup_key', null, ['number'], [2]); e.preventDefault(); }
        else if (e.key === 'Backspace' && !input.value) { Module.ccall('dressup_key', null, ['number'], [1]); e.preventDefault(); }
      });
      input.addEventListener('keypress', function (e) { e.stopPropagation(); });
      input.addEventListener('keyup', function (e) { e.stopPropagation(); });
    }
    input.value = '';
    input.focus({ preventScroll: true });
  };

  // Import from the player's files: the browser opens its picker only inside a tap, so the game
  // arms the place of its control and the tap's end over it opens the picker, while the game sees
  // the same tap as its own.
  var armed = null, pickedCount = 0, openedAt = 0;
  Module.dressupArmPicker = function (x, y, w, h, limit) {
    armed = w > 0 ? { x: x, y: y, w: w, h: h, limit: limit } : null;
  };
  function pickerInput() {
    var input = document.getElementById('picker');
    if (input.dressupWired) return input;
    input.dressupWired = true;
    input.addEventListener('change', function () {
      var file = input.files && input.files[0], limit = input.dressupLimit;
      input.value = '';
      if (!file) return;
      // One byte beyond the limit is enough for the game to refuse a file that is too large.
      file.slice(0, limit + 1).arrayBuffer().then(function (bytes) {
        FS.mkdirTree('/tmp/picked');
        var path = '/tmp/picked/' + (++pickedCount);
        FS.writeFile(path, new Uint8Array(bytes));
        Module.ccall('dressup_picked', null, ['string', 'string', 'number'], [path, file.name, limit]);
      }).catch(function (e) { console.error('dressup: the picked file cannot be read', e); });
    });
    return input;
  }
  function tapEnded(clientX, clientY) {
    if (!armed || Date.now() - openedAt < 1000) return;  // a touch ends as touchend and pointerup
    var c = Module.canvas, r = c.getBoundingClientRect();
    var x = (clientX - r.left) * c.width / r.width, y = (clientY - r.top) * c.height / r.height;
    if (x < armed.x || y < armed.y || x >= armed.x + armed.w || y >= armed.y + armed.h) return;
    openedAt = Date.now();
    var input = pickerInput();
    input.dressupLimit = armed.limit;
    input.click();
  }
  Module.preRun.push(function () {
    var c = Module.canvas;
    c.addEventListener('touchend', function (e) {
      var t = e.changedTouches[0];
      if (t) tapEnded(t.clientX, t.clientY);
    });
    c.addEventListener('pointerup', function (e) { tapEnded(e.clientX, e.clientY); });
  });

  // A photo the game saved: the share sheet where the browser can share files, else a download.
  Module.dressupHandOver = function (path) {
    var bytes = FS.readFile(path);
    var name = path.substring(path.lastIndexOf('/') + 1);
    var file = new File([bytes], name, { type: 'image/png' });
    if (page.onPhoto) page.onPhoto(file);
    if (navigator.canShare && navigator.canShare({ files: [file] }) && !page.noShare) {
      navigator.share({ files: [file] }).catch(function () { download(file); });
    } else {
      download(file);
    }
  };
  function download(file) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 10000);
  }
  // The game quit (back at the cover): leave the page.
  Module.dressupEnded = function (status) {
    if (page.onEnded) page.onEnded(status);
    if (!unloading && !page.stayAtEnd) history.go(atOwnEntry ? -2 : -1);
  };
})();
