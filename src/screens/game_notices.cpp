// The part of `Game` that carries out purchases, invitations and gifts, and tells the player of them.

#include "core/audio_manager.h"
#include "core/game_utils.h"
#include "scene/game_play.h"
#include "screens/game.h"
#include "screens/game_map.h"
#include "windows/game_windows.h"

namespace vantrel {
namespace {

/// Such a window holds prizes, or the only way back to the map.
bool ends_a_level(const std::string& window_id) {
    return window_id == "final_item" || window_id == "level_complete" || window_id == "level_bonus" ||
           window_id == "time_out" || window_id == "level_failed";
}

}  // namespace

void Game::purchase_complete(const PurchaseResult& purchase) {
    if (!utils().end_purchase(purchase.item_id)) return trace_unawaited(purchase);
    utils().update_payment(purchase, [this](const Result& credited) {
        if (credited.success) deliver(credited.item_type, credited.amount);
    });
}

void Game::deliver(const std::string& item_type, int amount) {
    if (item_type == "keys" && windows_->purchase_complete()) return;
    show_notice({.window_id = "purchase_complete"});
    if (item_type == "coins" || item_type == "time_limited_offer") {
        send(COINS_COUNT, {.delta_coins = amount});
        play("find_coin");
        if (item_type == "time_limited_offer") map_->offer_purchased();
    } else if (item_type == "unlimit") {
        play("add_hearts");
        send(UPDATE_ENERGY);
    } else if (item_type == "special_pack") {
        play("find_coin");
        play_->update_bonuses();
    } else if (item_type == "torch" && !play_->show_torch()) {
        utils().add_win_bonus({"torch", amount});
        play_->update_bonuses();
    } else if (item_type == "keys") {
        pay_out_keys(amount);
    }
}

/// The boxes that the keys were bought for are gone: the player gets what they would have held.
void Game::pay_out_keys(int keys) {
    const int newest_level = std::max(0, game_data.passed_count() - 1);
    for (int key = 0; key < keys; ++key) utils().add_win_bonus(utils().get_win_bonus(newest_level));
    play("find_coin");
    update_coins({});
    play_->update_bonuses();
    send(UPDATE_ENERGY);
}

void Game::purchase_failed(const PurchaseResult& purchase) {
    // The failure of another item says nothing about the ones that are being paid for, nor to the player.
    if (!utils().end_purchase(purchase.item_id)) return trace_unawaited(purchase);
    const ShopItem* item = game_data.shop_item(purchase.item_id);
    if (!item || item->type != "keys") show_notice({.window_id = "purchase_failed"});
}

void Game::trace_unawaited(const PurchaseResult& purchase) {
    runtime().trace("the store answered for \"" + purchase.item_id + "\", of which no purchase awaits an answer");
}

void Game::friends_invited(const FriendsParams& friends) {
    utils().update_invited_friends(friends.users, [this](const Result& reward) {
        if (!reward.success) return;
        if (reward.bonus > 0) {
            show_notice({.window_id = "coins_invite_added", .bonus = reward.bonus});
        } else if (windows_->open_ids() == std::vector<std::string>{"invite_friends"}) {
            // No notice follows whose closing would let the map go on.
            windows_->clean_windows();
            map_->resume_game();
        }
        update_coins({});
    });
}

void Game::friends_notificated(const FriendsParams& friends) {
    std::optional<RatingEntry>& receiver = user_data().send_gift_user;
    if (!receiver || std::find(friends.users.begin(), friends.users.end(), receiver->user_id) == friends.users.end())
        return;
    utils().send_gift(*receiver);
    play("add_items");
    for (RatingEntry& entry : ensure(user_data().rating)) {
        if (entry.user_id == receiver->user_id) entry.gift_id = "empty";
    }
    receiver.reset();
}

void Game::show_notice(WindowParams notice) {
    notices_.push_back(std::move(notice));
    show_waiting_notice();
}

void Game::show_waiting_notice() {
    const std::vector<std::string> open = windows_->open_ids();
    if (notices_.empty() || std::any_of(open.begin(), open.end(), ends_a_level)) return;
    const WindowParams notice = std::move(notices_.front());
    notices_.pop_front();
    windows_->clean_windows();
    windows_->show_window(notice);
    game_data.audio_manager->resume_music();
}

void Game::play(const std::string& sound_name) {
    game_data.audio_manager->sound_event({.play = true, .sound_name = sound_name});
}

}  // namespace vantrel
