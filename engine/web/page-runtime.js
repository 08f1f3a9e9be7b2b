// Linked in front of the game (--pre-js). Before main() runs, the data folder
// /data is mounted on IndexedDB and filled from it; Module.blockawaySync()
// copies it back, one copy at a time (a request during a copy runs once more
// after it). The sound starts suspended until a gesture: browsers count a
// touch end, a click or a key, not the touch start SDL listens for.
// The canvas gets at most two device pixels per CSS pixel (SDL sizes it by
// devicePixelRatio): on a three-times phone screen that is 44 % of the
// pixels to fill every frame, and text and edges stay sharp.
(function () {
  var real = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
             Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (!real || !real.get) return;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(2, real.get.call(window) || 1); }
  });
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('blockaway-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('blockaway: the saved data could not be read from IndexedDB: ' + err);
    else Module.blockawaySavedAt = Date.now();  // every file now is as IndexedDB holds it
    removeRunDependency('blockaway-data');
  });
});

(function () {
  // The files of the folder go straight into IDBFS's own store in one
  // transaction, committed at once: a tab closed right after a win still
  // keeps it. (A full FS.syncfs takes several round trips, too slow for
  // that; it follows to take away what was deleted.) Only files written
  // since the last copy that IndexedDB confirmed go (the tile tables, written
  // once, are megabytes): the copy reads every file in one turn, so a file
  // older than that turn's start is in it.
  function quickSave() {
    var db = IDBFS.dbs && IDBFS.dbs['/data'];
    if (!db) return false;
    var tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return false;
    }
    var since = Module.blockawaySavedAt || 0, started = Date.now();
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    Module.blockawayLastCopied = [];  // for the page's tests
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var p = dir + '/' + name;
        var stat = FS.stat(p);
        if (FS.isDir(stat.mode)) walk(p);
        if (stat.mtime.getTime() < since) return;
        Module.blockawayLastCopied.push(p);
        IDBFS.loadLocalEntry(p, function (err, entry) {
          if (!err) IDBFS.storeRemoteEntry(store, p, entry, function () {});
        });
      });
    })('/data');
    tx.oncomplete = function () {
      // A write in the same millisecond as `started` is copied again next time.
      Module.blockawaySavedAt = Math.max(Module.blockawaySavedAt || 0, started - 1);
    };
    if (tx.commit) tx.commit();
    return true;
  }

  var running = false, again = false;
  Module.blockawaySyncs = 0;  // finished copies, for the page's tests
  Module.blockawaySync = function () {
    quickSave();
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('blockaway: the data could not be written to IndexedDB: ' + err);
      else Module.blockawaySyncs++;
      if (again) { again = false; Module.blockawaySync(); }
    });
  };
})();

(function () {
  function resume() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (!ctx || ctx.state === 'running') return;
    ctx.resume();
  }
  ['touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
  Module.blockawayAudioState = function () {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  };
})();

// The game's answers to the page's tests (app/WebProbe.h): parsed JSON.
Module.blockawayProbe = function (what, arg) {
  return JSON.parse(Module.ccall('blockaway_probe', 'string', ['string', 'string'], [what, arg || '']));
};
