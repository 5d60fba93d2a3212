#include "core/data_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/records_json.h"
#include "core/game_utils.h"
#include "net/md5.h"

namespace vantrel {
namespace {

constexpr const char* record_key = "info";
/// How long the game server may take to answer, after which the request counts as failed.
constexpr Duration answer_time = 30s;

}  // namespace

DataManager::DataManager(GameData& shared)
    : Component(shared), net_(shared.runtime), loading_(shared.runtime.scheduler) {
    runtime().host.store.open(game_data.game_name);
}

DataManager::~DataManager() {
    if (loaded() && !has_account()) local_save();
}

bool DataManager::has_account() const {
    return player_.value_or(game_data.loading_params).has_account();
}

void DataManager::load_user_data(Action on_complete) {
    if (loaded()) return;
    loading_.clear();
    if (!has_account()) {
        load_local();
        on_complete();
        return;
    }
    const auto on_answer = [this, user_id = game_data.loading_params.user_id,
                            on_complete = std::move(on_complete)](const Json& answer) {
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
    if (!game_data.clear_cookies) {
        if (const auto stored = runtime().host.store.read(record_key, is_sound))
            record = read_user_data(parse_json(*stored), record);
    }
    user_data() = std::move(record);
    player_ = game_data.loading_params;
}

bool DataManager::accept_init(const Json& answer) {
    try {
        user_data() = read_user_data(answer.value("user_data", Json()), game_data.init_user_data);
    } catch (const RecordError& error) {
        runtime().trace(std::string("the server's record is unusable: ") + error.what());
        return false;
    }
    player_ = game_data.loading_params;

    const Json settings = answer.value("platform_data", Json::object());
    for (const auto& setting : settings.items()) {
        try {
            for (const std::string& place : replace_setting(game_data, setting.key(), setting.value()))
                runtime().trace("platform_data: \"" + place + "\" is no setting");
        } catch (const RecordError& error) {
            runtime().trace(std::string("platform_data: ") + error.what());
        }
    }
    return true;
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
    if (!on_saved) on_saved = [] {};
    if (!has_account()) {
        local_save();
        on_saved();
        return;
    }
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
    const bool changes = record.contains("send_gift") || record.contains("receive_gift");
    queue(record, changes ? Kind::changes : Kind::asks, {}, std::move(on_answer), std::move(on_failure));
}

void DataManager::ask(const Json& record, std::function<void(const Json*)> on_end) {
    queue_ending(record, Kind::asks, std::move(on_end));
}

void DataManager::queue_ending(const Json& record, Kind kind, std::function<void(const Json*)> on_end) {
    queue(
        record, kind, {}, [on_end](const Json& answer) { on_end(&answer); }, [on_end] { on_end(nullptr); });
}

void DataManager::owe(Attempt attempt) {
    if (!has_account()) return;
    auto& errand = errands_.emplace_back(std::make_shared<Errand>(Errand{.attempt = std::move(attempt)}));
    run_errand(errand);
}

void DataManager::run_errand(const std::shared_ptr<Errand>& errand) {
    if (errand->busy) return;
    errand->busy = true;
    const Send send = [this](const Json& record, std::function<void(const Json*)> on_end) {
        queue_ending(record, Kind::changes, std::move(on_end));
    };
    const auto on_end = [this, weak = std::weak_ptr(errand)](bool taken) {
        const auto ended = weak.lock();
        if (!ended) return;
        ended->busy = false;
        if (!taken) return retry_later();
        std::erase(errands_, ended);
        // What it held back goes now.
        if (errands_.empty() && owed_fields_.contains("energy_info")) retry();
        if (!owes()) failed_retries_ = 0;
    };
    errand->attempt(std::exchange(errand->tried, true), send, on_end);
}

void DataManager::queue(const Json& record, Kind kind, std::vector<std::string> fields,
                        std::function<void(const Json&)> on_answer, Action on_failure) {
    if (leaving_ && kind == Kind::asks) return;
    // The newer save carries every value of the one that waits just before it. Increments are never merged.
    if (kind == Kind::saves && !requests_.empty() && !requests_.back().sent && requests_.back().kind == Kind::saves &&
        requests_.back().fields == fields) {
        requests_.back().id = ++last_id_;
        return;
    }
    requests_.push_back({.id = ++last_id_,
                         .data = kind == Kind::saves ? std::string() : json_text(record),
                         .kind = kind,
                         .fields = std::move(fields),
                         .player = player_.value_or(game_data.loading_params),
                         .on_answer = std::move(on_answer),
                         .on_failure = std::move(on_failure)});
    send_next();
}

void DataManager::leave() {
    if (!has_account()) {
        if (loaded()) local_save();
        return;
    }
    // Nobody will read the answers to the others.
    std::erase_if(requests_, [](const Request& request) { return !request.sent && request.kind == Kind::asks; });
    send_owed();
    leaving_ = true;
}

void DataManager::leave_page() {
    if (!has_account()) {
        if (loaded()) local_save();
        return;
    }
    send_owed();
    for (Request& request : requests_) {
        if (!request.sent) send(request);
    }
}

void DataManager::send_owed() {
    retry_.cancel();
    // Every field goes out once, with its newest value, so that no older value can land after it. Increments
    // that wait go with it as that value, which holds them already.
    std::vector<std::string> fields = owed_field_names();
    std::vector<Action> on_saved;
    std::erase_if(requests_, [&](const Request& request) {
        if (request.sent || (request.kind != Kind::saves && request.kind != Kind::adds)) return false;
        fields.insert(fields.end(), request.fields.begin(), request.fields.end());
        if (request.on_failure) on_saved.push_back(request.on_failure);
        return true;
    });
    // An errand may first ask the server what it holds, which the save then carries.
    for (const auto& errand : std::vector(errands_)) run_errand(errand);
    if (!fields.empty()) {
        const auto on_end = [on_saved] {
            for (const Action& action : on_saved) action();
        };
        queue_save(
            std::move(fields), [on_end](const Json&) { on_end(); }, on_end);
    }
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
    if (leaving_ || retry_.pending()) return;
    constexpr Duration first_pause = 2s;
    constexpr Duration longest_pause = 2min;
    constexpr int longest_doubling = 6;
    const Duration pause = std::min(first_pause * (1 << std::min(failed_retries_, longest_doubling)), longest_pause);
    ++failed_retries_;
    retry_ = scope.delay(pause, [this] { retry(); });
}

void DataManager::retry() {
    for (const auto& errand : std::vector(errands_)) run_errand(errand);
    if (std::vector fields = owed_field_names(); !fields.empty()) queue_save(std::move(fields));
}

std::vector<std::string> DataManager::owed_field_names() const {
    std::vector<std::string> fields;
    for (const auto& owed : owed_fields_) {
        // An errand may have changed the energy on the server, which the player's record does not show until it
        // has answered: a save of the record's energy would undo it.
        if (owed.first != "energy_info" || errands_.empty()) fields.push_back(owed.first);
    }
    return fields;
}

void DataManager::send_next() {
    if (!requests_.empty() && !requests_.front().sent) send(requests_.front());
}

void DataManager::send(Request& request) {
    request.sent = true;
    if (request.kind == Kind::saves) request.data = save_record(request.fields);
    const std::uint64_t id = request.id;
    const LoadingParams& player = request.player;
    const auto fail = [this, id] { finish_request(id, nullptr); };
    if (!player.php_url || !game_data.server_secret) {
        runtime().trace("the request for the game server failed: its address or server_secret is not set");
        scope.delay(0ms, fail);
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
        const Json record = answer.is_object() ? answer : Json::object();
        finish_request(id, sound ? &record : nullptr);
    };
    // A server that keeps the line open without answering must not hold up every request after this one.
    request.deadline = scope.delay(answer_time, [this, id] {
        runtime().trace("the game server did not answer in time");
        finish_request(id, nullptr);
    });
    // A save must reach the server even when the page that sent it is gone.
    net_.request({.url = *player.php_url + "server_request.php", .body = form_encoded(form), .keepalive = true},
                 on_text, fail);
}

void DataManager::finish_request(std::uint64_t id, const Json* answer) {
    const auto ended =
        std::find_if(requests_.begin(), requests_.end(), [id](const Request& request) { return request.id == id; });
    if (ended == requests_.end()) return;
    Request request = std::move(*ended);
    requests_.erase(ended);
    request.deadline.cancel();
    send_next();
    settle(request, answer && answer->value("success", Json()) != false);
    if (answer && request.on_answer) request.on_answer(*answer);
    if (!answer && request.on_failure) request.on_failure();
}

void DataManager::settle(const Request& request, bool taken) {
    if (request.kind != Kind::saves && request.kind != Kind::adds) return;
    if (!taken) {
        // What may have reached the server goes again as the fields' values, which cannot count twice.
        for (const std::string& field : request.fields) {
            std::uint64_t& failed = owed_fields_[field];
            failed = std::max(failed, request.id);
        }
        return retry_later();
    }
    if (request.kind == Kind::saves) {
        // The save holds every change written before it; the server may still lack one that failed after it.
        std::erase_if(owed_fields_, [&](const auto& owed) {
            return owed.second < request.id &&
                   std::find(request.fields.begin(), request.fields.end(), owed.first) != request.fields.end();
        });
    }
    if (!owes()) failed_retries_ = 0;
}

void DataManager::load_users_info(Action on_complete) {
    if (!platform().is_social()) return;
    using Users = std::vector<UserInfo>;
    const auto on_invitable = [this, on_complete = std::move(on_complete)](const Users& users) {
        for (const UserInfo& user : users) {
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
        platform().get_friends(scope.callback<Users>(on_friends));
    }));
}

}  // namespace vantrel
