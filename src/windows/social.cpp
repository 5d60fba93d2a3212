/*
 * Covers inviting friends and exchanging gifts. A small cell with a friend's photo and name serves
 * both the invitation window and the two gift windows, which share a base that fills in the friend
 * and the picture of the gift. Buttons hand the work to the platform or to the shared utilities,
 * and whether a gift is energy decides the texts and the event that follows.
 */
#include "windows/social.h"

#include <algorithm>

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr std::size_t friend_cells = 3;

// A gift without an id compares unequal, so it counts as a booster.
bool is_energy(const RatingEntry& gift) {
    return gift.gift_id == "energy";
}

}  // namespace

UserInvite::UserInvite(GameData& shared, ClipPtr placed, const std::string& user_id)
    : Widget(shared, std::move(placed)), photo_(shared, child("photo_loader")) {
    const auto known = game_data.users_info.find(user_id);
    // An unknown friend gets no photo, no name and no click handler.
    if (known == game_data.users_info.end()) return;

    const int photo_size = static_cast<int>(child("photo_mask")->width());
    photo_.init(known->second.pic_big, photo_size, photo_size);
    photo_.photo_load();
    field("txt_name")->set_text(known->second.first_name);
    const auto invite = [this, user_id] {
        platform().show_invite({.message_invite = utils().get_invite_message(), .user_id = user_id});
    };
    wire_button(scope, view(), {.on_click = invite, .shows_states = false});
}

void InviteFriends::init(const WindowParams& params) {
    show_title_and_info({static_cast<double>(game_data.coins_invite)});
    wire_close_button();

    std::vector<std::string> ids = params.random_friends;
    // Cuts the list but never pads it: five ids become the first three, one id stays one.
    ids.resize(std::min(ids.size(), friend_cells));
    center_cells(ids.size());
    // `std::list` builds each cell in place and never moves it, so the `this` held by its click
    // handler stays valid.
    for (std::size_t i = 0; i < ids.size(); ++i) friends_.emplace_back(game_data, cell(i), ids[i]);
    wire_frame_button("button_invite", "3", [this, ids] {
        platform().show_invite({.message_invite = utils().get_invite_message(), .users = ids});
        play_sound("button_click");
    });
}

ClipPtr InviteFriends::cell(std::size_t index) const {
    return child("user_invite" + std::to_string(index + 1));
}

void InviteFriends::center_cells(std::size_t shown) {
    // With cells 100 apart and one friend, 200 is spare and every cell moves by 100, so the first
    // lands where the second was authored. The distance is taken before anything moves. `shown`
    // must not exceed `friend_cells`, or the unsigned subtraction wraps.
    const double spare_width = (cell(1)->x() - cell(0)->x()) * static_cast<double>(friend_cells - shown);
    for (std::size_t i = 0; i < friend_cells; ++i) {
        cell(i)->move_by({spare_width / 2, 0});
        cell(i)->set_visible(i < shown);
    }
}

void GiftWindow::show_gift(const RatingEntry& gift) {
    show_phrase("title_txt", "1");
    wire_close_button();
    friend_.emplace(game_data, child("user_gift"), gift.user_id);
    // Torches can't be given.
    show_logo("gift_holder", gift.gift_id == "torch" ? "" : gift.gift_id.value_or(""));
}

void SendGift::init(const WindowParams& params) {
    const RatingEntry& gift = params.send_gift_user;
    show_gift(gift);
    show_phrase("info_txt", is_energy(gift) ? "2" : "3");
    wire_frame_button("button_send", "4", [this, gift] {
        user_data().send_gift_user = gift;
        platform().send_gift({gift.user_id, utils().get_phrase(phrase(is_energy(gift) ? "energy" : "booster"))});
        play_sound("button_click");
        close();
    });
}

void ReceiveGift::init(const WindowParams& params) {
    const RatingEntry& gift = params.receive_gift_user;
    show_gift(gift);
    show_phrase("info_txt", "2");
    // The handler owns a copy of the gift, so resetting the one in the record does not affect it.
    wire_frame_button("button_continue", "3", [this, gift] {
        utils().receive_gift(gift);
        send(is_energy(gift) ? UPDATE_ENERGY : UPDATE_BONUS);
        user_data().receive_gift.reset();
        play_sound("add_items");
        close();
    });
}

void CoinsInviteAdded::init(const WindowParams& params) {
    show_title_and_info();
    show_number("coins_txt", params.bonus);
    wire_close_button(Hover::silent);
    wire_frame_button("button_continue", "3", [this] { close_with_click(); });
}

}  // namespace vantrel
