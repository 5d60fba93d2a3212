#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "utils/component.h"
#include "utils/utils.h"

namespace vantrel {

/// Increments that have already been applied to the player record.
struct Delta {
    std::optional<int> coins;
    std::optional<int> energy;
    std::map<std::string, int> bonuses;
};

/// Keeps the player record across runs: in the local store for a local player, on the game server for one with
/// an account. It also carries every other request to that server, and loads the friends' records.
class DataManager final : public Component {
public:
    /// Opens the local store.
    explicit DataManager(GameData& shared);
    /// An orderly exit also keeps a local player's changes that were waiting for the next save.
    ~DataManager() override;

    /// Calls back only when the record has been loaded, which happens once in a run. A newer call, or a change
    /// of player, drops the answer to an older one.
    void load_user_data(Action on_complete);
    bool loaded() const { return player_.has_value(); }

    /// Saves these whole fields, named by their keys in the record.
    void save_user_data(std::initializer_list<const char*> fields);
    /// `on_saved` runs at once for a local player; otherwise when the server has answered, if it does.
    void save_delta(const Delta& delta, Action on_saved = {});
    void local_save();

    /// Signs the record and posts it once the requests before it have ended. An answer that is not JSON is a
    /// failure, and one that is no object reads as an empty one. Nothing is sent twice.
    void server_request(const Json& record, std::function<void(const Json&)> on_answer = {}, Action on_failure = {});

    /// The orderly exit begins: a local player's record is kept, and of the requests that still wait their turn
    /// only those that tell the game server of a change go on being sent, in order.
    void leave();
    /// The page is leaving, and may never run again: a local player's record is kept, and every request that
    /// waits its turn is sent at once.
    void leave_page();
    /// Whether every request that tells the game server of a change has been answered, or has failed.
    bool all_sent() const;

    /// Loads the player's and the friends' `UserInfo`. Only a social adapter ever calls back.
    void load_users_info(Action on_complete);

private:
    struct Request {
        std::uint64_t id = 0;
        std::string data;
        /// The fields of a save of whole fields, which a later save of the same fields makes needless.
        std::optional<std::vector<std::string>> saved_fields;
        /// Whether it tells the server of a change, rather than only asks.
        bool changes = false;
        bool sent = false;
        /// Who asked: a log-in that answers late must not redirect a game that is running.
        LoadingParams player;
        std::function<void(const Json&)> on_answer;
        Action on_failure;
    };

    bool has_account() const;
    void load_local();
    bool accept_init(const Json& answer);
    void queue(const Json& record, std::function<void(const Json&)> on_answer, Action on_failure,
               std::optional<std::vector<std::string>> saved_fields);
    void send_next();
    void send(Request& request);
    void finish_request(std::uint64_t id, const Json* answer);

    Utils net_;
    /// In the order in which they were asked for; the ones that have been sent come first.
    std::deque<Request> requests_;
    std::uint64_t last_id_ = 0;
    bool leaving_ = false;
    /// Whose record has been loaded.
    std::optional<LoadingParams> player_;
    Scope loading_;
};

}  // namespace vantrel
