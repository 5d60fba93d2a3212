#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/game_data.h"
#include "core/statistics.h"
#include "engine/json.h"
#include "platform_api/platform_api.h"

namespace vantrel {

struct Result {
    bool success = false;
    /// The change of the player's coins by a purchase.
    int delta_coins = 0;
    /// Coins given for invitations.
    int bonus = 0;
    /// What a payment has credited.
    std::string item_type;
    int amount = 0;
};
using OnResult = std::function<void(const Result&)>;

struct PackOrder {
    std::string bonus_id;
    int pack_id = 0;
    std::optional<int> level_id;
    /// One bonus of the pack is applied by the buyer at once, and never enters the stock.
    bool used_at_once = false;
};

/// The rules of energy, coins, bonuses, results, purchases and gifts. Each operation changes the player record
/// and saves it. Callbacks run inside the call, except where a comment says that they may come later: those
/// must come from the caller's `Scope::callback`.
class Economy {
public:
    /// LOADING, LOADED, SHOW_TOP_BOTTOM_BANNER and UPDATE_ENERGY go out through `events`.
    Economy(GameData& game_data, Statistics& statistics, EventSource& events)
        : game_data_(game_data), user_(game_data.user_data), statistics_(statistics), events_(events) {}

    // Energy

    /// Spends one energy. May answer later; when the request fails, `on_failure` runs instead.
    void level_start(int level_id, const OnResult& on_result, const Action& on_failure = {});
    /// Gives back the energy that the last start spent, when its level did not open.
    void return_energy();
    /// Refills what is due. May answer later; `on_failure` runs instead when the game server gives no usable
    /// answer.
    void update_energy(const Action& on_complete, const Action& on_failure = {});
    /// Pays and credits at once. Success may be reported later, or never.
    void buy_energy(const EnergyItem& item, const OnResult& on_result);

    // Levels

    /// Keeps the better stars and the better score.
    void level_finished(int level_id, int stars, int score, const OnResult& on_result);
    void no_time(int level_id, int items_left);
    bool check_finished(const std::string& location_id) const;
    /// Whether every location is finished.
    bool check_finished() const;
    int get_total_score() const;
    int get_user_achievements() const;
    int get_total_achievements() const;

    // Bonuses and coins

    WinBonus get_win_bonus(int level_id);
    void add_win_bonus(const WinBonus& bonus);
    void bonus_use(const std::string& bonus_id, int level_id, const OnResult& on_result);
    void buy_bonus_pack(const PackOrder& order, const OnResult& on_result);
    void find_coin();
    void wall_posted();

    // Money

    /// Hands the item to the adapter, which may answer inside the call. Each call is a purchase of its own, which
    /// nothing that awaits an answer holds up.
    void start_purchase(const ShopItem& item);
    /// Takes the answer for one purchase of this item: the oldest of this run that still awaits one. None when no
    /// purchase of the item awaits an answer, so that no purchase is answered twice.
    std::optional<ShopItem> end_purchase(const std::string& item_id);
    /// Forgets every purchase that awaits an answer, also in the saved record.
    void forget_purchases();
    void update_payment(const PurchaseResult& purchase, const OnResult& on_result);

    // Friends

    void update_invited_friends(const std::vector<std::string>& users, const OnResult& on_result);
    std::vector<std::string> get_random_invitable_friends();
    std::optional<RatingEntry> get_send_gift_user();
    void send_gift(const RatingEntry& entry);
    void receive_gift(const RatingEntry& entry);
    /// Goes on with what the last game of the player had yet to tell the game server when it ended.
    void resume_errands();
    /// Answers later, and only with a social adapter whose server has sent a sound rating.
    void get_rating(std::function<void(std::vector<RatingEntry>)> on_rating);

private:
    bool server_decides() const { return game_data_.platformApi->is_social(); }
    DataManager& data() const { return *game_data_.data_manager; }
    /// Takes the energy of a game server's answer, if it grants it; null is no answer.
    /// `spent` is what the request spent of the player's own count, which stands while a change of energy is owed.
    bool take_energy(const Json* answer, int spent = 0);
    /// After a start that may have spent a heart on the server without saying so. One recount serves every such
    /// start until it has been answered.
    void give_back_lost_start(int before);
    /// Has the game server grant the unlimited energy that was paid for, until it has. UPDATE_ENERGY follows.
    /// `asked_before`: it may have been granted already, which the server is asked first.
    void grant_unlimit(bool asked_before = false);
    void forget_gift();
    void refill_energy();
    void credit(const ShopItem& item);
    /// The record holds the newest purchase that awaits an answer.
    void note_purchases();

    GameData& game_data_;
    UserData& user_;
    Statistics& statistics_;
    EventSource& events_;
    /// Whether the last level start spent a unit of energy that has not been given back.
    bool energy_spent_ = false;
    /// The player's count before the first of the starts that the waiting recount is for, and how many there are;
    /// none while no recount waits.
    std::optional<int> recount_before_;
    int lost_starts_ = 0;
    /// The purchases that await an answer, oldest first.
    std::vector<ShopItem> purchases_;
};

}  // namespace vantrel
