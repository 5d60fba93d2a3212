/*
 * Gives each find a random chance of a coin, which hops aside, waits for its timeout and fades
 * away unless a click catches it first. A catch ends the coin's animations and passes it on with
 * REMOVE_LEVEL_COIN, still attached to its holder.
 */
#include "scene/level_coins.h"

namespace vantrel {
namespace {

constexpr Duration hop_time = 250ms;
constexpr double hop_length = 60;
constexpr double hop_height = 40;
constexpr Duration fade_time = 1s;

}  // namespace

void LevelCoins::try_coin(Point pt) {
    if (!random().one_in(game_data.level_coins.frequency)) return;
    const ClipPtr coin = view()->add(library().make("LevelCoin"));
    coin->set_name("level_coin");
    coin->set_position(view()->from_stage(pt));
    coin->set_hand_cursor(true);
    hop(coin);
    play_sound("appear_coin");

    scope.animate_steps(coin, {{.time = Duration(game_data.level_coins.timeout)},
                               {.time = fade_time, .alpha = 0, .on_complete = [coin] { coin->remove_from_parent(); }}});
    // Only the coin itself calls its listener, so it is alive whenever this runs.
    coin->on(scope, Pointer::click, [this, caught = coin.get()] { catch_coin(caught->shared_from_this()); });
}

void LevelCoins::hop(const ClipPtr& coin) {
    const ClipPtr glow = coin->child("glow");
    glow->set_visible(false);
    const Point start = coin->position();
    // The hop stops at the picture's right edge: with a picture 1000 wide and a coin 40 wide, a
    // start at 970 ends at 980, not at 1030.
    const Point end{std::min(start.x + hop_length, game_data.dim.imageW - coin->width() / 2), start.y};
    scope.animate(coin, {.time = hop_time,
                         .to = end,
                         .through = {midpoint(start, end) - Point{0, hop_height}},
                         .on_complete = [glow] { glow->set_visible(true); }});
}

void LevelCoins::catch_coin(const ClipPtr& coin) {
    // Otherwise the pending fade would go on and remove a coin that now belongs to the listener.
    coin->stop_animations();
    coin->set_alpha(1);
    coin->set_input(Input::none);
    send(REMOVE_LEVEL_COIN, {coin, coin->to_stage()});
    play_sound("find_coin");
}

}  // namespace vantrel
