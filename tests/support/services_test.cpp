/*
 * Links the services into the shared game state and logs a player in, either from the local store
 * or through a scripted server answer. The services are members built around `game_data`, so their
 * pointers are set in the constructor, before a log-in needs them.
 */
#include "support/services_test.h"

namespace vantrel::test {

ServicesTest::ServicesTest() {
    game_data.location_id = "vantrel";
    game_data.utils = &utils;
    game_data.achievements_manager = &achievements;
    game_data.data_manager = &data;
    game_data.audio_manager = &audio;
    game_data.platformApi = &api;
}

void ServicesTest::log_in_locally() {
    data.load_user_data([this] { utils.load_global_resources([] {}); });
}

void ServicesTest::log_in_to_server() {
    game_data.server_secret = "secret";
    game_data.loading_params = {.net_id = "fb", .user_id = "7", .php_url = "https://game.test/"};
    log_in_locally();
    answer_server({{"user_data", Json::object()}});
}

Json ServicesTest::answer_server(const Json& answer) {
    const TestHost::Request request = host.take_request("server_request.php");
    // The request has already left the queue, so one sent by this callback lines up as a new one.
    request.on_done({.ok = true, .body = answer.dump()});
    return Json::parse(request.field("data"));
}

}  // namespace vantrel::test
