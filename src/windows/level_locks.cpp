/*
 * Offers to open a locked level for coins. The achievements variant runs the same setup and adds a
 * button that leads to the list. A purchase that succeeds closes the window and announces the coin
 * change and the unlocked level; one that fails leads to the coin shop with that level's id.
 */
#include "windows/level_locks.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr const char* unlock_bonus = "unlock_level";

}  // namespace

void NoStars::init(const WindowParams& params) {
    show_title_and_info();
    wire_close_button();

    const BonusPack* pack = game_data.bonus_pack(unlock_bonus, 0);
    child("button_unlock")->set_visible(pack != nullptr);
    // Without a pack the button stays hidden and gets neither price nor handler.
    if (!pack) return;
    show_number("button_unlock.price_txt", pack->price);
    wire_frame_button("button_unlock", "3", [this, level_id = params.level_id.value_or(0)] { unlock(level_id); });
}

void NoStars::unlock(int level_id) {
    utils().buy_bonus_pack({.bonus_id = unlock_bonus, .level_id = level_id}, [&](const Result& result) {
        if (!result.success) return open_coin_shop(level_id);
        close();
        send(COINS_COUNT, {result.delta_coins});
        send(UNLOCK_LEVEL, {level_id});
        play_sound("level_unlock");
    });
}

void NoAchievements::init(const WindowParams& params) {
    NoStars::init(params);
    wire_frame_button("button_view", "4", [this] {
        close();
        open_window({.window_id = "user_achievements"});
    });
}

}  // namespace vantrel
