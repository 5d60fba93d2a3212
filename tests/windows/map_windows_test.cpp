#include "windows/windows_test.h"

namespace vantrel::test {
namespace {

using ::testing::ElementsAre;

using MapWindows = WindowsTest;

TEST_F(MapWindows, TheFullScreenToggleFollowsTheDisplaysReport) {
    user.full_screen = true;
    open({.window_id = "options"});
    tap("button_full_screen");
    EXPECT_EQ(host.full_screen_wanted, true);
    // The saved setting and the request both say full screen, but the button keeps frame 2 until
    // the display itself reports the change.
    EXPECT_EQ(find("button_full_screen")->frame(), 2);
    runtime.full_screen_changed.emit(true);
    EXPECT_EQ(find("button_full_screen")->frame(), 1);
}

TEST_F(MapWindows, SettingsAreSavedAtOnceAndTheEnabledLanguagesFillTheColumn) {
    open({.window_id = "options"});
    tap("button_sound");
    EXPECT_EQ(stored_record()["sound"], 0);

    open({.window_id = "select_language"});
    EXPECT_FALSE(find("button_es"));
    const double pitch = find("button_ru")->y() - find("button_en")->y();
    EXPECT_DOUBLE_EQ(find("button_de")->y() - find("button_fr")->y(), pitch);
    tap("button_de");
    windows.update_language();
    EXPECT_EQ(text_of("select_language.title_txt"), "Sprache");
    EXPECT_EQ(stored_record()["lang"], "de");
}

TEST_F(MapWindows, ABadgeShowsItsProgressAndItsTipAfterARest) {
    user.achievements.counters["items"] = 12;
    user.achievements.shown["2"] = true;
    open({.window_id = "user_achievements"});
    EXPECT_EQ(text_of("achievement1.amount_txt"), "12/20");
    EXPECT_FALSE(find("achievement2.amount_txt"));

    // The tip needs a rest of between 700 and 800 ms on the badge, and goes as soon as the pointer
    // moves off.
    runtime.stage.pointer_move(point_of("achievement1"));
    wait(700ms);
    EXPECT_FALSE(find("description_txt"));
    wait(100ms);
    EXPECT_EQ(text_of("description_txt"), "Find 20 hidden things.");
    runtime.stage.pointer_move({0, 0});
    EXPECT_FALSE(find("description_txt"));
}

TEST_F(MapWindows, ATappedBadgeKeepsItsTipUntilTheNextTouch) {
    // The pointer leaves after the tap, as a lifted finger does. A tip that followed hovering
    // alone would vanish here.
    const auto touch = [this](const std::string& name) {
        tap(name);
        runtime.stage.pointer_leave();
    };
    open({.window_id = "user_achievements"});
    touch("achievement2");
    touch("achievement1");
    wait(1s);
    EXPECT_EQ(text_of("description_txt"), "Find 20 hidden things.");
    touch("button_page2");
    EXPECT_FALSE(find("description_txt"));
}

TEST_F(MapWindows, OnlyTheFriendsShownAreInvitedAndTheyStandCentred) {
    open({.window_id = "invite_friends", .random_friends = {"1", "2", "3", "4"}});
    tap("button_invite");
    // The window has three places, so the fourth friend is neither shown nor invited.
    EXPECT_THAT(*api.invitations.at(0).users, ElementsAre("1", "2", "3"));
    windows.clean_windows();

    open({.window_id = "invite_friends", .random_friends = {"1", "2"}});
    EXPECT_FALSE(find("user_invite3"));
    // Opposite x values put the pair evenly about the zero of their parent.
    EXPECT_EQ(find("user_invite1")->x(), -find("user_invite2")->x());
}

TEST_F(MapWindows, AGiftWaitsUntilItIsTaken) {
    const RatingEntry gift{.user_id = "9", .gift_id = "bomb"};
    const int bombs = user.bonus_count("bomb");
    user.receive_gift = gift;
    // The order matters: the gift is set once, before the loop. Closing must leave it pending for
    // the second pass to take, which then raises the stock by one.
    for (const bool taken : {false, true}) {
        open({.window_id = "receive_gift", .receive_gift_user = gift});
        tap(taken ? "button_continue" : "button_close");
        EXPECT_EQ(user.receive_gift.has_value(), !taken);
        EXPECT_EQ(user.bonus_count("bomb"), bombs + (taken ? 1 : 0));
    }
}

TEST_F(MapWindows, ABonusGiftShowsItsPictureAndSendsTheBoosterMessageInThePlayersLanguage) {
    user.lang = "de";
    game_data.users_info["9"] = {.user_id = "9", .first_name = "Alexandra"};
    const RatingEntry gift{.user_id = "9", .gift_id = "hint"};
    open({.window_id = "send_gift", .send_gift_user = gift});
    EXPECT_EQ(find("gift_holder")->children().size(), 1U);
    EXPECT_EQ(text_of("send_gift.info_txt"),
              "Hilf deinem Freund mit einem Bonus bei der Suche. Es kostet dich nichts!");
    EXPECT_EQ(text_of("user_gift.txt_name"), "Alexandra");

    // Tapping the friend sends an invitation and leaves the window open, so that the gift can
    // still be sent.
    tap("user_gift");
    ASSERT_EQ(api.invitations.size(), 1U);
    EXPECT_EQ(api.invitations[0].user_id, "9");
    tap("button_send");
    ASSERT_EQ(api.gifts.size(), 1U);
    EXPECT_EQ(api.gifts[0].user_id, "9");
    EXPECT_EQ(api.gifts[0].message, "Hier ist ein Bonus für deine Suche in Vantrel!");
    EXPECT_EQ(user.send_gift_user->gift_id, "hint");
    EXPECT_TRUE(windows.open_ids().empty());
}

}  // namespace
}  // namespace vantrel::test
