// The page around the game: loading status, the 4:3 picture scaled to the window in a letterbox, the
// fullscreen button, sound unlocked by the first gesture, and a fresh start at the title when the game
// ends.
(function () {
  var screen = document.getElementById('screen');
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var fullscreen = document.getElementById('fullscreen');

  // The largest 4:3 area that fits; the game's 640 x 480 pixels are scaled by the browser, nearest.
  function fit() {
    var width = screen.clientWidth;
    var height = screen.clientHeight;
    if (width * 3 > height * 4)
      width = Math.floor(height * 4 / 3);
    else
      height = Math.floor(width * 3 / 4);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  fullscreen.addEventListener('click', function () {
    if (document.fullscreenElement)
      document.exitFullscreen();
    else if (screen.requestFullscreen)
      screen.requestFullscreen();
    canvas.focus();
  });

  // Browsers start a page's audio suspended until the player does something; every gesture tries until it
  // runs (the game may open its sound after the first one).
  function unlockAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running')
      sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockAudio, true);
  });

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // The game's message boxes are the browser's alerts. A game that ends after one (missing or damaged
  // data) is not started again by itself: it would only meet the same problem, box after box.
  var problem = false;
  var showAlert = window.alert.bind(window);
  window.alert = function (text) {
    problem = true;
    showAlert(text);
  };

  window.Module = {
    canvas: canvas,
    setStatus: function (text) {
      status.textContent = text;
      status.hidden = !text;
    },
    onRuntimeInitialized: function () {
      Module.setStatus('');
      fit();
    },
    // QUIT, then YES: the game has saved what it keeps; it starts again from its title.
    onGameEnded: function () {
      if (problem)
        Module.setStatus('Tandoval has ended. Reload the page to start it again.');
      else
        location.reload();
    },
    onGameFailedToStart: function () {
      Module.setStatus('Tandoval could not start in this browser; the console says why.');
    },
    onAbort: function (what) {
      Module.setStatus('The game stopped: ' + what);
    },
  };
  Module.setStatus('Loading...');
})();
