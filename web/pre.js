// Runs inside the game's module before main: the assets' folder, the save folder on the browser's
// storage (IndexedDB), read back before the game starts, and the syncing of it after each durable
// step of the save (engine::host::PersistFiles).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.RUMPUS_ASSETS = '/assets';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('rumpus-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('rumpus: the save could not be read from the browser storage: ' + err);
    removeRunDependency('rumpus-save');
  });
});

(function () {
  var syncing = false;
  var again = false;
  // One sync at a time; one asked for meanwhile runs after it (and covers every write before it).
  Module.rumpusSync = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('rumpus: the save could not be written to the browser storage: ' + err);
      if (again) {
        again = false;
        Module.rumpusSync();
      }
    });
  };
  // True when every write so far has reached the browser's storage.
  Module.rumpusSynced = function () {
    return !syncing && !again;
  };
})();
