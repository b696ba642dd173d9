// Run inside the game's module before main: the sounds composed by the
// page's workers are laid in the game folder, the best score comes back from
// the browser's storage, sound waits for the player's first key or click, and
// the game can ask for its best score to be stored.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.createPath('/', 'game/sound', true, true);
  addRunDependency('sounds');
  Module.sounds.then(function (files) {
    files.forEach(function (f) {
      FS.writeFile('/game/sound/' + f.name, f.bytes);
    });
    removeRunDependency('sounds');
  }, function (e) {
    abort('the sounds cannot be composed (' + e.message + ')');
  });
});
// A run named in the page's address is laid where the game looks for it
// before the game starts; one that cannot be had stops the page, which has
// already said why.
Module.preRun.push(function () {
  if (!Module.watchedRun) return;
  addRunDependency('watched-run');
  Module.watchedRun.then(function (text) {
    FS.mkdir('/watch');
    FS.writeFile('/watch/run.txt', text);
    removeRunDependency('watched-run');
  }, function (e) {
    abort(e.message);
  });
});
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-score');
  FS.syncfs(true, function (err) {
    if (err) console.warn('KOBLE PIPSA: the saved best score cannot be read', err);
    removeRunDependency('saved-score');
  });
});

// The game's sounds are 22050 Hz mono; a sound device of the same rate plays
// them as they are. Browsers start it on the first key or click.
(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  var context;
  try {
    context = new Context({sampleRate: 22050});
  } catch (e) {
    context = new Context();
  }
  Module.SDL2 = {audioContext: context};
  var start = function () {
    if (context.state === 'suspended') context.resume();
  };
  ['keydown', 'mousedown', 'pointerdown', 'touchend'].forEach(function (name) {
    window.addEventListener(name, start, true);
  });
  // A hidden page is silent, as the window's game is when it loses focus.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden || Module.watchOver) context.suspend();
    else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) context.resume();
  });
})();

// Called by the game after it has written its best score. One store at a
// time; a write during a store is stored next.
Module.savesStored = 0;
(function () {
  var storing = false, again = false;
  Module.keepSave = function () {
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.warn('KOBLE PIPSA: the best score cannot be stored', err);
      else Module.savesStored++;
      if (again) {
        again = false;
        Module.keepSave();
      }
    });
  };
})();
