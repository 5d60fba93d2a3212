/*
 * Fills one rating cell from an entry and decides what a tap on it does. The entry is stored
 * first, because the picture, the score text and the tap all read it later. A score of zero or
 * more is written as a number, a negative one as an invitation in the current language.
 */
#include "screens/rating_user_left.h"

#include "core/game_utils.h"
#include "net/form.h"

namespace vantrel {

RatingUserLeft::RatingUserLeft(GameData& shared)
    : Widget(shared, "RatingUserLeft"), photo_(shared, child("photo_loader")) {
    view()->set_name("rating_user");
    wire_button(scope, view(), {.on_click = [this] { visit(); }});
}

void RatingUserLeft::update_item(const RatingEntry& entry) {
    entry_ = entry;
    const double photo_size = child("photo_mask")->width();
    photo_.init(user_info().pic_big, photo_size, photo_size);
    photo_.photo_unload();
    update_score(entry.score);
}

void RatingUserLeft::update_score(int score) {
    entry_.score = score;
    if (score >= 0) field("txt_score")->set_text(std::to_string(score));
    update_language();
}

void RatingUserLeft::update_language() {
    // A number reads the same in each language, so only the invitation is written again.
    if (entry_.score < 0) utils().update_text(field("txt_score"), {"game_left_rating", "left_rating_invite", "1"});
}

UserInfo RatingUserLeft::user_info() const {
    const auto found = game_data.users_info.find(entry_.user_id);
    return found == game_data.users_info.end() ? UserInfo{} : found->second;
}

void RatingUserLeft::visit() {
    // Nobody is named here, so the invitation goes out without a user id; the next branch
    // addresses one friend.
    if (entry_.user_id.empty()) {
        platform().show_invite({.message_invite = utils().get_invite_message()});
    } else if (entry_.score < 0) {
        platform().show_invite({.message_invite = utils().get_invite_message(), .user_id = entry_.user_id});
    } else if (const std::string profile = user_info().url_profile; is_web_address(profile)) {
        runtime().host.display.open_address(profile);
    }
}

}  // namespace vantrel
