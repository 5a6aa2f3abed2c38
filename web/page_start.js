// Runs in the game's module before main(): the save folder kept in the browser's
// IndexedDB, the options from the page's address, and the flushes that keep the save when the
// browser ends the page without warning (a phone kills background tabs).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game draws only what changed since the last frame where the window keeps its pixels (it
  // asks the buffer, render/backbuffer_probe); a WebGL canvas keeps them only when asked to.
  EGL.contextAttributes.preserveDrawingBuffer = true;

  // HOME/.local/share/quillmore, where the game keeps its save on any system. HOME is set here:
  // the page's environment is only filled in when main() starts.
  ENV.HOME = '/home/web_user';
  const saveDir = ENV.HOME + '/.local/share/quillmore';
  FS.mkdirTree(saveDir);
  FS.mount(IDBFS, {}, saveDir);
  addRunDependency('saved-game');
  FS.syncfs(true, function (error) {
    if (error) console.error('The saved game could not be read from the browser:', error);
    removeRunDependency('saved-game');
  });

  // One copy to IndexedDB at a time; a request while one runs is made when it ends.
  let copying = false;
  let again = false;
  function copyToBrowser() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('The saved game could not be written to the browser:', error);
      copying = false;
      if (again) {
        again = false;
        copyToBrowser();
      }
    });
  }
  Module.saveToBrowser = function () {
    // The game writes what it keeps on the way out and commits, then the files go to IndexedDB.
    if (Module.calledRun) Module._quill_page_leaving();
    copyToBrowser();
  };
  // The game writes its file only when asked (device::PlatformAsksForSaves): each second, and then
  // the folder goes to IndexedDB.
  setInterval(function () {
    if (Module.calledRun) Module._quill_page_save();
    copyToBrowser();
  }, 1000);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.saveToBrowser();
  });
  window.addEventListener('pagehide', Module.saveToBrowser);
});

// index.html?--city=2&--dev: each parameter is one argument, a value after "=" the next one.
Module.arguments = Module.arguments || [];
new URLSearchParams(window.location.search).forEach(function (value, key) {
  if (!key.startsWith('--')) return;
  Module.arguments.push(key);
  if (value !== '') Module.arguments.push(value);
});
