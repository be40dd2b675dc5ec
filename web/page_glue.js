// Linked into karnolith.js ahead of the program (--pre-js): the trace device. The program
// writes its trace lines (--trace /dev/karnolith-trace) to it; each whole line goes to the page.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  var line = [];
  FS.createDevice("/dev", "karnolith-trace", null, function (byte) {
    if (byte === 10) {
      Module["page"].traceLine(String.fromCharCode.apply(null, line));
      line = [];
    } else {
      line.push(byte);
    }
  });
});
