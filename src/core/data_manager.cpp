#include "core/data_manager.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "config/records_json.h"
#include "core/game_utils.h"
#include "net/md5.h"

namespace vantrel {
namespace {

constexpr const char* record_key = "info";
/// The markers of the requests that tell the game server of something done, which an exit must not lose.
constexpr std::array changing_requests{"save", "save_delta", "send_gift", "receive_gift"};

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
            if (!replace_setting(game_data, setting.key(), setting.value()))
                runtime().trace("platform_data: \"" + setting.key() + "\" is no setting");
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
    const Json whole = as_json(user_data());
    Json record{{"save", true}};
    std::vector<std::string> names(fields.begin(), fields.end());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // A field that the record no longer has goes out as null.
    for (const std::string& field : names) record[field] = whole.value(field, Json());
    queue(record, {}, {}, std::move(names));
}

void DataManager::save_delta(const Delta& delta, Action on_saved) {
    if (!on_saved) on_saved = [] {};
    if (!has_account()) {
        local_save();
        on_saved();
        return;
    }
    Json record{{"save_delta", true}};
    if (delta.coins) record["coins"] = *delta.coins;
    if (delta.energy) record["energy"] = *delta.energy;
    if (!delta.bonuses.empty()) record["bonuses"] = delta.bonuses;
    server_request(record, [on_saved = std::move(on_saved)](const Json&) { on_saved(); });
}

void DataManager::server_request(const Json& record, std::function<void(const Json&)> on_answer, Action on_failure) {
    queue(record, std::move(on_answer), std::move(on_failure), std::nullopt);
}

void DataManager::queue(const Json& record, std::function<void(const Json&)> on_answer, Action on_failure,
                        std::optional<std::vector<std::string>> saved_fields) {
    const bool changes = std::any_of(changing_requests.begin(), changing_requests.end(),
                                     [&](const char* marker) { return record.contains(marker); });
    if (leaving_ && !changes) return;
    // The newer save carries every value of the one that waits just before it. Increments are never merged.
    if (saved_fields && !requests_.empty() && !requests_.back().sent && requests_.back().saved_fields == saved_fields) {
        requests_.back().data = json_text(record);
        return;
    }
    requests_.push_back({.id = ++last_id_,
                         .data = json_text(record),
                         .saved_fields = std::move(saved_fields),
                         .changes = changes,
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
    leaving_ = true;
    // Nobody will read the answers to the others.
    std::erase_if(requests_, [](const Request& request) { return !request.sent && !request.changes; });
}

void DataManager::leave_page() {
    if (!has_account()) {
        if (loaded()) local_save();
        return;
    }
    for (Request& request : requests_) {
        if (!request.sent) send(request);
    }
}

bool DataManager::all_sent() const {
    return std::none_of(requests_.begin(), requests_.end(), [](const Request& request) { return request.changes; });
}

void DataManager::send_next() {
    if (!requests_.empty() && !requests_.front().sent) send(requests_.front());
}

void DataManager::send(Request& request) {
    request.sent = true;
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
    // A save must reach the server even when the page that sent it is gone.
    net_.request({.url = *player.php_url + "server_request.php", .body = form_encoded(form), .keepalive = true},
                 on_text, fail);
}

void DataManager::finish_request(std::uint64_t id, const Json* answer) {
    const auto ended =
        std::find_if(requests_.begin(), requests_.end(), [id](const Request& request) { return request.id == id; });
    if (ended == requests_.end()) return;
    const Request request = std::move(*ended);
    requests_.erase(ended);
    send_next();
    if (answer && request.on_answer) request.on_answer(*answer);
    if (!answer && request.on_failure) request.on_failure();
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
