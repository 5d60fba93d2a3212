#pragma once

#include "app/app.h"
#include "host/web/services.h"

namespace vantrel {

/// The game on the browser's services. The page's script holds it for the life of the page, and works it through
/// the functions of exports.cpp.
struct WebGame {
    /// Throws std::runtime_error for a broken clip library or a bad override.
    WebGame(const AppOptions& options, std::uint32_t random_seed);

    Tickets tickets;
    WebGraphics graphics{tickets};
    WebSpeaker speaker{tickets};
    WebFiles files{tickets};
    WebStore store;
    WebWindow window;
    Runtime runtime;
    App app;
};

}  // namespace vantrel
