/*
 * Covers the shops, where coins are spent at once and money goes through the platform's store. The
 * tests look at how a purchase, its answer and the closing of the window may interleave: an answer
 * inside the call, one after the window has gone, a failed save, or a second tap. Prices and
 * labels come from game_data, which a test changes before it opens the window. ShopsWithAnAccount
 * logs in to a server, so there the test itself decides when a save is answered.
 */
#include "windows/windows_test.h"

namespace vantrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Shops = WindowsTest;

/// A store that answers inside the call.
struct InstantStore final : PlatformApi {
    using PlatformApi::PlatformApi;
    // Runs the answer before the window's own tap handler has returned. A test has to set it
    // before it taps a buy button.
    void purchase_item(const ShopItem& /*item*/) override { answer(); }
    Action answer;
};

TEST_F(Shops, DiscountsReferToTheSmallestPackWhereverItIsListed) {
    std::reverse(game_data.shop.begin(), game_data.shop.end());
    open({.window_id = "buy_coins"});
    Names labels;
    for (const char* cell : {"1", "2", "3", "4"})
        labels.push_back(text_of(std::string("item_buy") + cell + ".sale_amount"));
    // The list is reversed, so the smallest pack now stands in cell 4. It is the measure for the
    // others and has no discount of its own.
    EXPECT_THAT(labels, ElementsAre("-50%", "-39%", "-24%", ""));
}

TEST_F(Shops, AMissingItemHidesItsOfferAndTheWindowStillCloses) {
    game_data.shop.clear();
    game_data.bonus_packs.clear();
    // Keeps the row sold for money, which has no price once the shop is empty.
    game_data.energy_items = {game_data.energy_items.back()};
    for (const char* id : {"buy_energy", "buy_coins", "buy_bonus_packs", "buy_bonus", "buy_special_pack", "super_deal",
                           "no_stars", "level_bonus"}) {
        open({.window_id = id, .bonus_id = "torch", .timeout = 1min});
        EXPECT_FALSE(find("button_buy") || find("button_unlock")) << id;
        tap("button_close");
        EXPECT_THAT(windows.open_ids(), IsEmpty()) << id;
    }
}

TEST_F(Shops, EnergyRowsFillTheCellsInOrderAndTheLastSellsUnlimitedEnergyForMoney) {
    open({.window_id = "no_energy"});
    const Names prices{text_of("energy_item1.price_txt"), text_of("energy_item2.price_txt"),
                       text_of("energy_item3.price_txt"), text_of("energy_item4.price_txt")};
    EXPECT_THAT(prices, ElementsAre("250", "500", "750", "0.99"));
    EXPECT_EQ(text_of("energy_item3.description_txt"), "+5 energy");
    EXPECT_EQ(text_of("energy_item4.unlimit_txt"), "Unlimited");
    EXPECT_EQ(text_of("energy_item4.description_txt"), "for 24 hours");
    tap("energy_item4.button_buy");
    EXPECT_THAT(api.purchases, ElementsAre("quillmarsh_unlimit"));
    // A money purchase leaves the window open, unlike one paid in coins.
    EXPECT_THAT(windows.open_ids(), ElementsAre("no_energy"));
    windows.clean_windows();

    // Cells without a row keep their authored look, and nothing to tap.
    game_data.energy_items.resize(2);
    open({.window_id = "buy_energy"});
    EXPECT_EQ(text_of("energy_item2.price_txt"), "500");
    for (const char* cell : {"energy_item3", "energy_item4"}) {
        EXPECT_FALSE(find(std::string(cell) + ".button_buy")) << cell;
        EXPECT_EQ(text_of(std::string(cell) + ".price_txt"), "") << cell;
    }
}

TEST_F(Shops, TheEnergyShopDoesNotEraseANoticeThatComesAtOnce) {
    InstantStore store(game_data);
    // The notice opens while the shop is still inside its purchase call. If the shop swept the
    // windows after that call, it would take the notice with it.
    store.answer = [&] {
        windows.clean_windows();
        windows.show_window({.window_id = "purchase_failed"});
    };
    game_data.platformApi = &store;
    open({.window_id = "buy_energy"});
    tap("energy_item4.button_buy");
    EXPECT_THAT(windows.open_ids(), ElementsAre("purchase_failed"));
    // The shop's own close is what resumes the map.
    EXPECT_THAT(sent, ElementsAre("WINDOW_CLOSED"));
}

TEST_F(Shops, KeysThatArriveInsideThePurchaseCallAreTaken) {
    InstantStore store(game_data);
    // purchase_complete() is true when a window is waiting for keys, so the box window must note
    // its order before it calls the store.
    store.answer = [&] { EXPECT_TRUE(windows.purchase_complete()); };
    game_data.platformApi = &store;
    open({.window_id = "level_bonus"});
    wait(1s);
    tap("box_item1");
    wait(2s);
    tap("button_buy");
    EXPECT_EQ(text_of("current_keys_txt"), "x5");
}

TEST_F(Shops, ABonusUsedAtOnceNeverEntersTheSavedStock) {
    user.coins = 1000;
    // Writes a first record, so that the stock before and after can be compared.
    data.local_save();
    const Json stock = stored_record()["bonuses"];
    for (const char* bonus_id : {"torch", "skip"}) {
        open({.window_id = "buy_bonus", .bonus_id = bonus_id});
        tap("button_buy");
    }
    EXPECT_EQ(stored_record()["coins"], 300);
    EXPECT_EQ(stored_record()["bonuses"], stock);

    // The rest of a larger pack is kept.
    const int torches = user.bonus_count("torch");
    // One of the three torches is used at once, so two reach the stock.
    game_data.bonus_packs["torch"] = {{.amount = 3, .price = 100}};
    open({.window_id = "buy_bonus", .bonus_id = "torch"});
    tap("button_buy");
    EXPECT_EQ(stored_record()["bonuses"]["torch"], torches + 2);
}

TEST_F(Shops, TheDealCountsDownAndClosesAfterZero) {
    open({.window_id = "super_deal", .timeout = 62s});
    EXPECT_EQ(text_of("time_txt"), "01:02");
    wait(60s);
    EXPECT_THAT(text_of("time_txt"), ::testing::AnyOf("00:02", "00:01"));
    wait(3s);
    EXPECT_THAT(sent, ElementsAre("pause music", "super_deal", "resume music", "stop super_deal", "WINDOW_CLOSED"));
}

TEST_F(Shops, ADealThatIsSweptAwayGivesTheMusicBackAndClosesNothingLater) {
    open({.window_id = "super_deal", .timeout = 5s});
    take_sent();
    // A sweep sends no WINDOW_CLOSED, yet the music must come back. The wait below then runs well
    // past the 5 s of the deal, to show that its timer does not close the options.
    windows.clean_windows();
    open({.window_id = "options"});
    wait(10s);
    EXPECT_THAT(sent, ElementsAre("resume music", "stop super_deal"));
    EXPECT_THAT(windows.open_ids(), ElementsAre("options"));
}

TEST_F(Shops, ADealShowsZeroUntilTheNextTickAndABoughtOneClosesNothingLater) {
    open({.window_id = "super_deal", .timeout = 1s});
    // Exactly 1 s after the opening the clock reads zero, but the window closes one tick later.
    wait(450ms);
    EXPECT_EQ(text_of("time_txt"), "00:00");
    EXPECT_THAT(windows.open_ids(), ElementsAre("super_deal"));
    wait(1s);
    EXPECT_THAT(windows.open_ids(), IsEmpty());

    open({.window_id = "super_deal", .timeout = 2min});
    EXPECT_EQ(text_of("time_txt"), "02:00");
    wait(450ms);
    EXPECT_EQ(text_of("time_txt"), "01:59");
    take_sent();
    tap("button_buy");
    // The music stays paused until the notice of the purchase.
    EXPECT_THAT(take_sent(), ElementsAre("stop super_deal", "WINDOW_CLOSED"));
    EXPECT_THAT(api.purchases, ElementsAre("quillmarsh_time_limited_offer"));
    open({.window_id = "options"});
    take_sent();
    // Outlasts the two minutes of the deal that was bought.
    wait(5min);
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_THAT(windows.open_ids(), ElementsAre("options"));
}

TEST_F(Shops, TheSpecialPackStartsOnePurchaseAndWaitsForItsNotice) {
    open({.window_id = "buy_special_pack", .level_id = 3});
    Names contents;
    for (const char* field : {"hint_amount", "bomb_amount", "freeze_amount", "button_buy.price_txt"})
        contents.push_back(text_of(field));
    EXPECT_THAT(contents, ElementsAre("x4", "x2", "x1", "0.99"));
    tap("button_buy");
    EXPECT_EQ(user.purchase_item->item_id, "quillmarsh_special_pack");
    // Even with nothing pending any more, the window has had its one purchase.
    utils.forget_purchases();
    tap("button_buy");
    EXPECT_THAT(api.purchases, ElementsAre("quillmarsh_special_pack"));
    EXPECT_THAT(windows.open_ids(), ElementsAre("buy_special_pack"));
}

class ShopsWithAnAccount : public WindowsTest {
protected:
    void SetUp() override { log_in_to_server(); }
};

TEST_F(ShopsWithAnAccount, OneTapBuysOnceAndALateAnswerClosesNoOtherWindow) {
    user.coins = 1000;
    open({.window_id = "buy_energy"});
    // The first tap takes 250 coins; while its save is open, neither the same row nor another may
    // charge again.
    tap("energy_item1.button_buy");
    tap("energy_item1.button_buy");
    tap("energy_item2.button_buy");
    EXPECT_EQ(user.coins, 750);

    // Closes the shop with the save still unanswered, so the answer finds the options window in
    // its place.
    tap("button_close");
    open({.window_id = "options"});
    take_sent();
    while (sent.empty()) answer_server();
    EXPECT_THAT(sent, ElementsAre("coins -250", "UPDATE_ENERGY", "add_hearts"));
    EXPECT_THAT(windows.open_ids(), ElementsAre("options"));
}

TEST_F(ShopsWithAnAccount, ASaveThatFailsOrNeverAnswersStillEndsThePurchase) {
    user.coins = 1000;
    for (const bool answers : {true, false}) {
        open({.window_id = "buy_energy"});
        tap("energy_item1.button_buy");
        take_sent();
        // Both failures end the purchase as a success would: the window closes and the coins stay
        // spent.
        host.take_request().on_done(answers ? HttpResult{.error = "no route"}
                                            : HttpResult{.error = "no answer came in time", .timed_out = true});
        EXPECT_THAT(sent, ElementsAre("WINDOW_CLOSED", "coins -250", "UPDATE_ENERGY", "add_hearts")) << answers;
        EXPECT_THAT(windows.open_ids(), IsEmpty());
        // Drops what is left over, so that the next pass takes its own request.
        host.requests.clear();
    }
    // Two passes at 250 each leave 500 of the 1000.
    EXPECT_EQ(user.coins, 500);
}

}  // namespace
}  // namespace vantrel::test
