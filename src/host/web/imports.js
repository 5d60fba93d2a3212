// Binds the calls of browser.h to the parts of the host, which site/game.js hands over as Module.host.
// Emscripten links this file into the module's own script.

mergeInto(LibraryManager.library, {
  browser_take_parcel: function (destination) {
    HEAPU8.set(Module.host.takeParcel(), destination);
  },
  browser_trace: function (line) {
    Module.host.trace(UTF8ToString(line));
  },

  browser_open_picture: function (path) {
    return Module.host.pictures.open(UTF8ToString(path));
  },
  browser_adopt_picture: function (bytes, size) {
    return Module.host.pictures.adopt(HEAPU8.subarray(bytes, bytes + size));
  },
  browser_measure_picture: function (ticket, picture) {
    Module.host.measurePicture(ticket, picture);
  },
  browser_release_picture: function (picture) {
    Module.host.pictures.release(picture);
  },

  browser_place: function (a, b, c, d, tx, ty, alpha) {
    Module.host.screen.place(a, b, c, d, tx, ty, alpha);
  },
  browser_draw_picture: function (picture, x, y, width, height, brightness) {
    Module.host.screen.drawPicture(Module.host.pictures.drawable(picture, brightness), x, y, width, height);
  },
  browser_fill_rect: function (x, y, width, height, rgb) {
    Module.host.screen.fillRect(x, y, width, height, rgb);
  },
  browser_draw_text: function (line, size, bold, x, y, rgb) {
    Module.host.screen.drawText(UTF8ToString(line), size, bold, x, y, rgb);
  },
  browser_clip: function (x, y, width, height) {
    Module.host.screen.clip(x, y, width, height);
  },
  browser_measure_text: function (line, size, bold) {
    return Module.host.screen.measureText(UTF8ToString(line), size, bold);
  },

  browser_play: function (ticket, location, loop, volume) {
    Module.host.play(ticket, UTF8ToString(location), Boolean(loop), volume);
  },
  browser_set_voice_volume: function (ticket, volume) {
    Module.host.speaker.setVolume(ticket, volume);
  },
  browser_stop: function (ticket) {
    Module.host.speaker.stop(ticket);
  },
  browser_set_master_volume: function (volume) {
    Module.host.speaker.setMasterVolume(volume);
  },

  browser_fetch: function (ticket, progressTicket, url, body, bodySize, contentType, maxBytes, keepalive, answerTime) {
    Module.host.fetch(ticket, progressTicket, UTF8ToString(url), {
      body: body ? HEAPU8.slice(body, body + bodySize) : null,
      contentType: UTF8ToString(contentType),
      maxBytes: maxBytes >>> 0,
      keepalive: Boolean(keepalive),
      answerTime,
    });
  },

  browser_read_bundle: function (path) {
    return Module.host.readBundle(UTF8ToString(path));
  },
  browser_read_storage: function (key) {
    return Module.host.pack(Module.host.storage.read(UTF8ToString(key)));
  },
  browser_remove_storage: function (key) {
    Module.host.storage.remove(UTF8ToString(key));
  },
  browser_write_storage: function (key, text, size) {
    Module.host.storage.write(UTF8ToString(key), UTF8ToString(text, size));
  },

  browser_is_full_screen: function () {
    return Module.host.screen.isFullScreen();
  },
  browser_set_full_screen: function (on) {
    Module.host.screen.setFullScreen(Boolean(on));
  },
  browser_screen_width: function () {
    return window.screen.width;
  },
  browser_screen_height: function () {
    return window.screen.height;
  },
  browser_open_address: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
  browser_js_call: function (json) {
    Module.host.jsCall(UTF8ToString(json));
  },
});
