#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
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
    /// `on_saved` runs at once for a local player; otherwise when the server has answered, or when the request has
    /// failed and the change is owed.
    void save_delta(const Delta& delta, Action on_saved = {});
    void local_save();

    /// Signs the record and posts it once the requests before it have ended. An answer that is not JSON is a
    /// failure, and one that is no object reads as an empty one. A request that only asks is never repeated.
    void server_request(const Json& record, std::function<void(const Json&)> on_answer = {}, Action on_failure = {});

    /// A request that only asks; `on_end` gets the answer, or null when there is none.
    void ask(const Json& record, std::function<void(const Json* answer)> on_end);
    /// Sends a change to the game server in its turn; `on_end` gets the answer, or null when there is none.
    using Send = std::function<void(const Json& record, std::function<void(const Json* answer)> on_end)>;
    /// One attempt at a change, which reports whether the server took it. `again` is false only for the first.
    using Attempt = std::function<void(bool again, const Send& send, std::function<void(bool taken)> on_end)>;
    /// A change other than a save, attempted at once and then with the owed saves until the server takes it.
    void owe(Attempt attempt);

    /// The orderly exit begins: a local player's record is kept, and of the requests that still wait their turn
    /// only those that tell the game server of a change go on being sent, the saves among them in one with the
    /// fields' newest values, together with what is owed.
    void leave();
    /// The page is leaving, and may never run again: a local player's record is kept, and what waits its turn or
    /// is owed is sent at once, each field in one save with its newest value.
    void leave_page();
    /// Whether every request that tells the game server of a change has been answered, or has failed.
    bool all_sent() const;
    /// Whether a change has failed to reach the game server, and waits to be sent again.
    bool owes() const { return !owed_fields_.empty() || !errands_.empty(); }
    /// Whether the server may lack the newest value of this field of the record: a change of it is on its way, or
    /// failed and waits for a save.
    bool owes(const std::string& field) const;

    /// Loads the player's and the friends' `UserInfo`. Only a social adapter ever calls back.
    void load_users_info(Action on_complete);

private:
    enum class Kind {
        /// Only asks; nobody reads the answer once the game is left.
        asks,
        /// A save of whole fields, which a later save of the same fields makes needless.
        saves,
        /// Increments.
        adds,
        /// Any other change.
        changes,
    };
    struct Request {
        /// Also the order in which the records were written: a save holds every change made before it.
        std::uint64_t id = 0;
        /// Written when it is sent, for a save.
        std::string data;
        Kind kind = Kind::asks;
        /// The fields of the record that a save or an increment changes.
        std::vector<std::string> fields;
        bool sent = false;
        Task deadline;
        /// Who asked: a log-in that answers late must not redirect a game that is running.
        LoadingParams player;
        std::function<void(const Json&)> on_answer;
        Action on_failure;
    };
    struct Errand {
        Attempt attempt;
        bool tried = false;
        bool busy = false;
    };

    bool has_account() const;
    void load_local();
    bool accept_init(const Json& answer);
    /// The text of a save of these fields with their current values.
    std::string save_record(const std::vector<std::string>& fields) const;
    std::vector<std::string> owed_field_names() const;
    /// A save of these fields with the values that they have when it is sent.
    void queue_save(std::vector<std::string> fields, std::function<void(const Json&)> on_answer = {},
                    Action on_failure = {});
    void queue(const Json& record, Kind kind, std::vector<std::string> fields,
               std::function<void(const Json&)> on_answer, Action on_failure);
    void queue_ending(const Json& record, Kind kind, std::function<void(const Json*)> on_end);
    void send_next();
    void send(Request& request);
    void finish_request(std::uint64_t id, const Json* answer);
    /// Notes what a failed save or increment leaves owed, or what a save that the server took leaves settled.
    void settle(const Request& request, bool taken);
    void run_errand(const std::shared_ptr<Errand>& errand);
    void retry_later();
    /// Sends again all that is owed.
    void retry();
    /// Sends at once what is owed, and in one save what waits its turn.
    void send_owed();

    Utils net_;
    /// In the order in which they were asked for; the ones that have been sent come first.
    std::deque<Request> requests_;
    std::uint64_t last_id_ = 0;
    bool leaving_ = false;
    /// Each field that the server may lack the newest value of, with the last request that failed to carry it.
    std::map<std::string, std::uint64_t> owed_fields_;
    std::vector<std::shared_ptr<Errand>> errands_;
    /// The attempts in a row that have not made the server take all that is owed.
    int failed_retries_ = 0;
    Task retry_;
    /// Whose record has been loaded.
    std::optional<LoadingParams> player_;
    Scope loading_;
};

}  // namespace vantrel
