// Starts the app once the fonts are there (text is laid out with them): the data folder
// in the page's file system, the service's addresses from pimapp-config.js.
"use strict";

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
