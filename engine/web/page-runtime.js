// Linked in front of the game (--pre-js). Before main() runs, the data folder
// /data is mounted on IndexedDB and filled from it; Module.blockawaySync()
// copies it back, one copy at a time (a request during a copy runs once more
// after it). The sound starts suspended until a gesture: browsers count a
// touch end, a click or a key, not the touch start SDL listens for.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('blockaway-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('blockaway: the saved data could not be read from IndexedDB: ' + err);
    removeRunDependency('blockaway-data');
  });
});

(function () {
  var running = false, again = false;
  Module.blockawaySyncs = 0;  // finished copies, for the page's tests
  Module.blockawaySync = function () {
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
