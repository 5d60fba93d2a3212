// Linked into the tests' module: probe(query) answers as probe.cpp does, and with null before the game has started.

window.probe = function (query) {
  const game = Module.host;
  if (!game || !game.handle) return null;
  return JSON.parse(UTF8ToString(Module._vantrel_probe(game.handle, game.pack(query))));
};
window.frameIsComplete = function () {
  return !Module._vantrel_needs_drawing(Module.host.handle) && Module.host.screen.complete;
};
