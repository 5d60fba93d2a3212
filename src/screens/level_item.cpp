/*
 * Draws one level's tile and works out whether its requirements keep it blocked. The tile holds
 * its own copy of the level's record in info_; update() replaces it, and check_requirements() then
 * derives the blocked flag and the warning labels from the player's stars, achievements and
 * purchases. The outcome is copied back to the player's record if the level has one.
 */
#include "screens/level_item.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr double upper_label_y = -46;

}  // namespace

LevelItem::LevelItem(GameData& shared, int level_id)
    : Widget(shared, "LevelItem"),
      level_id_(level_id),
      dark_overlay_(child("dark_overlay")),
      warning_holder_(child("warning_holder")) {
    view()->set_name("level_" + std::to_string(level_id));
    view()->set_input(Input::whole);
    view()->set_hand_cursor(true);
    view()->on(scope, Pointer::up, [this] { send(MOUSE_UP, {level_id_}); });
}

void LevelItem::load_icon(Action on_complete) {
    // The flag is set on request, not on arrival, so the icon is asked for once. A later call
    // returns without ever running its on_complete.
    if (std::exchange(icon_loaded_, true)) return;
    const auto show_icon = [this, on_complete = std::move(on_complete)](const ClipPtr& icon) {
        const ClipPtr holder = child("logo_holder");
        holder->remove_children();
        // Centres the icon on the holder's origin: one of 80 by 60 goes to (-40, -30).
        icon->set_position({-icon->width() / 2, -icon->height() / 2});
        holder->add(icon)->set_name("icon");
        if (on_complete) on_complete();
    };
    utils().load_level_icon(level_id_, scope.callback<ClipPtr>(show_icon));
}

void LevelItem::update(PassedLevel info) {
    info_ = std::move(info);
    const ClipPtr stars = child("stars");
    stars->set_visible(info_.stars > 0);
    stars->show_frame(info_.stars);
    field("score_txt")->set_text(std::to_string(info_.score));
    child("lock")->set_visible(locked());
    check_requirements();
}

// Lifts the block without looking at the requirements. Later checks keep the tile open only if
// bought_open() finds the level among the player's unlocked ones.
void LevelItem::unlock_level() {
    warning_holder_->remove_children();
    info_.blocked = false;
    store_flags();
}

void LevelItem::update_language() {
    // The labels are rebuilt from scratch, which writes their texts anew.
    check_requirements();
}

void LevelItem::achievement_shown() {
    if (info_.blocked.value_or(false)) check_requirements();
}

bool LevelItem::bought_open() const {
    const auto& unlocked = user_data().unlocked_levels;
    if (!unlocked) return false;
    const auto location = unlocked->find(game_data.location_id);
    return location != unlocked->end() && location->second.contains(std::to_string(level_id_));
}

int LevelItem::collected_stars() const {
    int stars = 0;
    for (const PassedLevel& level : user_data().levels_passed[game_data.location_id]) add_to(stars, level.stars);
    return stars;
}

void LevelItem::check_requirements() {
    // Cleared first, so that repeated checks do not pile up labels. A locked tile then stops here,
    // with no warnings and its flags untouched.
    warning_holder_->remove_children();
    if (locked()) return;

    // Only the flag is reset; block_id may still name an earlier block, so it means something only
    // while blocked is true.
    info_.blocked = false;
    // The table may have been read again since the tiles were built, and be shorter now.
    const std::vector<LevelRecord>& levels = game_data.location_levels();
    if (level_id_ < std::ssize(levels) && !bought_open()) {
        const LevelRecord& level = levels[level_id_];
        if (const int stars = collected_stars(); stars < level.required_stars)
            block("stars", "1", level.required_stars, stars);
        // Both requirements can fail together. With 24 of 30 stars and 3 of 5 achievements the
        // tile gets two labels, and block_id ends as "achievements" because this check runs last.
        if (const int earned = utils().get_user_achievements(); earned < level.required_achievements)
            block("achievements", "2", level.required_achievements, earned);
    }
    if (const auto& labels = warning_holder_->children(); labels.size() > 1) {
        // A single label stays where the library puts it. Of two, the first goes to -46 and the
        // second right below: at a height of 40, to -6.
        labels.front()->set_y(upper_label_y);
        labels.back()->set_y(upper_label_y + labels.back()->height());
    }
    store_flags();
}

void LevelItem::block(const char* block_id, const char* phrase_id, int needed, int held) {
    info_.blocked = true;
    info_.block_id = block_id;

    const ClipPtr label = warning_holder_->add(library().make("WarningItem"));
    label->show_frame(block_id);
    const auto write = [&](const char* field_name, const char* phrase, double value) {
        utils().update_text(label->field(field_name), {"game_map", "warning_item", phrase, {value}});
    };
    write("requirement_txt", phrase_id, needed);
    write("currently_txt", "3", held);
}

/// The record of a passed level keeps the flags that its tile shows.
void LevelItem::store_flags() {
    // Records exist only for passed levels: with 3 passed, ids 0 to 2 have one, and id 3 would
    // index past the end.
    if (level_id_ >= game_data.passed_count()) return;
    PassedLevel& stored = user_data().levels_passed[game_data.location_id][level_id_];
    stored.locked = info_.locked;
    stored.blocked = info_.blocked;
    stored.block_id = info_.block_id;
}

}  // namespace vantrel
