// Linked into the node build ahead of the program (--pre-js): the program sees the real
// environment (HOME, XDG_DATA_HOME...), not the made-up one a page gets.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  ["USER", "LOGNAME", "PATH", "PWD", "HOME", "LANG", "_"].forEach(function (name) {
    ENV[name] = undefined;
  });
  Object.assign(ENV, process.env);
});
