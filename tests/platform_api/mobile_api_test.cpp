/*
 * Drives the Android adapter with scripted services in the place of the log-in package, the
 * adverts and the store. The log-in and advert doubles write their calls into one shared list, so
 * a test can check the order across both. The adapter owns the doubles, while the fixture keeps
 * plain pointers through which a test sets their state and plays their answers. Notices and
 * runtime signals are emitted by hand, and the adapter's own events are read back as texts.
 */
#include "platform_api/mobile_api.h"

#include "platform_api/adapter_test.h"

namespace vantrel::test {
namespace {

using Notice = SocialLogin::Notice;

// Answers on the spot: a request runs its callback with the current records before it returns, and
// logout raises its notice at once. The log-in notice does not come by itself, so a test has to
// emit it.
struct ScriptedLogin final : SocialLogin {
    explicit ScriptedLogin(Names& log) : calls(log) {}

    bool supported() const override { return is_supported; }
    void init_facebook(const std::string& app_id) override { calls.push_back("init " + app_id); }
    bool authenticated() const override { return is_authenticated; }
    void authenticate(const std::string& permissions) override { calls.push_back("authenticate " + permissions); }
    void logout() override { notice.emit(Notice::logged_out); }
    void request_profile(OnRecords on_answer) override { on_answer(records); }
    void request_friends(OnRecords on_answer) override { on_answer(records); }
    void show_request_dialog(const std::string& message, const std::string& title) override {
        calls.push_back(title + ": " + message);
    }

    Names& calls;
    bool is_supported = true;
    // Calling authenticate does not change this; a test sets it to play a player who has accepted.
    bool is_authenticated = false;
    // Null until a test fills it, which plays a request that brought nothing.
    Json records;
};

// The value of ready stays as the test set it, since neither a load nor a show changes it.
struct ScriptedAdverts final : AdvertExtension {
    explicit ScriptedAdverts(Names& log) : calls(log) {}

    void set_keys(const std::optional<std::string>&, const std::string& key) override { calls.push_back(key); }
    void preload_interstitial() override { calls.emplace_back("preload"); }
    bool interstitial_ready() const override { return ready; }
    void show_interstitial() override { calls.emplace_back("show"); }

    Names& calls;
    bool ready = false;
};

// Keeps the callback instead of running it, so that a test decides when the outcome comes and can
// send it twice.
struct ScriptedStore final : DeviceStore {
    void purchase(const std::string&, OnOutcome on_outcome) override { answer = std::move(on_outcome); }

    OnOutcome answer;
};

class AndroidAdapter : public AdapterTest {
protected:
    AndroidAdapter() { watch(api); }

    // Hands the new service over to the caller and leaves its address in `kept`, which is valid
    // for as long as the adapter holds the service.
    template <class Service, class... Args>
    static std::unique_ptr<Service> make(Service*& kept, Args&... args) {
        auto service = std::make_unique<Service>(args...);
        kept = service.get();
        return service;
    }

    // These four must stand before api. Members are set up in the order of declaration, and
    // building api fills the three pointers and passes on calls; declared later, the pointers
    // would be reset to null and calls would be used before it exists.
    Names calls;
    ScriptedLogin* login = nullptr;
    ScriptedAdverts* adverts = nullptr;
    ScriptedStore* store = nullptr;
    AndroidApi api{game_data, {make(login, calls), make(adverts, calls), make(store)}};
};

TEST_F(AndroidAdapter, SetsThePackageUpOnceAndOnlyWhereItIsSupported) {
    game_data.facebook_app_id = "42";
    // Without support neither the log-in nor the invitation reaches the package, not even its
    // set-up.
    login->is_supported = false;
    api.login();
    api.show_invite({.message_invite = "Too early"});
    EXPECT_EQ(calls, Names{});

    login->is_supported = true;
    api.login();
    // An authenticated player is not asked for permissions again, so the second log-in leaves no
    // note.
    login->is_authenticated = true;
    api.login();
    api.show_invite({.message_invite = "Come and play"});
    // The title "Inviting a friend" comes from the adapter, as the test passes only the message.
    EXPECT_EQ(calls,
              (Names{"init 42", "authenticate public_profile,user_friends,email", "Inviting a friend: Come and play"}));
}

TEST_F(AndroidAdapter, LogsInWithTheProfileAndOutAgain) {
    game_data.urls.php_url = "https://game.test/";
    game_data.facebook_picture_host = "https://pictures.test";
    // The number 7 becomes a text, and the empty first name gives way to the full name, while the
    // last name is taken as it is. The picture address is built from the host and the id.
    login->records = R"([{"id": 7, "name": "Ann Lee", "properties": {"first_name": "", "last_name": "Lee"}}])"_json;
    api.login();
    login->notice.emit(Notice::logged_in);

    // A reference, so that the check after the log-out sees the changed values.
    const LoadingParams& params = game_data.loading_params;
    EXPECT_EQ(events(), (Names{"LOADED", "LOGIN_COMPLETE"}));
    EXPECT_EQ((Names{params.user_id, params.net_id, params.session_key, params.auth_sig, params.php_url.value_or("")}),
              (Names{"7", "fb", "none", "none", "https://game.test/"}));
    const UserInfo& player = game_data.users_info.at("7");
    EXPECT_EQ((Names{player.first_name, player.last_name, player.pic_big}),
              (Names{"Ann Lee", "Lee", "https://pictures.test/7/picture?type=square"}));

    api.logout();
    EXPECT_EQ(events(), Names{"LOGOUT_COMPLETE"});
    EXPECT_FALSE(params.has_account());
}

TEST_F(AndroidAdapter, AFailedOrUselessProfileLogsNobodyIn) {
    api.login();
    // No answer, no records, a record that is not an object and one without an id: LOADED still
    // comes each time, but LOGIN_COMPLETE does not.
    for (const char* records : {"null", "[]", "[5]", R"([{"name": "No id"}])"}) {
        login->records = Json::parse(records);
        login->notice.emit(Notice::logged_in);
        EXPECT_EQ(events(), Names{"LOADED"}) << records;
    }
    EXPECT_FALSE(game_data.loading_params.has_account());
}

TEST_F(AndroidAdapter, AnswersWithTheFriendsOnlyWhenTheyHaveCome) {
    // The records are still null here, so the callback must not run; only the second request
    // counts in the answers.
    api.get_friends(collect());
    login->records = R"([{"id": "1", "properties": {"first_name": "Bo"}}, {"id": "2"}])"_json;
    api.get_friends(collect());
    ASSERT_EQ(answers.size(), 1U);
    ASSERT_EQ(answers[0].size(), 2U);
    EXPECT_EQ((Names{answers[0][0].first_name, answers[0][1].first_name}), (Names{"Bo", ""}));
}

TEST_F(AndroidAdapter, ShowsOnlyAnInterstitialThatIsReady) {
    EXPECT_FALSE(api.admob_show());
    game_data.admob = {.available = true, .interstitial_key = "unit"};
    api.init();
    api.ads_show("interstitial");
    adverts->ready = true;
    for (const char* ad_id : {"preroll", "top_banner", "interstitial"}) api.ads_show(ad_id);
    // The game server's settings may take the adverts away after the start.
    game_data.admob.available = false;
    api.ads_show("interstitial");
    // The show is the last note: it brings no new load with it, and the request made after the
    // adverts were taken away leaves nothing.
    EXPECT_EQ(calls, (Names{"unit", "preload", "preload", "show"}));
}

TEST_F(AndroidAdapter, PassesOnFocusTheBackKeyAndOneOutcomeOfAPurchase) {
    api.init();
    runtime.focus_changed.emit(false);
    runtime.focus_changed.emit(true);
    runtime.back_key.emit();
    api.purchase_item({.item_id = "coins1"});
    store->answer("coins1", true);
    // The store repeats its outcome, and the adapter must pass on only the first, or the player
    // would be credited twice.
    store->answer("coins1", true);
    EXPECT_EQ(events(), (Names{"API_READY", "DEACTIVATE", "ACTIVATE", "BACK_KEY_PRESSED", "PURCHASE_COMPLETE coins1"}));
    EXPECT_EQ(game_data.user_data.purchase_item.value().item_id, "coins1");
}

TEST_F(AndroidAdapter, WithoutServicesNobodyIsLoggedInAndNothingIsSold) {
    // A second adapter on the same data and runtime. The fixture's own adapter is never started
    // here, so the events come from this one.
    AndroidApi shipped(game_data, absent_mobile_services());
    watch(shipped);
    game_data.admob.available = true;
    shipped.init();
    shipped.login();
    shipped.purchase_item({.item_id = "coins1"});
    EXPECT_FALSE(shipped.admob_show());
    EXPECT_EQ(events(), (Names{"API_READY", "PURCHASE_FAILED coins1"}));
}

}  // namespace
}  // namespace vantrel::test
