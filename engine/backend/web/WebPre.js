// The page's side of the web build, run before the game's main: the data
// folder in IndexedDB, the data folder's lock for this tab, flushes, and the
// browser's lifecycle (hide, close, back, the first touch's sound).
(function () {
  var DATA = '/data';
  var LOCK = 'quadrelle-data-folder';

  // Writes to IndexedDB one at a time; a flush asked for while one runs runs
  // again after it, so the last write is always in.
  var flushing = false, again = false;
  function flush() {
    // A tab that does not hold the data folder never writes it: its copy is
    // stale, and writing it would undo the other tab's progress.
    if (Module.quadrelleHoldsLock === false) return;
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) console.warn('quadrelle: could not write the saved data to IndexedDB: ' + err);
      Module.quadrelleFlushes = (Module.quadrelleFlushes || 0) + 1;
      if (again) { again = false; flush(); }
    });
  }
  Module.quadrelleFlush = flush;

  // Holds the tab's lock until the page closes: navigator.locks lets it go
  // however the tab ends. Without the API (an old browser) the tab plays as
  // the only one.
  // A reloaded tab may start before its old page has let the lock go: it
  // waits for it a moment before it counts as a second tab.
  var LOCK_WAIT_MS = 1500;
  function takeLock(done) {
    if (!navigator.locks || !navigator.locks.request) { Module.quadrelleHoldsLock = true; done(); return; }
    var settled = false;
    function settle(held) {
      if (settled) return;
      settled = true;
      Module.quadrelleHoldsLock = held;
      done();
    }
    var options = {};
    if (typeof AbortController === 'function') {
      var abort = new AbortController();
      options.signal = abort.signal;
      setTimeout(function () { abort.abort(); }, LOCK_WAIT_MS);
    } else {
      options.ifAvailable = true;
    }
    navigator.locks.request(LOCK, options, function (lock) {
      settle(!!lock);
      if (lock) return new Promise(function () {});  // held while the page lives
    }).catch(function (e) {
      // Aborted: another tab holds it. Any other failure: play as the only tab.
      settle(!(e && e.name === 'AbortError'));
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    // The game reads the data folder only once it is back from IndexedDB.
    addRunDependency('quadrelle-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('quadrelle: could not read the saved data from IndexedDB: ' + err);
      removeRunDependency('quadrelle-data');
    });
    addRunDependency('quadrelle-lock');
    takeLock(function () { removeRunDependency('quadrelle-lock'); });
  });

  // Hidden or closed: whatever landed is written now (the game's own flushes
  // already ran after each commit; this catches one still in flight).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);

  // Sound starts only from a touch or a key: resume SDL's audio context on the first.
  function unlock() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state !== 'suspended') {
      ['touchend', 'pointerup', 'keydown'].forEach(function (t) { window.removeEventListener(t, unlock, true); });
    }
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (t) { window.addEventListener(t, unlock, true); });

  // The phone's back gesture or button: one history entry of our own is
  // always there to go back from, and going back is the game's back key.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (!window.history || !history.pushState) return;
    history.replaceState({ quadrelle: 'base' }, '');
    history.pushState({ quadrelle: 'game' }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ quadrelle: 'game' }, '');
      if (Module._quadrelle_web_back) Module._quadrelle_web_back();
    });
  });
})();
