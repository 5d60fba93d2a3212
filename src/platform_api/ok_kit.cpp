/*
 * Each kit call becomes a JSON message to the page, sent through call(), which adds the call id
 * and the method name. Only the answer to connect is handled here, as a signal; OkApi::flash_call
 * deals with the answers to showNotification and postMediatopic.
 */
#include "platform_api/ok_kit.h"

#include <nlohmann/json.hpp>

#include "platform_api/answers.h"

namespace vantrel {
namespace {

void call(Page& page, const char* method, Json arguments) {
    arguments["call_id"] = "ok_kit";
    arguments["method"] = method;
    page.js_call(json_text(arguments));
}

}  // namespace

PageOkKit::PageOkKit(Runtime& runtime) : page_(runtime.host.page), scope_(runtime.scheduler) {
    runtime.flash_call.connect(scope_, [this](const std::string& text) {
        const Json message = parse_json(text);
        // Messages for other methods are ignored. Any result but "ok" is emitted as false, so a
        // connect error also reaches the listener.
        if (text_at(message, "method") == "connect") connection.emit(text_at(message, "result") == "ok");
    });
}

void PageOkKit::connect(const std::string& connection_name) {
    call(page_, "connect", {{"connection", connection_name}});
}

void PageOkKit::show_notification(const std::string& text, const std::string& request_id,
                                  const std::optional<std::string>& recipients) {
    Json arguments{{"text", text}, {"request_id", request_id}};
    if (recipients) arguments["users"] = *recipients;
    call(page_, "showNotification", std::move(arguments));
}

void PageOkKit::set_window_size(int width, int height) {
    call(page_, "setWindowSize", {{"width", width}, {"height", height}});
}

void PageOkKit::show_permissions(const std::string& permission) {
    call(page_, "showPermissions", {{"permission", permission}});
}

void PageOkKit::post_mediatopic(const std::string& attachment, const std::string& status) {
    // The attachment is already JSON text, so it travels as a string inside the message and not as
    // a nested object.
    call(page_, "postMediatopic", {{"attachment", attachment}, {"status", status}});
}

}  // namespace vantrel
