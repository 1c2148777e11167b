// Runs inside the game's module before main(). The per-user folder (SDL's, where the save
// file lives) is kept in the page's IndexedDB: read back before the game starts, and copied
// there after each save (Module.persistFiles, called by the game's save code).
var gridfleetSaveFolder = '/libsdl/gridfleet';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdirTree(gridfleetSaveFolder);
  FS.mount(IDBFS, {}, gridfleetSaveFolder);
  addRunDependency('gridfleet-saves');
  FS.syncfs(true, function (err) {
    // Without the browser's storage the game still plays; its progress lasts until a reload.
    if (err) console.error('Gridfleet: the saved game could not be read from the browser: ' + err);
    removeRunDependency('gridfleet-saves');
  });
});

// One copy at a time: a save made while one is running is copied right after it.
Module['fileStore'] = { busy: false, again: false, copies: 0, failures: 0 };
Module['persistFiles'] = function () {
  var store = Module['fileStore'];
  if (store.busy) {
    store.again = true;
    return;
  }
  store.busy = true;
  FS.syncfs(false, function (err) {
    store.busy = false;
    if (err) {
      store.failures++;
      console.error('Gridfleet: the game could not be saved in the browser: ' + err);
    } else {
      store.copies++;
    }
    if (store.again) {
      store.again = false;
      Module['persistFiles']();
    }
  });
};

// Browsers start sound only from a user's gesture, and a touch counts only when the finger
// lifts (touchend), not when it lands: resume SDL's audio on the first such gesture, and on
// later ones until it plays.
(function () {
  var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function resume() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      gestures.forEach(function (g) { document.removeEventListener(g, resume, true); });
    } else if (context.state === 'suspended') {
      context.resume();
    }
  }
  if (typeof document !== 'undefined') {
    gestures.forEach(function (g) { document.addEventListener(g, resume, true); });
  }
})();
