/*
 * Calls the offline adapter directly and looks at the outcome right after each call, with no page
 * message or network answer played in between. The listeners set up by watch turn events into
 * texts, and events() empties that list on reading, so each expectation covers just the calls made
 * since the one before it.
 */
#include "platform_api/default_api.h"

#include "platform_api/adapter_test.h"

namespace vantrel::test {
namespace {

class OfflineAdapter : public AdapterTest {
protected:
    // The member api is built before this body runs, so the listeners are in place before a test
    // makes its first call.
    OfflineAdapter() { watch(api); }

    DefaultApi api{game_data};
};

TEST_F(OfflineAdapter, LogsTheLocalPlayerInAndCreditsEveryPurchaseBeforeTheCallReturns) {
    api.init();
    EXPECT_TRUE(api.get_api_ready());
    EXPECT_EQ(events(), Names{"API_READY"});

    api.login();
    EXPECT_EQ(events(), Names{"LOGIN_COMPLETE"});
    const LoadingParams& params = game_data.loading_params;
    EXPECT_EQ((Names{params.net_id, params.user_id}), (Names{"none", "0"}));

    api.purchase_item({.item_id = "coins1"});
    EXPECT_EQ(events(), Names{"PURCHASE_COMPLETE coins1"});
    api.purchase_item({.item_id = "unlimit"});
    EXPECT_EQ(events(), Names{"PURCHASE_COMPLETE unlimit"});
    // The second purchase replaces the first in the player's data.
    EXPECT_EQ(game_data.user_data.purchase_item.value().item_id, "unlimit");
}

TEST_F(OfflineAdapter, SkipsToTheLocalPlayerAndHasNobodyToAskForAnything) {
    // The id set here has to be gone after skip_login, or has_account could still find an account.
    game_data.loading_params.user_id = "7";
    api.skip_login();
    EXPECT_EQ(events(), Names{"LOGIN_COMPLETE"});
    EXPECT_FALSE(game_data.loading_params.has_account());

    api.get_user(collect());
    api.get_friends(collect());
    api.get_invitable_friends(collect());
    ASSERT_EQ(answers.size(), 1U) << "only the invitable friends are answered, at once";
    EXPECT_TRUE(answers[0].empty());

    api.show_invite({.message_invite = "Come", .user_id = "1"});
    api.send_gift({"1", "For you"});
    for (const char* ad_id : {"preroll", "interstitial", "top_banner"}) api.ads_show(ad_id);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(sent_to_page().empty());
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(api.get_currency(), "dollar");
    EXPECT_FALSE(api.is_mobile() || api.is_social());
}

}  // namespace
}  // namespace vantrel::test
