/*
 * Wires the browser services into the runtime and builds the app on top. Members are constructed
 * in the order of their declaration, so the services must stay declared ahead of `runtime`, and
 * `runtime` ahead of `app`.
 */
#include "host/web/web_game.h"

#include "host/web/browser.h"

namespace vantrel {

WebGame::WebGame(const AppOptions& options, std::uint32_t random_seed)
    : runtime({
          .pictures = graphics,
          .typesetter = graphics,
          .speaker = speaker,
          .http = files,
          .bundle = files,
          .store = store,
          .display = window,
          .page = window,
          .clock = window,
          .trace = [](std::string_view line) { browser_trace(std::string(line).c_str()); },
          .random_seed = random_seed,
      }),
      app(runtime, options) {}

}  // namespace vantrel
