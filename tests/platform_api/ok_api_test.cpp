/*
 * Plays both partners of the OK adapter: the REST server, by answering requests held in the test
 * host, and the hosting page, by JSON messages. Several operations are chains in which one answer
 * triggers the next request, so a test has to answer them in the order in which they are sent. The
 * helpers take a request off the host, feed it a body and return it, which lets a test look at its
 * signed fields afterwards. Malformed answers and unusable upload destinations are played as well,
 * to show where a chain ends.
 */
#include "platform_api/ok_api.h"

#include "net/md5.h"
#include "platform_api/adapter_test.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;

class OkAdapter : public AdapterTest {
protected:
    OkAdapter() {
        // The adapter is already built when this body runs, so it has to read these values when it
        // uses them and not when it is constructed.
        game_data.loading_params = {.net_id = "ok",
                                    .user_id = "7",
                                    .app_id = "APP",
                                    .session_key = "SESSION",
                                    .api_server = "https://api.test/",
                                    .apiconnection = "link",
                                    .session_secret_key = "SECRET"};
        watch(api);
    }

    /// Answers the oldest request whose address holds the text, and returns that request.
    HttpRequest answer(const std::string& part_of_url, const std::string& body) {
        // The request leaves the queue before its callback runs, because the callback may send the
        // next request of the chain.
        const TestHost::Request taken = host.take_request(part_of_url);
        taken.on_done({.ok = true, .body = body});
        return taken.request;
    }

    // Reuses the host's reader for form bodies by passing it the text after the question mark.
    // Without a question mark, find gives npos, adding 1 wraps to 0, and the whole address is read
    // as fields.
    static std::string query_field(const HttpRequest& request, const std::string& name) {
        return TestHost::Request{{.body = request.url.substr(request.url.find('?') + 1)}}.field(name);
    }

    // Takes an upload through its first two answers, the permission and the destination. The
    // caller then finds either an upload request waiting or nothing.
    void begin_upload(const std::string& destination) {
        api.photo_upload("BYTES", "Look");
        answer("users.hasAppPermission", "true");
        answer("photosV2.getUploadUrl", destination);
    }

    OkApi api{game_data, std::make_unique<PageOkKit>(runtime)};
};

TEST_F(OkAdapter, SignsTheFieldsInTheOrderOfTheirWholeTexts) {
    const OkRestRequest call(game_data.loading_params, "m",
                             {{"pic", "a b"}, {"pic1", "c"}, {"format", "XML"}, {"resig", "x"}});
    EXPECT_TRUE(call.url().starts_with("https://api.test/fb.do?"));
    // Sorting goes by "name=value" and not by the name alone: "pic1=c" comes before "pic=a b"
    // because '1' sorts before '='. The resig field is left out, values are signed unescaped, and
    // the secret is added at the end without a name.
    EXPECT_EQ(query_field({call.url()}, "sig"),
              md5("application_key=APPformat=XMLmethod=mpic1=cpic=a bsession_key=SESSIONSECRET"));
    EXPECT_EQ(query_field({call.url()}, "pic"), "a b");
    // The secret takes part in the digest only and must not appear in the address.
    EXPECT_THAT(call.url(), testing::Not(HasSubstr("SECRET")));
}

TEST_F(OkAdapter, LooksProfilesUpInBatchesAndAnswersAfterTheLast) {
    Names ids;
    for (int id = 0; id < 250; ++id) ids.push_back(std::to_string(id));
    api.get_users(ids, collect());
    // 250 ids make batches of 100, 100 and 50, and all three are sent at once, without waiting for
    // each other's answers.
    ASSERT_EQ(host.requests.size(), 3U);
    for (const std::size_t size : {100, 100, 50}) {
        // Checked before each answer, so the callback may run only after the third.
        EXPECT_TRUE(answers.empty());
        const HttpRequest request = answer("users.getInfo", R"([{"uid": 1, "pic_3": "big", "age": 30}])");
        EXPECT_EQ(split(query_field(request, "uids"), ',').size(), size);
    }
    ASSERT_EQ(answers.size(), 1U);
    // Each batch was answered with one record, and the three are joined into one list.
    ASSERT_EQ(answers[0].size(), 3U);
    const UserInfo& user = answers[0][0];
    // The numbers for uid and age are turned into texts, and a missing name stays empty.
    EXPECT_EQ((Names{user.user_id, user.pic_big, user.age, user.first_name}), (Names{"1", "big", "30", ""}));
}

TEST_F(OkAdapter, LoadsThePlayerThenFriendsThenOnlyUnknownFriends) {
    api.get_user(collect());
    answer("users.getInfo", R"([{"uid": "7"}])");
    api.get_friends(collect());
    answer("friends.getAppUsers", R"({"uids": ["1"]})");
    // The player's own id is added to the friends that were found, so one friend leads to a lookup
    // of "1,7" and to two records.
    EXPECT_EQ(query_field(answer("users.getInfo", R"([{"uid": "1"}, {"uid": "7"}])"), "uids"), "1,7");
    EXPECT_EQ(answers.at(1).size(), 2U);

    // With friend 1 known, the list of 1 and 2 leads to a lookup of 2 alone. This list also comes
    // as a bare array with a number in it, unlike the object with uids above.
    game_data.users_info["1"] = {};
    api.get_invitable_friends(collect());
    answer("friends.get", R"(["1", 2])");
    EXPECT_EQ(query_field(answer("users.getInfo", R"([{"uid": "2"}])"), "uids"), "2");
    // When all the friends are known there is nobody to look up, so the callback gets an empty
    // list without a further request.
    api.get_invitable_friends(collect());
    answer("friends.get", R"(["1"])");
    EXPECT_TRUE(answers.at(3).empty());
}

TEST_F(OkAdapter, ABadRestAnswerIsTracedWithoutKeysAndEndsTheOperation) {
    // Not JSON, not a list, a list of the wrong things, uids that are not a list, and an error
    // whose text repeats the session key. Each has to leave one trace per operation, with the key
    // kept out of it.
    for (const char* body : {"<html>", "5", "[[]]", R"({"uids": 1})", R"({"error_code": 1, "error_msg": "SESSION"})"}) {
        host.trace.clear();
        api.get_user(collect());
        api.get_friends(collect());
        api.get_invitable_friends(collect());
        // Each call takes the oldest request, so the three operations are answered in turn. A
        // chain that went on after a bad body would leave a request behind for the last check.
        for (int request = 0; request < 3; ++request) answer("fb.do", body);
        EXPECT_EQ(host.trace.size(), 3U) << body;
        EXPECT_FALSE(host.traced("SESSION"));
    }
    api.get_user(collect());
    // A failed transfer is traced with its reason but without the signed address, which holds the
    // session key and the signature.
    host.take_request().on_done({.error = "refused"});
    EXPECT_TRUE(host.traced("refused"));
    EXPECT_FALSE(host.traced("SESSION") || host.traced("sig="));
    EXPECT_TRUE(answers.empty() && host.requests.empty());
}

TEST_F(OkAdapter, AsksThePageForItsDialogs) {
    api.init();
    api.send_gift({"3", "For you"});
    api.send_notification({"Hello", Names{"1", "2"}});
    game_data.user_data.full_screen = true;
    api.show_invite({"Come", Names{"1", "2"}});
    EXPECT_EQ(host.full_screen_wanted, false);
    // A single user id takes the place of the list: "3" goes out and not "1;2". Invitations join
    // their users with semicolons, notifications with commas.
    api.show_invite({"Come", Names{"1", "2"}, "3"});
    api.purchase_item({.item_id = "coins1", .price = 0.99});
    EXPECT_EQ(sent_to_page(), R"([
        {"call_id": "ok_kit", "method": "connect", "connection": "link"},
        {"call_id": "send_gift", "user_id": "3", "message": "For you"},
        {"call_id": "ok_kit", "method": "showNotification", "text": "Hello", "request_id": "", "users": "1,2"},
        {"call_id": "friends_invite", "message": "Come", "users": "1;2"},
        {"call_id": "friends_invite", "message": "Come", "users": "3"},
        {"call_id": "purchase", "item_id": "coins1", "price": 0.99}])"_json);
}

TEST_F(OkAdapter, TurnsPageMessagesIntoEvents) {
    // Starting up raises nothing yet; API_READY waits until the page reports the connection.
    api.init();
    page_says(R"({"method": "showPayment", "result": "ok"})");
    EXPECT_EQ(events(), Names{}) << "nothing is being bought";
    // The payment answers name no item, so the adapter takes it from this call. It stays known
    // after an answer: this one call serves the three results in the table.
    api.purchase_item({.item_id = "coins1"});
    // The users may come as a text, "1,2", or as a number, 3. An object is neither and raises no
    // event, although the result is "ok".
    const std::pair<const char*, Names> cases[] = {
        {R"({"method": "connect", "result": "error"})", {}},
        {R"({"method": "connect", "result": "ok"})", {"API_READY"}},
        {R"({"method": "showInvite", "result": "ok", "data": "1,2"})", {"FRIENDS_INVITED 1 2"}},
        {R"({"method": "showInvite", "result": "cancel", "data": "1"})", {}},
        {R"({"method": "showInvite", "result": "ok", "data": {}})", {}},
        {R"({"method": "showNotification", "result": "ok", "data": 3})", {"FRIENDS_NOTIFICATED 3"}},
        {R"({"method": "postMediatopic", "result": "ok"})", {"WALL_POSTED"}},
        {R"({"method": "showPayment", "result": "ok"})", {"PURCHASE_COMPLETE coins1"}},
        {R"({"method": "showPayment", "result": "cancel"})", {"PURCHASE_FAILED coins1"}},
        // Not a result: the purchase still awaits its answer.
        {R"({"method": "showPayment", "result": ["ok"]})", {}},
        {R"({"method": "showPayment"})", {}},
        {R"({"method": "showPayment", "result": "ok"})", {"PURCHASE_COMPLETE coins1"}},
        {"null", {}},
        {"{", {}},
    };
    for (const auto& [message, wanted] : cases) {
        page_says(message);
        EXPECT_EQ(events(), wanted) << message;
    }
    EXPECT_TRUE(host.traced("page message ignored: the payment answer has no result"));
}

TEST_F(OkAdapter, UploadsAPhotoAndCommitsIt) {
    // Only the first id is used. Its dot makes sure that the token is looked up under the whole
    // key "p.1", not along a path.
    begin_upload(R"({"upload_url": "https://upload.test/", "photo_ids": ["p.1", "other"]})");
    const HttpRequest upload = answer("upload.test", R"({"photos": {"p.1": {"token": "T"}}})");
    const std::string boundary = "----------cH2gL6ei4Ef1gL6GI3Ij5Ef1Ef1Ef1";
    EXPECT_EQ(upload.content_type, "multipart/form-data; boundary=" + boundary);
    // The body is compared byte for byte: the lines end in CRLF, an empty line comes before the
    // photo, and the last boundary has two more hyphens.
    EXPECT_EQ(upload.body, "--" + boundary + "\r\nContent-Disposition: form-data; name=p.1; filename=name.jpg\r\n" +
                               "Content-Type: application/octet-stream\r\n\r\nBYTES\r\n--" + boundary + "--");
    // The comment was given when the upload began and has to last through three answers to get
    // here.
    const HttpRequest commit = answer("photosV2.commit", "{}");
    EXPECT_EQ((Names{query_field(commit, "photo_id"), query_field(commit, "token"), query_field(commit, "comment")}),
              (Names{"p.1", "T", "Look"}));
}

TEST_F(OkAdapter, AnUploadEndsWithoutPermissionOrWithAnUnsafeDestination) {
    api.photo_upload("BYTES", "Look");
    answer("users.hasAppPermission", "false");
    // Without the permission the upload ends, and the page is asked to request it.
    EXPECT_EQ(sent_to_page().at(0)["permission"], "PHOTO_CONTENT");
    // The id is written into a header line of the upload body, where its line break would begin a
    // header of its own.
    begin_upload(R"({"upload_url": "https://upload.test/", "photo_ids": ["p\r\nX-Forged: 1"]})");
    begin_upload(R"({"upload_url": "https://upload.test/", "photo_ids": []})");
    // An address that is not a web address ends the upload before a request is made.
    begin_upload(R"({"upload_url": "file:///etc", "photo_ids": ["p"]})");
    EXPECT_TRUE(host.requests.empty());
}

}  // namespace
}  // namespace vantrel::test
