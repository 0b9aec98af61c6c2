// Starts the app once the fonts are there (text is laid out with them) and the data
// folder is back from the browser's storage (IndexedDB), with the service's addresses
// from pimapp-config.js.
"use strict";

// The data folder lives in the tab's memory and is stored whole into IndexedDB after
// every file replaced or deleted there (the app replaces files whole by renaming), and
// when the tab is hidden. `PimWeb.stored` counts the stores that ended well.
const PimData = {
  busy: false,
  again: false,
  store() {
    if (PimData.busy) {
      PimData.again = true;
      return;
    }
    PimData.busy = true;
    FS.syncfs(false, (error) => {
      PimData.busy = false;
      if (error) console.warn(`The data folder couldn't be stored in the browser: ${error}`);
      else PimWeb.stored += 1;
      if (PimData.again) {
        PimData.again = false;
        PimData.store();
      }
    });
  },
  watch() {
    const inData = (path) => String(path).startsWith("/data/");
    for (const name of ["rename", "unlink"]) {
      const original = FS[name];
      FS[name] = (...paths) => {
        const result = original(...paths);
        if (paths.some(inData)) setTimeout(PimData.store, 0);
        return result;
      };
    }
    document.addEventListener("visibilitychange", () => document.hidden && PimData.store());
  },
};

var Module = {
  noInitialRun: true,
  preRun: [() => {
    const config = window.PimAppConfig || {};
    for (const [name, value] of Object.entries(config.environment || {})) ENV[name] = String(value);
    // A script to play (tests, demonstrations), as the desktop's --script.
    if (config.script) {
      FS.writeFile("/script.txt", config.script);
      ENV.PIMAPP_SCRIPT = "/script.txt";
    }
    ENV.PIMAPP_DATA_DIR = "/data";
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("data folder");
    FS.syncfs(true, (error) => {
      if (error) console.warn(`The data folder couldn't be read from the browser: ${error}`);
      PimData.watch();
      removeRunDependency("data folder");
    });
  }],
  onRuntimeInitialized() {
    PimWeb.attach(Module);
    Promise.all([document.fonts.load("24px PimSans"), document.fonts.load("bold 24px PimSans")])
      .catch(() => {})
      .then(() => Module.callMain([]));
  },
  print: (line) => console.log(line),
  printErr: (line) => console.log(line),
};
