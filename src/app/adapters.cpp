/*
 * Decides which platform the game talks to, and hands over the log-in details that came with the
 * page. The tests run in a fixed order and the first match returns: the mobile option, then
 * `logged_user_id`, then `facebook`, then the default adapter. Whatever a branch does not set in
 * `loading_params` keeps its default there.
 */
#include "app/adapters.h"

#include "platform_api/default_api.h"
#include "platform_api/fb_api.h"
#include "platform_api/mobile_api.h"
#include "platform_api/ok_api.h"

namespace vantrel {

std::unique_ptr<PlatformApi> make_platform_api(GameData& game_data, const AppOptions& options) {
    // Returns before any page parameter is read, so `loading_params` is left untouched.
    if (options.mobile) return std::make_unique<AndroidApi>(game_data, absent_mobile_services());

    // An absent parameter gives nullopt, while one that is present but empty gives an empty string
    // and still counts as given in the tests below.
    const auto parameter = [&](const std::string& name) {
        const auto found = options.page_params.find(name);
        return found == options.page_params.end() ? std::nullopt : std::optional(found->second);
    };
    LoadingParams& params = game_data.loading_params;
    params.php_url = parameter("php_url");
    params.effective_width = parameter("effective_width").value_or("");
    params.game_height = parameter("game_height").value_or("");

    if (const auto user_id = parameter("logged_user_id")) {
        params.net_id = "ok";
        params.user_id = *user_id;
        params.app_id = parameter("application_key").value_or("");
        params.session_key = parameter("session_key").value_or("");
        params.auth_sig = parameter("auth_sig").value_or("");
        params.api_server = parameter("api_server").value_or("");
        params.apiconnection = parameter("apiconnection").value_or("");
        params.session_secret_key = parameter("session_secret_key").value_or("");
        params.refplace = parameter("refplace").value_or("none");
        params.referer = parameter("referer").value_or("none");
        params.notif_id = parameter("notif_id").value_or("none");
        return std::make_unique<OkApi>(game_data, std::make_unique<PageOkKit>(game_data.runtime));
    }
    // No user_id is set on this path, so has_account() is still false when the adapter is
    // returned.
    if (parameter("facebook")) {
        params.net_id = "fb";
        params.app_id = parameter("fb_app_id").value_or("");
        params.refplace = params.referer = "none";
        params.request_ids = parameter("request_ids");
        return std::make_unique<FbApi>(game_data);
    }
    return std::make_unique<DefaultApi>(game_data);
}

}  // namespace vantrel
