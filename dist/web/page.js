// The page around the game: the loading bar, the first click or key that starts it (and
// lets the browser play its sound), full screen, errors, the end of a game, and a hidden tab
// halting play as a window that lost the focus does on the desktop.
'use strict';
(function () {
  const byId = (id) => document.getElementById(id);
  const canvas = byId('canvas');
  const panels = ['loading', 'start', 'over', 'error'];
  let started = false;
  let ended = false;

  function show(panel) {
    for (const id of panels)
      byId(id).hidden = id !== panel;
  }

  function showError(text) {
    byId('error-text').textContent = text;
    show('error');
  }

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The loader reports "Downloading data... (done/total)" as the data arrives.
    setStatus: (text) => {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts)
        byId('progress').style.width = (100 * parts[1] / parts[2]).toFixed(1) + '%';
      if (text)
        byId('status').textContent = text.replace(/\s*\(.*\)$/, '') || 'Loading the game…';
    },
    onRuntimeInitialized: () => {
      byId('progress').style.width = '100%';
      show('start');
      byId('start').focus();
    },
    showError: showError,
    onExit: (status) => {
      if (ended)
        return;
      ended = true;
      if (status === 0)
        show('over');
      else if (byId('error').hidden)
        showError('The game stopped with exit status ' + status + '.');
    },
    onAbort: (what) => showError('The game stopped: ' + what),
  };

  function begin() {
    if (started || byId('start').hidden)
      return;
    started = true;
    show(null);
    canvas.focus();
    window.Module.callMain([]);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement)
      document.exitFullscreen();
    else
      byId('stage').requestFullscreen().catch(() => {});
  }

  // Keys that would scroll or leave the page belong to the game once it runs.
  const gameKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'Tab',
    'PageUp', 'PageDown', 'Home', 'End', 'Backspace']);
  window.addEventListener('keydown', (event) => {
    if (!started && !byId('start').hidden) {
      event.preventDefault();
      begin();
      return;
    }
    if (started && gameKeys.has(event.key))
      event.preventDefault();
    if (event.code === 'KeyF' && !event.ctrlKey && !event.altKey && !event.metaKey)
      toggleFullscreen();
  }, true);
  byId('start').addEventListener('click', begin);
  byId('fullscreen').addEventListener('click', () => {
    toggleFullscreen();
    canvas.focus();
  });
  // An error outside the game (its data not found, say) ends the wait with its message.
  window.addEventListener('error', (event) => {
    if (!ended)
      showError('The game could not run: ' + (event.message || event.error));
  });
  byId('again').addEventListener('click', () => location.reload());
  byId('retry').addEventListener('click', () => location.reload());
  // A hidden tab halts the fight as a lost focus does: the game hears it as the window's blur.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && started)
      window.dispatchEvent(new FocusEvent('blur'));
  });
})();
