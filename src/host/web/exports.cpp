// The functions by which site/game.js works the game. The script never calls one from inside another.

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/json.h"
#include "host/web/browser.h"
#include "host/web/web_game.h"
#include "screens/game.h"

using namespace vantrel;

namespace {

AppOptions read_options(const Json& json) {
    AppOptions options{.mobile = json.at("mobile").get<bool>(), .embedded_content = false};
    if (json.contains("config")) options.config_override = json_text(json["config"]);
    json.at("params").get_to(options.page_params);
    return options;
}

}  // namespace

extern "C" {

/// Takes the options as a parcel of JSON. Null when the game cannot start; the last line of the trace says why.
EMSCRIPTEN_KEEPALIVE WebGame* vantrel_start(double parcel_size, std::uint32_t random_seed) {
    try {
        return new WebGame(read_options(parse_json(take_parcel(parcel_size))), random_seed);
    } catch (const std::exception& error) {
        browser_trace(error.what());
        return nullptr;
    }
}

/// An orderly exit, which keeps a local player's changes that were waiting for the next save. The game is gone
/// afterwards.
EMSCRIPTEN_KEEPALIVE void vantrel_stop(WebGame* game) {
    delete game;
}

EMSCRIPTEN_KEEPALIVE void vantrel_advance(WebGame* game, double milliseconds) {
    game->runtime.advance_to(Duration(static_cast<Duration::rep>(milliseconds)));
}

/// In milliseconds on the run's clock; -1 while only input can cause any work.
EMSCRIPTEN_KEEPALIVE double vantrel_next_due(WebGame* game) {
    return static_cast<double>(game->runtime.next_due().value_or(Duration(-1)).count());
}

EMSCRIPTEN_KEEPALIVE bool vantrel_needs_drawing(WebGame* game) {
    return game->runtime.stage.needs_drawing();
}

EMSCRIPTEN_KEEPALIVE void vantrel_invalidate(WebGame* game) {
    game->runtime.stage.invalidate();
}

EMSCRIPTEN_KEEPALIVE void vantrel_draw(WebGame* game) {
    game->runtime.stage.draw(game->graphics);
}

EMSCRIPTEN_KEEPALIVE bool vantrel_hand_cursor(WebGame* game) {
    return game->runtime.stage.hand_cursor();
}

EMSCRIPTEN_KEEPALIVE bool vantrel_past_start_screen(WebGame* game) {
    const Game* screens = game->app.game();
    return screens && screens->view()->parent();
}

EMSCRIPTEN_KEEPALIVE void vantrel_answer(WebGame* game, int ticket, double first, double second) {
    game->tickets.answer(ticket, first, second);
}

EMSCRIPTEN_KEEPALIVE void vantrel_download(WebGame* game, std::size_t loaded, std::size_t total) {
    game->runtime.download = {loaded, total};
}

EMSCRIPTEN_KEEPALIVE void vantrel_pointer_move(WebGame* game, double x, double y) {
    game->runtime.stage.pointer_move({x, y});
}

EMSCRIPTEN_KEEPALIVE void vantrel_pointer_down(WebGame* game, double x, double y) {
    game->runtime.stage.pointer_down({x, y});
}

EMSCRIPTEN_KEEPALIVE void vantrel_pointer_up(WebGame* game, double x, double y) {
    game->runtime.stage.pointer_up({x, y});
}

EMSCRIPTEN_KEEPALIVE void vantrel_pointer_cancel(WebGame* game) {
    game->runtime.stage.pointer_cancel();
}

EMSCRIPTEN_KEEPALIVE void vantrel_pointer_leave(WebGame* game) {
    game->runtime.stage.pointer_leave();
}

EMSCRIPTEN_KEEPALIVE void vantrel_pinch(WebGame* game, double factor) {
    game->runtime.stage.pinch.emit(factor, factor);
}

EMSCRIPTEN_KEEPALIVE void vantrel_focus(WebGame* game, bool focused) {
    game->runtime.focus_changed.emit(focused);
}

EMSCRIPTEN_KEEPALIVE void vantrel_covered(WebGame* game, bool covered) {
    game->runtime.covered.emit(covered);
}

EMSCRIPTEN_KEEPALIVE void vantrel_full_screen(WebGame* game, bool on) {
    game->runtime.full_screen_changed.emit(on);
}

EMSCRIPTEN_KEEPALIVE void vantrel_back_key(WebGame* game) {
    game->runtime.back_key.emit();
}

/// Begins the exit of a game that another tab takes over, and returns how many milliseconds it may take. The page
/// goes on running the game, without input, until `left` or until that time is over; then `farewell` tells whether
/// nothing was lost: 0, or 1 when the game server could not be reached, 2 when it did not answer in time and 3
/// when it did not take the change.
EMSCRIPTEN_KEEPALIVE double vantrel_leave(WebGame* game) {
    game->app.hand_over();
    return static_cast<double>(App::hand_over_time.count());
}

EMSCRIPTEN_KEEPALIVE bool vantrel_left(WebGame* game) {
    return game->app.left();
}

EMSCRIPTEN_KEEPALIVE int vantrel_farewell(WebGame* game) {
    return static_cast<int>(game->app.farewell());
}

/// The page is being left, and may not come back.
EMSCRIPTEN_KEEPALIVE void vantrel_leave_page(WebGame* game) {
    game->app.leave_page();
}

EMSCRIPTEN_KEEPALIVE void vantrel_flash_call(WebGame* game, double parcel_size) {
    game->runtime.flash_call.emit(take_parcel(parcel_size));
}
}
