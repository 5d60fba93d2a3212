/*
 * Plays whole situations through the running game and checks which events reach the player, the
 * saved record and the windows. Tests about purchases and adverts swap in a ScriptedApi, so a
 * purchase stays open until the test calls purchase_complete or purchase_failed itself; the others
 * use the adapter the game starts with. Most expectations come in pairs, what the player sees now
 * and what stored_record() holds. Time moves through wait(), so windows, flights and loads are
 * checked after a stated delay.
 */
#include <set>

#include "core/game_utils.h"
#include "screens/game.h"
#include "support/game_test.h"
#include "support/services_test.h"

namespace vantrel::test {
namespace {

/// The game with a store that answers only when the test says so.
struct Routing : GameTest {
    void start_with_slow_store(const Json& record) {
        start(record);
        // The adapter is built from game_data() and installed in it, so the start has to come
        // first. The fixture owns the object, and platformApi merely points at it.
        game_data().platformApi = &api.emplace(game_data());
    }
    /// Returns the item's id.
    std::string buy(const std::string& type) {
        const ShopItem& item = *game_data().shop_item_of_type(type);
        game_data().utils->start_purchase(item);
        return item.item_id;
    }
    Game& game() { return *app->game(); }

    std::optional<ScriptedApi> api;
};

TEST_F(Routing, EachPurchaseIsCreditedAtMostOnceAndOnlyWithItsOwnItem) {
    Json record = passed(1);
    record["purchase_item"] = {{"item_id", "quillmarsh_coins_4"}};
    start_with_slow_store(record);
    EXPECT_FALSE(stored_record().contains("purchase_item"));

    // Nothing that awaits an answer holds up a purchase, and a second tap is a second purchase.
    const std::string coins = buy("coins");
    const std::string unlimit = buy("unlimit");
    buy("coins");
    EXPECT_EQ(api->purchases, (Names{coins, unlimit, coins}));
    EXPECT_EQ(user().purchase_item->item_id, coins);

    // Late, out of order, twice, and for items that nobody is buying.
    for (const std::string& item :
         {std::string("quillmarsh_coins_4"), std::string("500"), unlimit, coins, unlimit, coins, coins}) {
        // Two coin purchases and one unlimit are waiting. The first two ids match none of them,
        // unlimit is credited once and coins twice, and the second unlimit and the third coins
        // find nothing left to settle.
        game().purchase_complete({item});
        close_windows();
    }
    // 525 coins before, and 500 for each of the two packs, make 1525; a third credit would show as
    // 2025.
    EXPECT_EQ(stored_record()["coins"], 525 + 2 * 500);
    EXPECT_TRUE(user().energy_info.unlimited());
    EXPECT_FALSE(stored_record().contains("purchase_item"));
    EXPECT_TRUE(host.traced("\"quillmarsh_coins_4\", of which no purchase awaits an answer"));
    EXPECT_TRUE(host.traced("\"500\", of which no purchase awaits an answer"));

    // A failure ends only its own purchase.
    buy("unlimit");
    buy("coins");
    game().purchase_failed({unlimit});
    EXPECT_EQ(windows(), Names{"purchase_failed"});
    close_windows();
    // The second failure finds no purchase of its own waiting, and tells the player nothing.
    game().purchase_failed({unlimit});
    EXPECT_EQ(windows(), Names{});
    // The coin purchase outlived the failure of unlimit, so its answer still pays: 1525 + 500 =
    // 2025.
    game().purchase_complete({coins});
    EXPECT_EQ(stored_record()["coins"], 525 + 3 * 500);
}

TEST_F(Routing, ALateTorchIsStockedAndLateKeysBecomePrizes) {
    start_with_slow_store(passed(1));
    // With hint as the sole entry, the prize is known beforehand and the last expectation can name
    // a number.
    game_data().win_bonus.init = {{"hint", 1}};
    for (const char* type : {"torch", "keys"}) {
        buy(type);
        game().purchase_complete({api->purchases.back()});
        EXPECT_EQ(windows(), Names{"purchase_complete"});
        close_windows();
    }
    EXPECT_EQ(stored_record()["bonuses"]["torch"], 6);
    EXPECT_EQ(stored_record()["bonuses"]["hint"], 10);
}

TEST_F(Routing, ASinglePackBoughtInALevelIsUsedAtOnce) {
    Json record = passed(3);
    record["coins"] = 1000;
    // Nothing is in stock, so a tap on a bonus button opens the shop window instead of using the
    // bonus.
    record["bonuses"] = {{"hint", 0}, {"bomb", 0}, {"freeze", 0}, {"torch", 0}};
    start(record);
    for (const char* id : {"hint", "bomb", "freeze"}) game_data().bonus_packs[id] = {{.amount = 1, .price = 200}};
    enter_level();
    const std::size_t things_before = things().size();
    // A failed ASSERT_EQ leaves just this lambda, and the test then goes on to its next
    // expectation. The three seconds give the bonus time to take effect before anything is
    // counted.
    const auto buy_and_use = [&](const std::string& bonus_id) {
        tap("button_" + bonus_id);
        ASSERT_EQ(windows(), Names{"buy_bonus"});
        press("button_buy");
        wait(3s);
    };

    buy_and_use("bomb");
    EXPECT_EQ(things().size(), things_before - 3);
    buy_and_use("hint");
    EXPECT_THAT(find("hint_marks")->children(), testing::SizeIs(1));
    const std::string time = text_of("time_txt");
    buy_and_use("freeze");
    // The text was read before the purchase, and buy_and_use has let three seconds pass since, so
    // an equal text means the clock stands still.
    EXPECT_EQ(text_of("time_txt"), time);
    // Three packs at 200 each leave 400 of the 1000 coins. The stock is back at zero because each
    // pack held one piece, already used.
    EXPECT_EQ(stored_record()["coins"], 400);
    EXPECT_EQ(stored_record()["bonuses"], record["bonuses"]);
}

TEST_F(Routing, ANoticeWaitsForTheWindowsThatEndALevel) {
    start_with_slow_store(passed(1));
    enter_level();
    buy("coins");
    win_level();
    // Read after the win, so that what the win itself earns is not mistaken for part of the pack.
    const int coins = user().coins;
    game().purchase_complete({"quillmarsh_coins_1"});
    EXPECT_EQ(user().coins, coins + 500);

    Names seen;
    // The bound of nine ends the loop even if a window refuses to close; four are expected.
    while (!windows().empty() && seen.size() < 9) {
        seen.push_back(windows().back());
        press("button_close");
        wait(50ms);
    }
    EXPECT_EQ(seen, (Names{"final_item", "level_complete", "level_bonus", "purchase_complete"}));
    EXPECT_EQ(state().screen, "MAP");
}

TEST_F(Routing, TheAchievementNoticeLeavesTheWindowsOfAWinUncovered) {
    // A quick win, and a second level of three stars: two achievements over the two windows.
    start(passed(1));
    enter_level();
    win_level();
    std::set<std::string> shown_beside, covered;
    const auto look = [&] {
        const ClipPtr badge = find("achievement_holder");
        if (!badge) return;
        // The two rectangles belong to clips with different parents, so they are compared in stage
        // coordinates.
        const Rect notice = badge->parent()->stage_bounds();
        for (const std::string& id : windows()) {
            const ClipPtr window = find(id);
            if (!window) continue;
            shown_beside.insert(id);
            for (const char* part : {"cover", "ribbon", "button_close"}) {
                if (notice.overlaps(window->child(part)->stage_bounds())) covered.insert(id + "." + part);
            }
        }
    };
    for (int step = 0; step < 10; ++step) {
        wait(100ms);
        look();
    }
    press("button_continue");
    for (int step = 0; step < 60; ++step) {
        wait(100ms);
        look();
    }
    // Proves that the notice and both windows were really on stage together; without it an empty
    // set of covered parts would mean nothing. A std::set is sorted, so the order here is
    // alphabetical and not that of appearance.
    EXPECT_THAT(shown_beside, testing::ElementsAre("final_item", "level_complete"));
    EXPECT_THAT(covered, testing::IsEmpty());
}

TEST_F(Routing, ASceneThatCannotBeHadOrPlayedLeavesAWorkingMapSaysSoAndCostsNothing) {
    options.embedded_content = false;
    start(passed(1));
    const std::string path = "embedded_content/levels/vantrel/level_02.scene";
    const std::string empty_scene = R"({"root": "A", "symbols": {"A": {}}})";
    // The first content is no scene at all. The second has the right mark, a length of four bytes
    // with the lowest first (35, 0, 0, 0) and valid JSON, but its root symbol is empty, so it can
    // be read and not played.
    for (const std::string& bytes :
         {std::string("not found"),
          "VNTSCENE" + std::string{static_cast<char>(empty_scene.size()), 0, 0, 0} + empty_scene}) {
        host.files[path] = bytes;
        tap("button_play");
        wait(5s);
        EXPECT_EQ(state().screen, "MAP");
        EXPECT_TRUE(find("loading_holder")->children().empty());
        EXPECT_EQ(windows(), Names{"level_unloaded"});
        EXPECT_EQ(user().energy_info.energy, 15);
        EXPECT_EQ(stored_record()["energy_info"]["energy"], 15);
        press("button_continue");
    }
    EXPECT_TRUE(host.traced("cannot be read") && host.traced("cannot be played"));
    host.files.erase(path);
    enter_level();
}

TEST_F(Routing, TheNetworksLocaleChoosesAmongTheOfferedLanguages) {
    // A Canadian French locale picks fr by its language part. Portuguese is not on offer and gives
    // en, not the saved de; the saved choice counts when the network tells no locale.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"fr_CA", "fr"}, {"pt_BR", "en"}, {std::nullopt, "de"}};
    for (const auto& [locale, want] : cases) {
        // The old game ends before the store is filled, because a game that exits may still write
        // its own record.
        app.reset();
        host.store.values["info"] = R"({"lang": "de"})";
        launch();
        game_data().loading_params.net_id = "fb";
        if (locale) game_data().users_info["0"] = {.user_id = "0", .locale = locale};
        tap("button_skip_login");
        EXPECT_EQ(user().lang, want);
    }
}

TEST_F(Routing, AdvertsFollowTheirRuleAndSpareAPayingPlayer) {
    options.config_override =
        R"({"ads": {"preroll": {"available": true, "location_id": "vantrel", "level_id": 1, "probability": 100}}})";
    start_with_slow_store(passed(1));
    // The list of adverts is not cleared between the rounds, so a single entry after the second
    // one means that the paying player added none.
    for (const bool paid : {false, true}) {
        user().payable = paid;
        enter_level();
        tap("button_home");
        press("button_yes");
        wait(1s);
        EXPECT_EQ(api->adverts, Names{"preroll"});
    }
}

}  // namespace
}  // namespace vantrel::test
