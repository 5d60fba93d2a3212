/*
 * Plays the hosting page for the Facebook adapter: page_says feeds in JSON messages, and
 * sent_to_page returns what the adapter posted. Both events() and sent_to_page() empty their lists
 * on reading, so the order of the checks matters and each one sees just what is new. The tests
 * follow log-in, friends, purchases, dialogs and adverts through these two channels, including
 * messages with missing or wrongly typed fields.
 */
#include "platform_api/fb_api.h"

#include "platform_api/adapter_test.h"

namespace vantrel::test {
namespace {

class FacebookAdapter : public AdapterTest {
protected:
    FacebookAdapter() { watch(api); }

    FbApi api{game_data};
};

TEST_F(FacebookAdapter, StoresThePlayerBeforeTheLogInCompletesAndThenDeletesRequests) {
    game_data.loading_params.request_ids = "a,b";
    // This runs while LOGIN_COMPLETE is being raised, so it proves that the player is stored by
    // then. Reading the page messages here also takes the log-in request off the list; if the
    // listener never ran, that request would turn up in the last check of the test.
    api.on(scope, LOGIN_COMPLETE, [&] {
        EXPECT_EQ(game_data.loading_params.user_id, "7");
        EXPECT_EQ(game_data.users_info.at("7").locale, "de_DE");
        EXPECT_EQ(sent_to_page(), R"([{"call_id": "login"}])"_json);
    });
    api.login();
    // The id comes as the number 7 and is kept as the text "7".
    page_says(R"({"call_id": "login", "user_id": 7, "user_data": {"id": "7", "locale": "de_DE"}})");
    EXPECT_EQ(events(), Names{"LOGIN_COMPLETE"});
    // The comma-separated "a,b" goes out as a list of two ids, and only after the log-in event,
    // since the listener has seen no such message.
    EXPECT_EQ(sent_to_page(), R"([{"call_id": "delete_requests", "request_ids": ["a", "b"]}])"_json);
}

TEST_F(FacebookAdapter, EveryFriendsAnswerGoesToTheKeptCallback) {
    const char* friends = R"({"call_id": "friends", "response": {"data": [
        {"id": "1", "picture": {"data": {"url": "photo"}}}, {"id": "2", "picture": "none"}]}})";
    // Nobody has asked for friends yet, so this answer has no callback to go to and is dropped.
    page_says(friends);
    api.get_friends(collect());
    // Neither an answer of the other kind nor one whose data is not a list may reach the callback
    // kept by get_friends.
    page_says(R"({"call_id": "invitable_friends", "response": {"data": []}})");
    page_says(R"({"call_id": "friends", "response": {"data": "wrong"}})");
    EXPECT_TRUE(answers.empty());

    // The callback stays in place after it has been used: two answers follow one request, and the
    // one without a response counts as an empty list.
    page_says(friends);
    page_says(R"({"call_id": "friends"})");
    ASSERT_EQ(answers.size(), 2U);
    // The second friend's picture is a text instead of an object, which leaves the address empty
    // and keeps the friend in the list.
    EXPECT_EQ((Names{answers[0].at(0).pic_big, answers[0].at(1).pic_big}), (Names{"photo", ""}));
    EXPECT_TRUE(answers[1].empty());
}

TEST_F(FacebookAdapter, TurnsPageMessagesIntoEvents) {
    api.purchase_item({.item_id = "x"});
    // A purchase answer is matched by its item id. Once that is a text, anything but an object
    // with the status "completed" counts as a failure, even the bare text "completed".
    const std::pair<const char*, Names> cases[] = {
        {R"({"call_id": "purchase", "item_id": "x", "response": {"status": "completed"}})", {"PURCHASE_COMPLETE x"}},
        {R"({"call_id": "purchase", "item_id": "x", "response": {"status": "failed"}})", {"PURCHASE_FAILED x"}},
        {R"({"call_id": "purchase", "item_id": "x", "response": "completed"})", {"PURCHASE_FAILED x"}},
        // Nothing tells whose these are, and the purchase still awaits its answer.
        {R"({"call_id": "purchase"})", {}},
        {R"({"call_id": "purchase", "item_id": null, "response": {"status": "failed"}})", {}},
        {R"({"call_id": "purchase", "item_id": ["x"], "response": {"status": "completed"}})", {}},
        {R"({"call_id": "purchase", "response": {"status": "completed"}})", {}},
        {R"({"call_id": "purchase", "item_id": "x", "response": {"status": "completed"}})", {"PURCHASE_COMPLETE x"}},
        {R"({"call_id": "friends_invite", "response": {"to": ["1", 2]}})", {"FRIENDS_INVITED 1 2"}},
        {R"({"call_id": "friends_invite", "response": {"to": "1"}})", {}},
        {R"({"call_id": "friends_invite"})", {}},
        {R"({"call_id": "app_request", "response": [1]})", {"NOTIFICATION_REPLY ask_stars [1]"}},
        {R"({"call_id": "reward_user"})", {"REWARD_USER reward_ad"}},
        {R"({"call_id": "wall_post"})", {"WALL_POSTED"}},
        {R"({"call_id": "mute"})", {"MUTE"}},
        {R"({"call_id": "unmute"})", {"UNMUTE"}},
        {R"({"call_id": "login", "user_data": {"id": "7"}})", {}},
        {R"({"user_id": "7"})", {}},
        {R"(["login"])", {}},
    };
    // The messages go to one adapter in this order, and reading the events empties them each time,
    // so an empty expectation means that this message alone raised nothing.
    for (const auto& [message, wanted] : cases) {
        page_says(message);
        EXPECT_EQ(events(), wanted) << message;
    }
    // The log-in message above has user data but no user_id, so it must not store a player.
    EXPECT_TRUE(game_data.users_info.empty());
    EXPECT_TRUE(host.traced("an id is missing"));
}

TEST_F(FacebookAdapter, AsksThePageForItsDialogs) {
    api.show_invite({"Come", Names{"1", "2"}});
    api.send_gift({"3", "For you"});
    api.wall_post({"picture", "Title", "Text"});
    EXPECT_FALSE(host.full_screen_wanted);
    // The purchase is the one call of this test made with full_screen set, and it has to leave
    // full_screen_wanted at false.
    game_data.user_data.full_screen = true;
    api.purchase_item({.item_id = "x", .og = "og/x.html"});
    EXPECT_EQ(host.full_screen_wanted, false);
    EXPECT_EQ(sent_to_page(), R"([
        {"call_id": "friends_invite", "message": "Come", "users": "1,2"},
        {"call_id": "app_request", "message": "For you", "users": "3"},
        {"call_id": "wall_post", "image_url": "picture", "title": "Title", "description": "Text"},
        {"call_id": "purchase", "item_id": "x", "og": "og/x.html"}])"_json);
}

TEST_F(FacebookAdapter, ShowsOnlyTheAdvertsThatTheSettingsHaveUnitsFor) {
    const auto show_all = [&] {
        for (const char* ad_id : {"interstitial", "preroll", "top_banner", "reward"}) api.ads_show(ad_id);
    };
    // With no advert settings at all, the four requests send nothing and leave a trace.
    show_all();
    EXPECT_TRUE(sent_to_page().empty());
    EXPECT_TRUE(host.traced("no advert unit"));

    Ads& ads = game_data.ads.emplace();
    // The third value is a size, which goes out for the preroll and the banner but not for the
    // interstitial.
    ads.slots["interstitial"].lsm = {"i", "1", "unused"};
    ads.slots["preroll"].lsm = {"p", "2", "640x480"};
    ads.banner = Ads::Banner{.lsm = AdRule::Unit{"b", "3", "728x90"}};
    // The reward advert still has no unit, so four requests give three messages, and ads_hide adds
    // the fourth.
    show_all();
    api.ads_hide();
    EXPECT_EQ(sent_to_page(), R"([
        {"call_id": "show_interstitial", "adkey": "i", "slot": "1"},
        {"call_id": "show_preroll", "adkey": "p", "slot": "2", "ad_size": "640x480"},
        {"call_id": "show_banner", "banner_type": "top_banner", "adkey": "b", "slot": "3", "ad_size": "728x90"},
        {"call_id": "hide_banners"}])"_json);
}

}  // namespace
}  // namespace vantrel::test
