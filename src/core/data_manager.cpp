/*
 * Keeps the player's record in step with its home: the local store without an account, the game
 * server with one. For the server, saves, increments, gifts and questions wait in one queue, where
 * normally the front request goes out and its answer releases the next. A failed save or increment
 * leaves its fields owed, and they are sent again as whole values after growing pauses. Errands
 * are owed work that repeats until it is taken. What is still unsent at the end goes into the
 * store, and the next game's load compares it with the server's record before sending it.
 */
#include "core/data_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/records_json.h"
#include "core/game_utils.h"
#include "net/md5.h"

namespace vantrel {
namespace {

constexpr const char* record_key = "info";
/// What the games of players with an account could not send: {"net_id:user_id": {field: {"value", "server"}}}.
constexpr const char* kept_changes_key = "unsent";

/// The key of an increment's record that changes this field.
const char* delta_key(const std::string& field) {
    if (field == "energy_info") return "energy";
    return field == "coins" ? "coins" : "bonuses";
}

/// The value of a field after the server has added an increment to it; discarded when that cannot be known.
Json added(const std::string& field, Json value, const Json& delta) {
    const auto add = [](Json& number, const Json& amount) {
        if (!number.is_number() || !amount.is_number()) return false;
        // With 100 coins and an increment of 20, the number becomes 120.
        number = number.get<double>() + amount.get<double>();
        return true;
    };
    bool known = true;
    if (field == "coins") {
        known = add(value, delta);
    } else if (field == "energy_info") {
        known = value.is_object() && value.contains("energy") && add(value["energy"], delta);
    } else if (value.is_object() && delta.is_object()) {
        // A bonus that the value lacks makes the whole result unknown: {"a": 1} with {"a": 2, "b":
        // 1} is discarded, although "a" could be added.
        for (const auto& bonus : delta.items())
            known = known && value.contains(bonus.key()) && add(value[bonus.key()], bonus.value());
    } else {
        known = false;
    }
    return known ? value : Json(Json::value_t::discarded);
}

std::string player_key(const LoadingParams& player) {
    return player.net_id + ':' + player.user_id;
}

/// The names of the errands that a game leaves to the next.
constexpr std::pair<DataManager::Errand, const char*> kept_errand_names[] = {
    {DataManager::Errand::receive_gift, "receive_gift"},
    {DataManager::Errand::grant_unlimit, "grant_unlimit"},
};

}  // namespace

DataManager::DataManager(GameData& shared)
    : Component(shared), net_(shared.runtime), loading_(shared.runtime.scheduler) {
    runtime().host.store.open(game_data.game_name);
}

DataManager::~DataManager() {
    // Before a load the record holds nothing of the player's, and saving it would overwrite the
    // stored one.
    if (!loaded()) return;
    has_account() ? keep_owed_changes() : local_save();
}

bool DataManager::has_account() const {
    // Once a record is loaded, the player it was loaded for counts, even if the loading parameters
    // change later.
    return player_.value_or(game_data.loading_params).has_account();
}

void DataManager::load_user_data(Action on_complete) {
    if (loaded()) return;
    // Drops the callback of an earlier load that is still waiting, so that a repeated call
    // completes once.
    loading_.clear();
    if (!has_account()) {
        load_local();
        on_complete();
        return;
    }
    const auto on_answer = [this, user_id = game_data.loading_params.user_id,
                            on_complete = std::move(on_complete)](const Json& answer) {
        // The parameters may have moved to another player while the request was under way. In that
        // case, or when the record is unusable, nothing is loaded and on_complete is not called.
        if (user_id != game_data.loading_params.user_id || !accept_init(answer)) return;
        on_complete();
        utils().update_stat({.type = "init"});
    };
    server_request({{"init", true}}, loading_.callback<const Json&>(on_answer));
}

void DataManager::load_local() {
    UserData record = game_data.init_user_data;
    const auto is_sound = [&](std::string_view text) {
        try {
            read_user_data(parse_json(text), record);
            return true;
        } catch (const RecordError& error) {
            runtime().trace(std::string("the stored record is damaged: ") + error.what());
            return false;
        }
    };
    // With clear_cookies set, the stored record is not read and the player starts from the initial
    // data.
    if (!game_data.clear_cookies) {
        if (const auto stored = runtime().host.store.read(record_key, is_sound))
            record = read_user_data(parse_json(*stored), record);
    }
    user_data() = std::move(record);
    player_ = game_data.loading_params;
}

bool DataManager::accept_init(const Json& answer) {
    const Json record = answer.value("user_data", Json());
    try {
        // The assignment comes after a successful read, so an unusable record leaves the player's
        // data and the loaded state untouched.
        user_data() = read_user_data(record, game_data.init_user_data);
    } catch (const RecordError& error) {
        runtime().trace(std::string("the server's record is unusable: ") + error.what());
        return false;
    }
    player_ = game_data.loading_params;
    // The view starts as exactly what the server sent, before kept changes are mixed in. Later
    // comparisons need the server's own values and not the player's.
    server_view_.clear();
    for (const auto& field : record.items()) server_view_[field.key()] = field.value();
    Json played = record;
    // The record is read a second time only if the kept changes altered it. It can differ with no
    // field taken, as when a resumed errand removes the gift offer, and then there is nothing to
    // save.
    if (const std::vector<std::string> kept = take_kept_changes(played); played != record) {
        try {
            user_data() = read_user_data(played, game_data.init_user_data);
            if (!kept.empty()) queue_save(kept);
        } catch (const RecordError& error) {
            runtime().trace(std::string("the changes that the last game could not send are unusable: ") + error.what());
        }
    }

    const Json settings = answer.value("platform_data", Json::object());
    for (const auto& setting : settings.items()) {
        // Each setting has its own try, so that a bad one is traced and the rest still apply.
        try {
            for (const std::string& place : replace_setting(game_data, setting.key(), setting.value()))
                runtime().trace("platform_data: \"" + place + "\" is no setting");
        } catch (const RecordError& error) {
            runtime().trace(std::string("platform_data: ") + error.what());
        }
    }
    return true;
}

Json DataManager::read_kept_changes() const {
    const auto is_sound = [](std::string_view text) { return parse_json(text).is_object(); };
    const std::optional<std::string> stored = runtime().host.store.read(kept_changes_key, is_sound);
    return stored ? parse_json(*stored) : Json::object();
}

std::vector<std::string> DataManager::take_kept_changes(Json& record) {
    Json games = read_kept_changes();
    const std::string player = player_key(*player_);
    if (!games.contains(player)) return {};
    const Json kept = std::move(games[player]);
    games.erase(player);
    // The entry leaves the store before its changes are used, so that they are taken up once. From
    // here the queue carries them, and the destructor stores again what is still unsent.
    write_kept_changes(games);
    if (!kept.is_object()) return {};

    std::vector<std::string> taken;
    const Json fields = kept.value("fields", Json::object());
    for (const auto& [field, change] : fields.items()) {
        if (!change.is_object() || !change.contains("value")) continue;
        // The server may have changed the field since, as by a payment or in another game: its value stands.
        if (!change.contains("server")) {
            runtime().trace("the last game could not send the " + field +
                            ", nor tell what the server held: the server's stands");
            continue;
        }
        // If 120 coins were kept over a server value of 100, they are taken while the server still
        // says 100; if it now says 150, that stands. A field the server lacks compares as null,
        // the same value that seen_on_server gives for one it was not seen to hold.
        if (record.value(field, Json()) != change["server"]) {
            runtime().trace("the last game could not send the " + field +
                            ", which the server has changed since: the server's stands");
            continue;
        }
        runtime().trace("sending the " + field + " that the last game could not");
        record[field] = change["value"];
        taken.push_back(field);
    }
    // Comes after the loop, because the gift's errand may go on only if every kept field was
    // taken.
    resume_kept_errands(kept.value("errands", Json::object()), taken.size() == fields.size(), record);
    return taken;
}

void DataManager::resume_kept_errands(const Json& kept, bool fields_taken, Json& record) {
    for (const auto& [kind, name] : kept_errand_names) {
        if (!kept.contains(name)) continue;
        const Json& state = kept[name];
        if (kind == Errand::receive_gift) {
            // The gift was credited in the fields: where they stand as the server has them, the gift is offered
            // again instead, so that it counts once either way.
            if (!fields_taken) continue;
            // The gift is already in the fields that were taken, so the offer is removed before
            // the record is read again; otherwise the player would get it twice.
            record.erase("receive_gift");
        } else if (kind == Errand::grant_unlimit) {
            const Json held = record.value(Json::json_pointer("/energy_info/unlimit"), Json());
            // The state holds the unlimited energy from before the grant, so any other value now
            // means that something has changed it since, and asking again could grant it twice.
            if (held != state) {
                runtime().trace("the unlimited energy that the last game paid for has been granted since");
                continue;
            }
        }
        runtime().trace(std::string("going on with the last game's ") + name);
        kept_errands_.emplace_back(kind, state);
    }
}

void DataManager::keep_owed_changes() {
    Json kept = Json::object();
    const Json whole = as_json(user_data());
    for (const std::string& field : unsent_fields()) {
        Json change{{"value", whole.value(field, Json())}};
        // A discarded view means that the server's value could not be worked out. The change is
        // then kept without it, and the next game lets the server's value stand.
        if (const Json server = seen_on_server(field); !server.is_discarded()) change["server"] = server;
        kept["fields"][field] = std::move(change);
    }
    for (const auto& errand : errands_) {
        for (const auto& [kind, name] : kept_errand_names) {
            // Errands of kinds without a kept name end with this game.
            if (errand->kind == kind) kept["errands"][name] = errand->state;
        }
    }
    Json games = read_kept_changes();
    const std::string player = player_key(*player_);
    if (kept.empty() && !games.contains(player)) return;
    // The player's older entry is replaced or dropped as a whole, while the entries of other
    // players stay.
    games.erase(player);
    if (!kept.empty()) games[player] = std::move(kept);
    write_kept_changes(games);
}

void DataManager::write_kept_changes(const Json& games) {
    Store& store = runtime().host.store;
    games.empty() ? store.remove(kept_changes_key) : store.write(kept_changes_key, json_text(games));
}

std::vector<std::string> DataManager::unsent_fields() const {
    std::vector<std::string> fields;
    for (const auto& owed : owed_fields_) fields.push_back(owed.first);
    // Requests that are sent but not yet answered are still in the queue, so their fields count as
    // unsent.
    for (const Request& request : requests_) fields.insert(fields.end(), request.fields.begin(), request.fields.end());
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

void DataManager::local_save() {
    runtime().host.store.write(record_key, json_text(as_json(user_data())));
}

void DataManager::save_user_data(std::initializer_list<const char*> fields) {
    if (!has_account()) return local_save();
    queue_save({fields.begin(), fields.end()});
}

void DataManager::queue_save(std::vector<std::string> fields, std::function<void(const Json&)> on_answer,
                             Action on_failure) {
    // Sorted names without duplicates let queue compare two saves by their field lists, whatever
    // order the callers used.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    // The values are read when the save goes out, so that it carries the newest ones.
    queue({}, Kind::saves, std::move(fields), std::move(on_answer), std::move(on_failure));
}

std::string DataManager::save_record(const std::vector<std::string>& fields) const {
    const Json whole = as_json(user_data());
    Json record{{"save", true}};
    // A field that the record no longer has goes out as null.
    for (const std::string& field : fields) record[field] = whole.value(field, Json());
    return json_text(record);
}

void DataManager::save_delta(const Delta& delta, Action on_saved) {
    // An empty action is replaced, since it is called below and is also handed on as the failure
    // action.
    if (!on_saved) on_saved = [] {};
    if (!has_account()) {
        local_save();
        on_saved();
        return;
    }
    // Spending 50 coins sends {"save_delta": true, "coins": -50}. The field list names what the
    // increment touches in the record, so energy goes out as "energy" but is tracked as
    // "energy_info".
    Json record{{"save_delta", true}};
    std::vector<std::string> fields;
    if (delta.coins) {
        record["coins"] = *delta.coins;
        fields.emplace_back("coins");
    }
    if (delta.energy) {
        record["energy"] = *delta.energy;
        fields.emplace_back("energy_info");
    }
    if (!delta.bonuses.empty()) {
        record["bonuses"] = delta.bonuses;
        fields.emplace_back("bonuses");
    }
    // A change that failed is owed, and reaches the server later: the buyer need not wait for that.
    queue(
        record, Kind::adds, std::move(fields), [on_saved](const Json&) { on_saved(); }, on_saved);
}

void DataManager::server_request(const Json& record, std::function<void(const Json&)> on_answer, Action on_failure) {
    // Gift requests alter what the server holds. As changes they are not dropped on leaving as
    // questions are, and all_sent waits for them.
    const bool changes = record.contains("send_gift") || record.contains("receive_gift");
    queue(record, changes ? Kind::changes : Kind::asks, {}, std::move(on_answer), std::move(on_failure));
}

void DataManager::ask(const Json& record, std::function<void(const Json*)> on_end) {
    queue_ending(record, Kind::asks, std::move(on_end));
}

void DataManager::queue_ending(const Json& record, Kind kind, std::function<void(const Json*)> on_end) {
    // Whoever asks hears of the end either way: a pointer to the answer, valid during the call, or
    // null on failure.
    queue(
        record, kind, {}, [on_end](const Json& answer) { on_end(&answer); }, [on_end] { on_end(nullptr); });
}

void DataManager::owe(Errand kind, Attempt attempt, const Json& state) {
    if (!has_account()) return;
    auto& errand = errands_.emplace_back(
        std::make_shared<Owed>(Owed{.kind = kind, .attempt = std::move(attempt), .state = state}));
    run_errand(errand);
}

void DataManager::seen_on_server(const std::string& field, const Json& value) {
    server_view_[field] = value;
}

Json DataManager::seen_on_server(const std::string& field) const {
    const auto seen = server_view_.find(field);
    // What the server was never seen to hold, it lacks.
    return seen == server_view_.end() ? Json() : seen->second;
}

void DataManager::run_errand(const std::shared_ptr<Owed>& errand) {
    // retry and send_owed run every errand, so one whose attempt is still under way must be passed
    // over or it would be carried out twice at once.
    if (errand->busy) return;
    errand->busy = true;
    const Send send = [this](const Json& record, std::function<void(const Json*)> on_end) {
        queue_ending(record, Kind::changes, std::move(on_end));
    };
    // The attempt may hold on to this callback, and the errand owns the attempt. A weak pointer
    // avoids a cycle that would keep both alive, and a second call after the errand has gone does
    // nothing.
    const auto on_end = [this, weak = std::weak_ptr(errand)](bool taken) {
        const auto ended = weak.lock();
        if (!ended) return;
        ended->busy = false;
        // The errand stays in the list, no longer busy, for the next retry to run again.
        if (!taken) return retry_later();
        std::erase(errands_, ended);
        // What it held back goes now.
        if (ended->kind == Errand::grant_unlimit && !holds_energy() && owed_fields_.contains("energy_info")) retry();
        if (!owes()) forget_failures();
    };
    // The first run passes false and later ones true, which tells the attempt that an earlier try
    // may have reached the server.
    errand->attempt(std::exchange(errand->tried, true), send, on_end);
}

bool DataManager::holds_energy() const {
    return std::any_of(errands_.begin(), errands_.end(),
                       [](const auto& errand) { return errand->kind == Errand::grant_unlimit; });
}

void DataManager::queue(const Json& record, Kind kind, std::vector<std::string> fields,
                        std::function<void(const Json&)> on_answer, Action on_failure) {
    if (leaving_ && kind == Kind::asks) return;
    // The newer save carries every value of the one that waits just before it.
    if (kind == Kind::saves && !requests_.empty() && !requests_.back().sent && requests_.back().kind == Kind::saves &&
        requests_.back().fields == fields) {
        // The waiting save is used again, under a new number that places it after every change
        // numbered so far. Its values are not copied yet, so nothing else needs updating.
        requests_.back().id = ++last_id_;
        return;
    }
    // The player is fixed when the request is queued, so a later change of the loading parameters
    // cannot send it under another account.
    requests_.push_back({.id = ++last_id_,
                         .record = record,
                         .kind = kind,
                         .fields = std::move(fields),
                         .player = player_.value_or(game_data.loading_params),
                         .on_answer = std::move(on_answer),
                         .on_failure = std::move(on_failure)});
    send_next();
}

void DataManager::leave() {
    farewell(true);
}

void DataManager::hand_over() {
    farewell(false);
}

void DataManager::farewell(bool retrying) {
    if (!has_account()) {
        if (loaded()) local_save();
        return;
    }
    // Nobody will read the answers to the others.
    std::erase_if(requests_, [](const Request& request) { return !request.sent && request.kind == Kind::asks; });
    // Set before sending, so that queue refuses questions from now on. Saves, increments and
    // changes are still accepted.
    leaving_ = true;
    // Without retrying, retry_later returns at once after a failure, and what failed stays owed
    // until it is kept in the store.
    retrying_ = retrying;
    failed_retries_ = 0;
    send_all_at_once();
}

// Sends everything and also stores it as unsent. If a save of 120 coins over 100 does arrive, the
// next game finds 120 where it expects 100 and leaves the server's value, so nothing counts twice.
void DataManager::leave_page() {
    if (!has_account()) {
        if (loaded()) local_save();
        return;
    }
    send_all_at_once();
    // The answers may never be heard.
    if (loaded()) keep_owed_changes();
}

void DataManager::send_all_at_once() {
    // Must come first: it merges the waiting saves and increments into one save, which would
    // otherwise go out side by side and could land in the wrong order.
    send_owed();
    // The numbers are collected before sending, because sending a save may remove requests and
    // would upset a walk over the queue.
    std::vector<std::uint64_t> waiting;
    for (const Request& request : requests_) {
        if (!request.sent) waiting.push_back(request.id);
    }
    for (const std::uint64_t id : waiting) send(id);
}

void DataManager::send_owed() {
    // The pending retry would send the same fields again, and this call does its work now.
    retry_.cancel();
    // Every field goes out once, with its newest value, so that no older value can land after it. Increments
    // that wait go with it as that value, which holds them already.
    std::vector<std::string> fields = owed_field_names();
    std::vector<Action> on_saved;
    std::erase_if(requests_, [&](const Request& request) {
        if (request.sent || (request.kind != Kind::saves && request.kind != Kind::adds)) return false;
        fields.insert(fields.end(), request.fields.begin(), request.fields.end());
        // The merged requests do not end by themselves any more, so their callers are told when
        // the save that replaces them ends, whether it succeeds or fails.
        if (request.on_failure) on_saved.push_back(request.on_failure);
        on_saved.insert(on_saved.end(), request.on_end.begin(), request.on_end.end());
        return true;
    });
    // An errand may first ask the server what it holds, which the save then carries.
    for (const auto& errand : std::vector(errands_)) run_errand(errand);
    if (holds_energy() && std::erase(fields, "energy_info") > 0) {
        // It goes once the grant has been settled, which it would undo.
        std::uint64_t& failed = owed_fields_["energy_info"];
        // Marks the energy as owed up to the newest number given out, so that a save written
        // before now cannot clear it.
        failed = std::max(failed, last_id_);
    }
    if (!fields.empty()) {
        const auto on_end = [on_saved] {
            for (const Action& action : on_saved) action();
        };
        queue_save(
            std::move(fields), [on_end](const Json&) { on_end(); }, on_end);
    }
}

DataManager::Failure DataManager::failure() const {
    if (all_sent() && !owes()) return Failure::none;
    // While requests are still under way and none has failed, the state is reported as late.
    return last_failure_ == Failure::none ? Failure::late : last_failure_;
}

bool DataManager::owes(const std::string& field) const {
    return owed_fields_.contains(field) || std::any_of(requests_.begin(), requests_.end(), [&](const Request& request) {
               return std::find(request.fields.begin(), request.fields.end(), field) != request.fields.end();
           });
}

bool DataManager::all_sent() const {
    return std::none_of(requests_.begin(), requests_.end(),
                        [](const Request& request) { return request.kind != Kind::asks; });
}

void DataManager::retry_later() {
    // One timer serves all failures, so several in a row do not add retries or lengthen the pause.
    if (retry_.pending() || (leaving_ && !retrying_)) return;
    constexpr Duration first_pause = 2s;
    constexpr Duration longest_pause = 2min;
    constexpr int longest_doubling = 6;
    // The pauses run 2, 4, 8, 16, 32 and 64 seconds, and from the seventh on 2 minutes, since 2 ×
    // 64 = 128 seconds is cut to 120. The limit on the doubling also keeps the shift from
    // overflowing after many failures.
    const Duration pause = std::min(first_pause * (1 << std::min(failed_retries_, longest_doubling)), longest_pause);
    ++failed_retries_;
    retry_ = scope.delay(pause, [this] { retry(); });
}

void DataManager::retry() {
    for (const auto& errand : std::vector(errands_)) run_errand(errand);
    // The fields stay owed while this save is under way; settle clears them when the server has
    // taken it.
    if (std::vector fields = owed_field_names(); !fields.empty()) queue_save(std::move(fields));
}

std::vector<std::string> DataManager::owed_field_names() const {
    std::vector<std::string> fields;
    for (const auto& owed : owed_fields_) {
        // An errand may have given the player energy on the server, which the player's record does not show until
        // it has answered: a save of the record's energy would undo it.
        if (owed.first != "energy_info" || !holds_energy()) fields.push_back(owed.first);
    }
    return fields;
}

void DataManager::send_next() {
    // A front request that is already sent blocks those behind it, which keeps the requests in
    // order.
    if (!requests_.empty() && !requests_.front().sent) send(requests_.front().id);
}

std::deque<DataManager::Request>::iterator DataManager::find_request(std::uint64_t id) {
    return std::find_if(requests_.begin(), requests_.end(), [id](const Request& request) { return request.id == id; });
}

// A save carries the newest values, which already include the increments queued after it, and
// sending those too would count them twice. If the save carries coins, a waiting {"coins": 20,
// "energy": 1} keeps just its energy. An increment left with no field is removed, and its caller
// is told when the save ends.
void DataManager::fold_into_save(std::uint64_t save_id) {
    const std::vector<std::string> carried = find_request(save_id)->fields;
    std::vector<Action> on_end;
    std::erase_if(requests_, [&](Request& request) {
        if (request.sent || request.kind != Kind::adds || request.id < save_id) return false;
        for (const std::string& field : carried) {
            if (std::erase(request.fields, field) > 0) request.record.erase(delta_key(field));
        }
        if (!request.fields.empty()) return false;
        if (request.on_failure) on_end.push_back(request.on_failure);
        return true;
    });
    // Looked up again, because erasing from the queue invalidates references into it.
    std::vector<Action>& carried_on_end = find_request(save_id)->on_end;
    carried_on_end.insert(carried_on_end.end(), on_end.begin(), on_end.end());
}

void DataManager::send(std::uint64_t id) {
    if (find_request(id)->kind == Kind::saves) fold_into_save(id);
    Request& request = *find_request(id);
    request.sent = true;
    // The newest number given out so far. The values read on the next line contain every change up
    // to it, and settle uses it to tell which failures this save makes good.
    request.written = last_id_;
    request.data = request.kind == Kind::saves ? save_record(request.fields) : json_text(request.record);
    const LoadingParams& player = request.player;
    if (!player.php_url || !game_data.server_secret) {
        runtime().trace("the request for the game server failed: its address or server_secret is not set");
        // Fails through a timer and not at once, so that the caller of queue does not get its
        // callback before queue has returned.
        scope.delay(0ms, [this, id] {
            const HttpResult failure{.error = "no address"};
            finish_request(id, &failure, nullptr);
        });
        return;
    }
    const Form form{
        {"net_id", player.net_id},
        {"user_id", player.user_id},
        {"session_key", player.session_key},
        {"auth_key", player.auth_sig},
        {"app_id", player.app_id},
        {"data", request.data},
        {"sn", md5(request.data + *game_data.server_secret)},
    };
    const auto on_text = [this, id](const std::string& text) {
        const Json answer = parse_json(text);
        const bool sound = !answer.is_discarded();
        if (!sound) runtime().trace("the game server's answer is not JSON");
        // JSON that is not an object is treated as an empty one, which has no "success" and so
        // counts as taken.
        const Json record = answer.is_object() ? answer : Json::object();
        // Marked ok because an answer did arrive: finish_request then reports it as refused and
        // not as unreachable.
        const HttpResult junk{.ok = true};
        finish_request(id, sound ? nullptr : &junk, sound ? &record : nullptr);
    };
    const auto on_failure = [this, id](const HttpResult& failure) {
        if (failure.timed_out) runtime().trace("the game server did not answer in time");
        finish_request(id, &failure, nullptr);
    };
    // A save must reach the server even when the page that sent it is gone. A server that keeps the line open
    // without answering must not hold up every request after this one: the host withdraws it in time.
    net_.request({.url = *player.php_url + "server_request.php",
                  .body = form_encoded(form),
                  .keepalive = true,
                  .answer_time = answer_time},
                 on_text, on_failure);
}

void DataManager::finish_request(std::uint64_t id, const HttpResult* failure, const Json* answer) {
    const auto ended = find_request(id);
    if (ended == requests_.end()) return;
    // The request is moved out and erased before its callbacks run, since they may queue more and
    // so change the queue.
    Request request = std::move(*ended);
    requests_.erase(ended);
    send_next();
    // An answer without "success" counts as taken; {"success": false} does not.
    const bool taken = answer && answer->value("success", Json()) != false;
    Failure how = Failure::none;
    if (!taken)
        how = !failure || failure->ok ? Failure::refused : failure->timed_out ? Failure::late : Failure::unreachable;
    // Comes before the callbacks, so that they find the owed fields and the last failure up to
    // date.
    settle(request, taken, how);
    // A refusal is an answer too and goes to on_answer, so the callback must look at "success"
    // itself where that matters.
    if (answer && request.on_answer) request.on_answer(*answer);
    if (!answer && request.on_failure) request.on_failure();
    for (const Action& action : request.on_end) action();
}

void DataManager::settle(const Request& request, bool taken, Failure how) {
    if (request.kind == Kind::asks) return;
    if (!taken) last_failure_ = how;
    // A change has no fields to owe. Trying it again is up to the errand that sent it.
    if (request.kind == Kind::changes) return;
    if (!taken) {
        // What may have reached the server goes again as the fields' values, which cannot count twice.
        for (const std::string& field : request.fields) {
            std::uint64_t& failed = owed_fields_[field];
            failed = std::max(failed, request.id);
        }
        // The server's view stays: should it have carried the change out after all, its value is no longer the
        // one seen, and the next game leaves it be.
        return retry_later();
    }
    note_taken(request);
    if (request.kind == Kind::saves) {
        // The save holds every change written before it; the server may still lack one that failed after it.
        std::erase_if(owed_fields_, [&](const auto& owed) {
            // A save written at number 9 settles coins that failed under 7, but not coins that
            // failed under 11.
            return owed.second <= request.written &&
                   std::find(request.fields.begin(), request.fields.end(), owed.first) != request.fields.end();
        });
    }
    if (!owes()) forget_failures();
}

void DataManager::forget_failures() {
    failed_retries_ = 0;
    last_failure_ = Failure::none;
}

void DataManager::note_taken(const Request& request) {
    if (request.kind == Kind::saves) {
        // Reads back the text that was sent, because the player's record may have changed since.
        const Json sent = parse_json(request.data);
        for (const std::string& field : request.fields) server_view_[field] = sent.value(field, Json());
        return;
    }
    // An increment shows the server's new value only if the old one was known: 100 seen and 20
    // added gives 120, while a field not seen before becomes discarded.
    for (const std::string& field : request.fields)
        server_view_[field] = added(field, seen_on_server(field), request.record.value(delta_key(field), Json()));
}

void DataManager::load_users_info(Action on_complete) {
    // On a platform that is not social, nothing is loaded and on_complete is not called.
    if (!platform().is_social()) return;
    using Users = std::vector<UserInfo>;
    const auto on_invitable = [this, on_complete = std::move(on_complete)](const Users& users) {
        for (const UserInfo& user : users) {
            // Someone already known, as the player or as a friend, is not inserted again and so
            // does not become invitable.
            if (!user.user_id.empty() && game_data.users_info.emplace(user.user_id, user).second)
                game_data.invitable_friends.push_back(user.user_id);
        }
        on_complete();
    };
    const auto on_friends = [this, on_invitable](const Users& users) {
        for (const UserInfo& user : users) {
            if (user.user_id.empty()) continue;
            game_data.users_info[user.user_id] = user;
            game_data.friends_ids.push_back(user.user_id);
        }
        platform().get_invitable_friends(scope.callback<Users>(on_invitable));
    };
    platform().get_user(scope.callback<Users>([this, on_friends](const Users& users) {
        if (!users.empty() && !users.back().user_id.empty()) game_data.users_info[users.back().user_id] = users.back();
        // The three questions run one after another: the friends must be known before the
        // invitable ones are checked against them.
        platform().get_friends(scope.callback<Users>(on_friends));
    }));
}

}  // namespace vantrel
