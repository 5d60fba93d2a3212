/*
 * Requests to the REST interface go through request(), which signs them, and fetch_json(), which
 * parses the answer, traces errors and catches MalformedAnswer thrown by the callbacks. Profile
 * lookups meet in users_get(), which splits the ids into batches and gathers the records in
 * users_. Dialogs take another path: a message goes out to the page, and its answer comes back
 * through flash_call() to become an event.
 */
#include "platform_api/ok_api.h"

#include <nlohmann/json.hpp>

#include "engine/strings.h"
#include "net/multipart_data.h"
#include "platform_api/answers.h"

namespace vantrel {
namespace {

// The two field lists differ only in age, so read_user serves both.
constexpr const char* profile_fields = "uid,first_name,last_name,gender,age,pic_1,pic_3,url_profile";
constexpr const char* friend_fields = "uid,first_name,last_name,gender,pic_1,pic_3,url_profile";
constexpr const char* photo_permission = "PHOTO_CONTENT";

UserInfo read_user(const Json& record) {
    return {
        .user_id = text_at(record, "uid"),
        .first_name = text_at(record, "first_name"),
        .last_name = text_at(record, "last_name"),
        .gender = text_at(record, "gender"),
        .url_profile = text_at(record, "url_profile"),
        .pic_big = text_at(record, "pic_3"),
        .pic_small = text_at(record, "pic_1"),
        .age = text_at(record, "age"),
    };
}

// The ids come as one text: "12,34" gives the users "12" and "34".
FriendsParams recipients(const Json& message) {
    return {split(read_id(value_at(message, "data")), ',')};
}

}  // namespace

void OkApi::init() {
    // Connected before connect() is called, so that no answer can be missed. A failed connection
    // leaves api_ready false and sends nothing.
    kit_->connection.connect(scope, [this](bool connected) {
        if (!connected) return;
        api_ready = true;
        send(API_READY);
    });
    kit_->connect(game_data.loading_params.apiconnection);
}

// A payment produces an event for success and for failure, whereas the other dialogs produce one
// only when the result is "ok". The item id comes from the purchase in progress, not from the
// answer, so a payment answer with no purchase open is rejected.
void OkApi::flash_call(const Json& message) {
    const std::string method = text_at(message, "method");
    const bool ok = text_at(message, "result") == "ok";
    if (method == "showPayment") {
        if (purchase_in_progress().empty()) throw MalformedAnswer("nothing is being bought");
        // Only a result in words says how the payment went; ending the purchase on anything else would leave the
        // real answer that follows nothing to credit.
        if (!value_at(message, "result").is_string()) throw MalformedAnswer("the payment answer has no result");
        send(ok ? PURCHASE_COMPLETE : PURCHASE_FAILED, {.item_id = purchase_in_progress()});
    } else if (ok && method == "showInvite") {
        send(FRIENDS_INVITED, recipients(message));
    } else if (ok && method == "showNotification") {
        send(FRIENDS_NOTIFICATED, recipients(message));
    } else if (ok && method == "postMediatopic") {
        send(WALL_POSTED);
    }
}

void OkApi::purchase_item(const ShopItem& item) {
    request_purchase(item, {{"price", parse_json(number_text(item.price))}});
}

void OkApi::send_gift(const Gift& gift) {
    js_call({{"call_id", "send_gift"}, {"user_id", gift.user_id}, {"message", gift.message}});
}

void OkApi::send_notification(const Notification& notification) {
    std::optional<std::string> users;
    // Without a list, users stays unset and the kit leaves the field out of its message; an empty
    // list still sends the field.
    if (notification.users) users = join(*notification.users, ",");
    kit_->show_notification(notification.message, "", users);
}

void OkApi::mediatopic_post(const std::string& comment, const std::string& photo_url) {
    // The image is nested in the app block, and the whole attachment is passed on as JSON text.
    // Json::array makes the one-element list explicit, since braces around a single Json value can
    // also be taken as a copy of it.
    const Json image{{"url", photo_url}, {"mark", "mediatopic"}, {"title", "Сыграть самому"}};
    const Json text{{"type", "text"}, {"text", comment}};
    const Json app{{"type", "app"}, {"text", "Заходите скорей в игру!"}, {"images", Json::array({image})}};
    kit_->post_mediatopic(json_text({{"media", Json::array({text, app})}}), "off");
}

void OkApi::request(const std::string& method, OkRestRequest::Params params, OnAnswer on_complete) {
    const OkRestRequest call(game_data.loading_params, method, std::move(params));
    // The method name labels the request in the trace, which keeps the signed address out of it.
    fetch_json(method, {.url = call.url()}, std::move(on_complete));
}

void OkApi::fetch_json(const std::string& name, HttpRequest request, OnAnswer on_complete) {
    net_.request(std::move(request), [this, name, on_complete = std::move(on_complete)](const std::string& text) {
        try {
            const Json answer = parse_json(text);
            // Invalid JSON shows up here as a discarded value. The error_code test is false for
            // arrays and booleans, so those answers go on to the callback.
            if (answer.is_discarded()) throw MalformedAnswer("the answer is not JSON");
            // The error's own message may quote the request, with its keys.
            if (answer.contains("error_code"))
                return runtime().trace("OK " + name + ": error " + text_at(answer, "error_code"));
            // Called inside the try, so a callback can end its operation by throwing
            // MalformedAnswer.
            on_complete(answer);
        } catch (const MalformedAnswer& error) {
            runtime().trace("OK " + name + ": " + error.what());
        }
    });
}

void OkApi::users_get(const std::vector<std::string>& ids, const std::string& fields, OnUsers handler) {
    // Without this return no request would be made, and the handler would never be called.
    if (ids.empty()) return handler({});
    // Rounds up: 250 ids give (250 + 99) / 100 = 3 requests, of 100, 100 and 50 ids. The counter
    // is shared because each request holds its own copy of collect. The handler runs once, after
    // the last batch to arrive; if one batch fails, the count never reaches zero and the handler
    // is not called.
    const auto outstanding = std::make_shared<std::size_t>((ids.size() + part_size - 1) / part_size);
    const OnAnswer collect = [this, outstanding, handler = std::move(handler)](const Json& answer) {
        const std::vector<UserInfo> users = read_users(answer, read_user);
        users_.insert(users_.end(), users.begin(), users.end());
        if (--*outstanding == 0) handler(users_);
    };
    for (auto first = ids.begin(); first != ids.end();) {
        const auto last = first + std::min<std::ptrdiff_t>(part_size, ids.end() - first);
        request("users.getInfo", {{"uids", join({first, last}, ",")}, {"fields", fields}}, collect);
        first = last;
    }
}

// The callback's list is a separate copy, so removing the record from users_ does not shorten it.
// If the record stayed, the player would appear twice after get_friends, which asks for the same
// id again.
void OkApi::get_user(OnUsers on_complete) {
    users_get({game_data.loading_params.user_id}, profile_fields,
              [this, on_complete = std::move(on_complete)](std::vector<UserInfo> users) {
                  // The caller takes the player's own record for itself.
                  if (!users_.empty()) users_.pop_back();
                  on_complete(std::move(users));
              });
}

void OkApi::get_users(const std::vector<std::string>& ids, OnUsers on_complete) {
    users_get(ids, profile_fields, std::move(on_complete));
}

void OkApi::get_friends(OnUsers on_complete) {
    request("friends.getAppUsers", {}, [this, on_complete = std::move(on_complete)](const Json& answer) {
        if (!answer.is_object()) throw MalformedAnswer("the answer is not a record");
        const Json& uids = value_at(answer, "uids");
        // A null uids counts as no friends. The player's own id is added in either case, so the
        // lookup is never empty.
        std::vector<std::string> ids = uids.is_null() ? std::vector<std::string>() : read_ids(uids);
        ids.push_back(game_data.loading_params.user_id);
        users_get(ids, friend_fields, on_complete);
    });
}

void OkApi::get_invitable_friends(OnUsers on_complete) {
    request("friends.get", {}, [this, on_complete = std::move(on_complete)](const Json& answer) {
        std::vector<std::string> ids = read_ids(answer);
        // Friends who already have a record in users_info are dropped, leaving those still to be
        // invited.
        std::erase_if(ids, [this](const std::string& id) { return game_data.users_info.contains(id); });
        users_get(ids, friend_fields, on_complete);
    });
}

void OkApi::photo_upload(std::string bytes, std::string comment) {
    // Shared, so that the nested callbacks can be copied without copying the picture's bytes.
    const auto photo = std::make_shared<const Photo>(Photo{std::move(bytes), std::move(comment)});
    request("users.hasAppPermission", {{"ext_perm", photo_permission}}, [this, photo](const Json& permitted) {
        // Checked first because get<bool>() on another type throws a library exception that
        // fetch_json does not catch.
        if (!permitted.is_boolean()) throw MalformedAnswer("the answer is neither true nor false");
        if (!permitted.get<bool>()) return kit_->show_permissions(photo_permission);
        request("photosV2.getUploadUrl", {}, [this, photo](const Json& answer) { post_photo(*photo, answer); });
    });
}

void OkApi::post_photo(const Photo& photo, const Json& destination) {
    const std::string url = text_at(destination, "upload_url");
    const std::vector<std::string> ids = read_ids(value_at(destination, "photo_ids"));
    if (!is_web_address(url) || ids.empty()) throw MalformedAnswer("there is no place to upload to");
    MultipartData body;
    if (!body.addFile(photo.bytes, ids.front())) throw MalformedAnswer("the photo id has a line break");

    // The id and comment are captured by value, because the answer may come after the photo has
    // gone.
    const auto commit = [this, id = ids.front(), comment = photo.comment](const Json& answer) {
        // The id may hold a dot, so it cannot be part of a path.
        const Json& photos = value_at(answer, "photos");
        // This test must come before photos[id], as reading a missing key of a const Json is
        // undefined.
        if (!photos.contains(id)) throw MalformedAnswer("the photo is missing");
        const std::string token = read_id(value_at(photos[id], "token"));
        request("photosV2.commit", {{"photo_id", id}, {"token", token}, {"comment", comment}}, [](const Json&) {});
    };
    fetch_json("photo upload", {.url = url, .body = body.data(), .content_type = MultipartData::content_type()},
               commit);
}

}  // namespace vantrel
