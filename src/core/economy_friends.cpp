// The part of `Economy` that rewards invitations and passes gifts between friends.

#include <nlohmann/json.hpp>

#include "config/records_json.h"
#include "core/data_manager.h"
#include "core/economy.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr int energy_in_a_gift = 3;

bool holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// An id is pushed as soon as it is counted, so one listed twice in `users` pays once, and one that
// the record already holds pays nothing. `ensure` has to run before the push, which dereferences
// the optional list.
void Economy::update_invited_friends(const std::vector<std::string>& users, const OnResult& on_result) {
    std::int64_t newly_invited = 0;
    for (const std::string& id : users) {
        if (id.empty() || holds(ensure(user_.invited_friends), id)) continue;
        user_.invited_friends->push_back(id);
        ++newly_invited;
    }
    if (newly_invited == 0) return on_result({});

    // Three new ids at 50 coins each give 150. The count is 64 bits wide, so the product is not
    // formed in a plain int before `bounded_count` limits it.
    const int bonus = bounded_count(newly_invited * game_data_.coins_invite);
    add_to(user_.coins, bonus);
    on_result({.success = true, .bonus = bonus});
    data().save_user_data({"invited_friends", "coins"});
    // The first figure counts all the ids handed in, known ones too: five ids of which two are new
    // report 5.
    statistics_.update_stat({.type = "friends_invited", .info1 = static_cast<int>(users.size()), .info2 = bonus});
}

std::vector<std::string> Economy::get_random_invitable_friends() {
    std::vector<std::string> ids = game_data_.invitable_friends;
    if (const auto& invited = user_.invited_friends)
        std::erase_if(ids, [&](const std::string& id) { return holds(*invited, id); });
    return game_data_.runtime.random.shuffled(std::move(ids));
}

std::optional<RatingEntry> Economy::get_send_gift_user() {
    std::vector<RatingEntry> friends = user_.rating.value_or(std::vector<RatingEntry>{});
    // A missing gift id counts as "empty", and both drop out. So does the player's own entry,
    // which the rating may hold.
    std::erase_if(friends, [this](const RatingEntry& entry) {
        return entry.gift_id.value_or("empty") == "empty" || entry.user_id == game_data_.loading_params.user_id;
    });
    if (friends.empty()) return std::nullopt;
    return game_data_.runtime.random.take(friends);
}

void Economy::send_gift(const RatingEntry& entry) {
    if (server_decides()) data().server_request({{"send_gift", true}, {"send_gift_user", as_json(entry)}});
    statistics_.update_stat({.type = "send_gift", .info1 = entry.gift_id.value_or(""), .info2 = entry.user_id});
}

// Only the four gift ids named below credit something. Another id, or none, adds nothing, yet with
// a social adapter the server is still told to forget the gift.
void Economy::receive_gift(const RatingEntry& entry) {
    if (server_decides()) forget_gift();
    const std::string gift = entry.gift_id.value_or("");
    if (gift == "energy") add_win_bonus({gift, energy_in_a_gift});
    if (gift == "hint" || gift == "bomb" || gift == "freeze") add_win_bonus({gift, 1});
}

void Economy::forget_gift() {
    // The server forgets the gift; asked twice, it has nothing more to forget. One that it refuses to forget is
    // not asked for again.
    data().owe(DataManager::Errand::receive_gift,
               [](bool /*again*/, const DataManager::Send& send, const std::function<void(bool)>& on_end) {
                   // Null stands for no answer and ends the attempt as failed; a refusal ends it
                   // as done.
                   send({{"receive_gift", true}}, [on_end](const Json* answer) { on_end(answer != nullptr); });
               });
}

// `Main` calls this once the user data is loaded. A kept recount gets no branch: the count it
// compares with lives in `recount_before_`, which is empty in a new `Economy`.
void Economy::resume_errands() {
    for (const auto& [errand, state] : data().take_kept_errands()) {
        if (errand == DataManager::Errand::receive_gift) forget_gift();
        if (errand == DataManager::Errand::grant_unlimit) grant_unlimit(true);
    }
}

void Economy::get_rating(std::function<void(std::vector<RatingEntry>)> on_rating) {
    if (!server_decides()) return;
    // A network may count the player among the friends already, and the rating would show them twice.
    std::vector<std::string> ids;
    for (const std::string& id : game_data_.friends_ids) {
        if (!holds(ids, id)) ids.push_back(id);
    }
    // The player's own id joins the request unless the friends hold it already: friends 7, 9, 7
    // and player 9 ask for "7,9".
    if (!holds(ids, game_data_.loading_params.user_id)) ids.push_back(game_data_.loading_params.user_id);
    data().server_request(
        {{"get_rating", true}, {"user_ids", join(ids, ",")}},
        [this, on_rating = std::move(on_rating)](const Json& answer) {
            if (answer.value("success", Json()) != true) return;
            try {
                on_rating(read_rating(answer.value("rating", Json())));
            } catch (const RecordError& error) {
                game_data_.runtime.trace(std::string("the server's rating is unusable: ") + error.what());
            }
        });
}

}  // namespace vantrel
