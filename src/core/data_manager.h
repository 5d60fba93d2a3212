#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
///
/// The server gets every change once: requests go one at a time, in the order they were asked for; a save reads
/// the fields when it goes out, and so carries the increments of them that wait behind it, which then go no
/// more; what fails goes again as a save of the fields' values. What is still owed when the game ends is kept
/// in the local store, and the next game of the player sends it, where the server has not changed the field since.
class DataManager final : public Component {
public:
    /// How long the game server may take to answer a request. When it is over, the request is withdrawn and fails.
    static constexpr Duration answer_time = 30s;
    /// How the last change that the server did not take failed.
    enum class Failure { none, unreachable, late, refused };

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
    /// The changes other than saves that the server is told of.
    enum class Errand {
        /// Has the server forget the gift that the player has taken.
        receive_gift,
        /// Has the server grant the unlimited energy that was paid for. It may give the player energy on the
        /// server that the record does not show until it has been taken, so no save of the energy goes meanwhile.
        grant_unlimit,
        /// Asks the server what lost level starts have spent.
        recount,
    };
    /// A change other than a save, attempted at once and then with the owed saves until the server takes it. One
    /// that the game ends without, but a recount, is kept for the next game of the player, with `state`.
    void owe(Errand kind, Attempt attempt, const Json& state = {});
    /// The errands that the last game of the player could not finish and that this one is to go on with, each
    /// with its state; once.
    std::vector<std::pair<Errand, Json>> take_kept_errands() { return std::exchange(kept_errands_, {}); }
    /// The game server's answer shows that it holds this value of a field of the record.
    void seen_on_server(const std::string& field, const Json& value);

    /// The orderly exit begins: a local player's record is kept; for a player with an account, what waits its
    /// turn or is owed is sent at once, each field in one save with its newest value, and what fails goes again
    /// for as long as the game is still running.
    void leave();
    /// Another tab of the page takes the game over: as `leave`, but what fails is left to the local store.
    void hand_over();
    /// The page is leaving, and may never run again: as `hand_over`, and what is not known to be taken yet is
    /// kept in the local store at once.
    void leave_page();
    /// Whether every request that tells the game server of a change has been answered, or has failed.
    bool all_sent() const;
    /// Whether nothing more will be sent unless something changes: all has been sent, and no attempt waits.
    bool settled() const { return all_sent() && !retry_.pending(); }
    /// How the last change that the server has not taken failed: none when nothing is owed or on its way, and late
    /// while one is on its way that has not failed yet.
    Failure failure() const;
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
        /// The order in which they were asked for.
        std::uint64_t id = 0;
        /// The last id asked for when the data was written: a save holds every change made up to that one.
        std::uint64_t written = 0;
        /// The record, but for a save, which is written from the fields when it is sent.
        Json record;
        std::string data;
        Kind kind = Kind::asks;
        /// The fields of the record that a save or an increment changes.
        std::vector<std::string> fields;
        bool sent = false;
        /// Who asked: a log-in that answers late must not redirect a game that is running.
        LoadingParams player;
        std::function<void(const Json&)> on_answer;
        Action on_failure;
        /// For a save: what the increments that it carries in place of their own requests wait for.
        std::vector<Action> on_end;
    };
    struct Owed {
        Errand kind = Errand::recount;
        Attempt attempt;
        Json state;
        bool tried = false;
        bool busy = false;
    };

    bool has_account() const;
    void load_local();
    bool accept_init(const Json& answer);
    /// Takes into the server's record what the last game of this player could not send, where the server's
    /// value is still the one that game last saw it hold. Returns the fields taken.
    std::vector<std::string> take_kept_changes(Json& record);
    /// What the last game of this player left undone of its errands, as far as the server has not done it since.
    void resume_kept_errands(const Json& kept, bool fields_taken, Json& record);
    /// Keeps in the local store what the server may not have taken, with the values that it last held.
    void keep_owed_changes();
    /// What the games of players with an account have left to the next, by player.
    Json read_kept_changes() const;
    Json seen_on_server(const std::string& field) const;
    void write_kept_changes(const Json& games);
    /// The fields whose newest values the server may lack.
    std::vector<std::string> unsent_fields() const;
    bool holds_energy() const;
    void farewell(bool retrying);
    /// Sends at once what is owed and all that waits its turn, beside what is on its way.
    void send_all_at_once();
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
    std::deque<Request>::iterator find_request(std::uint64_t id);
    void send(std::uint64_t id);
    /// Takes out of the increments that wait behind this save what it carries already.
    void fold_into_save(std::uint64_t save_id);
    void finish_request(std::uint64_t id, const HttpResult* failure, const Json* answer);
    /// Notes what a failed save or increment leaves owed, or what a save that the server took leaves settled.
    void settle(const Request& request, bool taken, Failure how);
    /// What the server holds after it has taken this request.
    void note_taken(const Request& request);
    void run_errand(const std::shared_ptr<Owed>& errand);
    void retry_later();
    /// Nothing is owed any more.
    void forget_failures();
    /// Sends again all that is owed.
    void retry();
    /// Sends at once what is owed, and in one save what waits its turn.
    void send_owed();

    Utils net_;
    /// In the order in which they were asked for; the ones that have been sent come first.
    std::deque<Request> requests_;
    std::uint64_t last_id_ = 0;
    bool leaving_ = false;
    /// While leaving: whether what fails goes again.
    bool retrying_ = true;
    Failure last_failure_ = Failure::none;
    /// Each field of the record with the value that the server was last seen to hold; a discarded value when
    /// that is not known.
    std::map<std::string, Json> server_view_;
    /// Each field that the server may lack the newest value of, with the last request that failed to carry it.
    std::map<std::string, std::uint64_t> owed_fields_;
    std::vector<std::shared_ptr<Owed>> errands_;
    /// What the last game left to this one.
    std::vector<std::pair<Errand, Json>> kept_errands_;
    /// The attempts in a row that have not made the server take all that is owed.
    int failed_retries_ = 0;
    Task retry_;
    /// Whose record has been loaded.
    std::optional<LoadingParams> player_;
    Scope loading_;
};

}  // namespace vantrel
