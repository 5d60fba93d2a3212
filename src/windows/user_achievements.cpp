/*
 * Shows achievement badges on three pages, with one tip shared by all of them. The badges are
 * built once, from page layouts, and turning a page just swaps which of them sit in the holder. A
 * badge does not draw its tip but sends events; the window answers by placing the tip at that
 * badge, filling in its texts and then shifting it to fit inside the album. The authored poses of
 * the tip's parts are kept as the starting point for each such shift.
 */
#include "windows/user_achievements.h"

namespace vantrel {
namespace {

constexpr int earned_frame = 1;
constexpr int unearned_frame = 2;
constexpr Duration tip_delay = 750ms;
/// How far a tip keeps from the edges of the album's cover, beyond which its frame and the map lie.
constexpr double album_side = 40;
constexpr double album_top = 64;

std::string page_button(std::size_t page) {
    return "button_page" + std::to_string(page + 1);
}

}  // namespace

// Resting on the badge asks for the tip after 750 ms, while a click asks at once. Each handler
// first cancels the pending delay, so a tip is not requested after the pointer has left or twice
// for one visit. The progress reads like 3/10 and is hidden once earned.
AchievementIcon::AchievementIcon(GameData& shared, ClipPtr placed, const AchievementRecord& record, bool earned)
    : Widget(shared, std::move(placed)) {
    view()->show_frame(earned ? earned_frame : unearned_frame);
    const TextFieldPtr progress = field("amount_txt");
    progress->set_visible(!earned);
    progress->set_text(std::to_string(user_data().achievement_count(record.kind)) + '/' +
                       std::to_string(record.amount));

    view()->set_input(Input::whole);
    view()->on(scope, Pointer::over, [this] {
        tip_delay_.cancel();
        tip_delay_ = scope.delay(tip_delay, [this] { send(SHOW_HINT); });
    });
    view()->on(scope, Pointer::out, [this] {
        tip_delay_.cancel();
        // A finger leaves as soon as it has tapped, before the tip could be read.
        if (runtime().stage.pointer_present()) send(HIDE_HINT);
    });
    view()->on(scope, Pointer::click, [this] {
        tip_delay_.cancel();
        send(SHOW_HINT);
    });
}

void UserAchievements::init(const WindowParams& /*params*/) {
    show_phrase("title_txt", "1");
    wire_plain_button(
        "button_close", [this] { close(); }, Hover::silent);
    for (std::size_t page = 0; page < pages_.size(); ++page)
        wire_switch(
            page_button(page), [this, page] { show_page(page); }, Hover::silent);

    child("holder")->set_position(child("achievements_holder")->position());
    tip_ = library().make("AchievementInfo");
    // The poses must be recorded before the first tip is shown, because `keep_tip_inside` moves
    // these parts.
    for (const char* part : {"box", "title_txt", "description_txt"})
        tip_box_.emplace_back(tip_->child(part), tip_->child(part)->pose());
    tip_pointer_ = tip_->child("pointer")->pose();
    // The tip that a tap has left standing goes with the next touch.
    view()->on(scope, Pointer::over, [this] { tip_->remove_from_parent(); });
    build_icons();
    show_page(0);
}

// Numbering runs on across the pages: if the first layout ends at `achievement12`, the second is
// searched from `achievement13`. A gap in a layout's numbers ends that page, and the next page
// resumes at the missing number.
void UserAchievements::build_icons() {
    int number = 1;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        const ClipPtr layout = library().make("AchievementsPage" + std::to_string(page + 1));
        while (const ClipPtr placed = layout->find("achievement" + std::to_string(number))) {
            const std::string id = std::to_string(number++);
            const auto found = game_data.achievements.find(id);
            // A badge without a record is left out of the pages. The number has already advanced,
            // so the loop goes on to the next one.
            if (found == game_data.achievements.end()) continue;

            const AchievementRecord& record = found->second;
            const bool earned = user_data().achievements.shown.contains(id);
            AchievementIcon& icon = pages_[page].emplace_back(game_data, placed, record, earned);
            // The record is held by reference, so the achievement table must keep its entries
            // while the window lives.
            listen(icon, AchievementIcon::SHOW_HINT, [this, placed, &record] { show_tip(placed, record); });
            listen(icon, AchievementIcon::HIDE_HINT, [this] { tip_->remove_from_parent(); });
        }
    }
}

void UserAchievements::show_page(std::size_t page) {
    for (std::size_t other = 0; other < pages_.size(); ++other) show_switch(page_button(other), other == page);
    const ClipPtr holder = child("holder");
    holder->remove_children();
    for (const AchievementIcon& icon : pages_[page]) holder->add(icon.view());
}

void UserAchievements::show_tip(const ClipPtr& icon, const AchievementRecord& record) {
    const std::string language = game_data.table_language();
    const ClipPtr layer = child("hint_holder");
    // The tip has to be attached and placed before it is fitted, since the fitting measures it in
    // stage coordinates.
    layer->add(tip_)->set_position(layer->from_stage(icon->to_stage()));
    tip_->field("title_txt")->set_text(in_language(record.title, language));
    tip_->field("description_txt")->set_text(in_language(record.description, language));
    keep_tip_inside();
}

/// Beneath the album's top row the tip turns to stand under its badge, and at the album's sides its box slides
/// inwards. The pointer stays on the badge.
void UserAchievements::keep_tip_inside() {
    const ClipPtr pointer = tip_->child("pointer");
    // Starts again from the authored poses; otherwise the shifts of earlier tips would add up.
    pointer->set_pose(tip_pointer_);
    for (const auto& [part, home] : tip_box_) part->set_pose(home);

    const Rect cover = child("cover")->stage_bounds();
    const Rect inside = Rect::between(cover.x + album_side, cover.y + album_top, cover.right() - album_side,
                                      cover.bottom() - album_side);
    Rect box = tip_->child("box")->stage_bounds();
    const double badge_y = tip_->to_stage().y;
    Point shift;
    if (box.y < inside.y) {
        // Mirrors the box about the badge. With the badge at 100 and the box from 10 to 80, the
        // shift is 2 * 20 + 70 = 110, so the box runs from 120 to 190 and keeps its gap of 20.
        shift.y = 2 * (badge_y - box.bottom()) + box.height;
        pointer->set_pose({.x = tip_pointer_.x, .y = -tip_pointer_.y, .scale_y = -1});
    }
    box.y += shift.y;
    // A box that starts 25 left of the area moves by +25, and one that ends 30 beyond its right
    // edge by -30. One that fits gives 0 in both terms.
    shift.x = std::max(0.0, inside.x - box.x) + std::min(0.0, inside.right() - box.right());
    for (const auto& [part, home] : tip_box_) part->move_by(shift);
}

}  // namespace vantrel
