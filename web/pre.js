// Runs in the page before the game starts (linked with --pre-js): the page's side of the
// platform services that a browser provides differently from a desktop.

// Arguments from the page's address: ?level=N stores N as the saved level index before start-up
// (as --level), ?report writes the run report (as --report) and shows it on the console.
Module.arguments = (function () {
  var args = [];
  var query = new URLSearchParams(window.location.search);
  if (query.has("level")) args.push("--level", query.get("level"));
  if (query.has("report")) args.push("--report", "/tmp/squad-run-report.json");
  return args;
})();

// The persistent data folder ($HOME/.local/share, where the key-value store and the save files
// live) is an IndexedDB file system: loaded before the game starts, written back after each
// write the game makes (Module.squadFlushStorage, called by the engine) and when the page hides.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/home/web_user/.local/share";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("squad-storage");
  FS.syncfs(true, function (error) {
    if (error) console.error("squad-run: the browser's storage could not be read (" + error + "); starting without saves");
    removeRunDependency("squad-storage");
  });
});

(function () {
  // Ask the browser to keep this site's storage under storage pressure (it may say no).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  var writing = false, again = false;
  Module.squadFlushStorage = function () {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error("squad-run: saving to the browser's storage failed: " + error);
      if (again) { again = false; Module.squadFlushStorage(); }
    });
  };
  window.addEventListener("pagehide", function () { Module.squadFlushStorage(); });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.squadFlushStorage();
  });
})();

// Browsers keep audio suspended until the user touches the page: the first touch, click or key
// resumes the game's audio output.
(function () {
  var kinds = ["pointerdown", "touchend", "mousedown", "keydown"];
  function resume() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (audio.state === "suspended") audio.resume();
    kinds.forEach(function (kind) { document.removeEventListener(kind, resume, true); });
  }
  kinds.forEach(function (kind) { document.addEventListener(kind, resume, true); });
})();

// The first drawn frame, for measuring the time to it (web/test): the time since navigation.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  requestAnimationFrame(function () {
    requestAnimationFrame(function () {
      Module.squadFirstFrameMs = performance.now();
      console.log("squad-run: first frame after " + Math.round(Module.squadFirstFrameMs) + " ms");
    });
  });
});
