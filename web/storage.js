// The game's user folder (profiles, saved games, high scores) lives in the browser's IndexedDB through
// IDBFS: read before the game starts, and written back as soon as a frame that changed it is over, when
// every save in it has replaced its file as a whole. This runs inside the module, beside FS and IDBFS.
(function () {
  // Where the game looks for its user folder: $HOME/.local/share/tandoval, with emscripten's HOME.
  var USER_FOLDER = '/home/web_user/.local/share/tandoval';
  var scheduled = false;
  var writing = false;
  var again = false;
  var whenWritten = [];

  function writeBack() {
    scheduled = false;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error)
        console.error('tandoval: the saved games could not be written to the browser storage: ' + error);
      if (again) {
        again = false;
        writeBack();
        return;
      }
      // A change told of while this write was on its way has a write-back of its own coming; whoever
      // waits, waits for that one too.
      if (scheduled)
        return;
      var waiting = whenWritten;
      whenWritten = [];
      waiting.forEach(function (done) { done(!error); });
    });
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdirTree(USER_FOLDER);
    FS.mount(IDBFS, {}, USER_FOLDER);
    addRunDependency('tandoval-user-folder');
    FS.syncfs(true, function (error) {
      // Without the browser's storage the game still plays; it only forgets on reload.
      if (error)
        console.error('tandoval: the saved games could not be read from the browser storage: ' + error);
      removeRunDependency('tandoval-user-folder');
    });
  });

  // The game is about to change the user folder; the write-back waits for the end of the frame.
  Module.tandovalUserFilesChanged = function () {
    if (scheduled)
      return;
    scheduled = true;
    setTimeout(writeBack, 0);
  };

  // Calls done(ok) once everything changed so far is in the browser's storage.
  Module.tandovalWhenWritten = function (done) {
    whenWritten.push(done);
    if (!scheduled && !writing) {
      scheduled = true;
      setTimeout(writeBack, 0);
    }
  };

  // The game has ended (its QUIT): its last saves go to the storage, then the page decides what follows.
  Module.tandovalGameEnded = function (exitCode) {
    Module.tandovalWhenWritten(function () {
      if (Module.onGameEnded)
        Module.onGameEnded(exitCode);
    });
  };
})();
