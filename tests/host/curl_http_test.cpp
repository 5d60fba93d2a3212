#include "host/desktop/curl_http.h"

#include <httplib.h>

#include "host/desktop/data_folder.h"
#include "host/scratch.h"

namespace vantrel::test {
namespace {

class CurlHttpTest : public testing::Test {
protected:
    CurlHttpTest() {
        std::filesystem::create_directory(folder_.path / "data");
        folder_.write("data/table.xml", "table");
        folder_.write("secret", "secret");

        using httplib::Request, httplib::Response;
        server_.Get("/hello", [](const Request&, Response& out) { out.body = "hello"; });
        server_.Get("/go", [](const Request& in, Response& out) { out.set_redirect(in.get_param_value("to")); });
        server_.Get("/circle", [](const Request&, Response& out) { out.set_redirect("/circle"); });
        server_.Post("/echo", [this](const Request& in, Response& out) {
            out.body = in.get_header_value("Content-Type") + in.body;
            ++posts_;
        });
        site_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }

    ~CurlHttpTest() override {
        http_.reset();
        server_.stop();
    }

    HttpResult fetch(HttpRequest request) {
        std::vector<HttpResult> results;
        http_->send(
            std::move(request), [&](HttpResult result) { results.push_back(std::move(result)); },
            [this](Progress progress) { progress_ = progress; });
        EXPECT_TRUE(results.empty());
        inbox_.deliver_when_complete();
        EXPECT_EQ(results.size(), 1U);
        return results.at(0);
    }

    Scratch folder_;
    DataFolder data_{folder_.path / "data"};
    Inbox inbox_;
    std::optional<CurlHttp> http_{std::in_place, data_, inbox_};
    Progress progress_;
    std::atomic<int> posts_ = 0;
    httplib::Server server_;
    std::string site_;
    std::jthread thread_;
};

TEST_F(CurlHttpTest, AnswersWebAndRelativeAddresses) {
    const std::string binary("a\0b", 3);
    const std::pair<HttpRequest, std::string> cases[] = {
        {{.url = site_ + "/hello", .max_bytes = 5}, "hello"},
        {{.url = site_ + "/go?to=/hello"}, "hello"},
        {{.url = site_ + "/echo", .body = binary, .content_type = "a/b"}, "a/b" + binary},
        {{.url = "table.xml?v=1:2"}, "table"},
        {{.url = "./xml/../table.xml", .body = "x"}, "table"},
    };
    for (const auto& [request, body] : cases) {
        progress_ = {};
        const HttpResult result = fetch(request);
        EXPECT_TRUE(result.ok) << request.url << ": " << result.error;
        EXPECT_EQ(result.body, body);
        EXPECT_EQ(progress_.loaded, body.size());
        EXPECT_EQ(progress_.total, body.size());
    }
}

TEST_F(CurlHttpTest, FailsWithoutRepeatingTheAddress) {
    const std::string secret = folder_.path / "secret";
    const HttpRequest cases[] = {
        {.url = "file://" + secret},
        {.url = site_ + "/go?to=file://" + secret},
        {.url = secret},
        {.url = "../secret"},
        {.url = "xml/../../secret"},
        {.url = ""},
        {.url = site_ + "/circle"},
        {.url = site_ + "/missing?key=secret"},
        {.url = site_ + "/hello", .max_bytes = 4},
        {.url = "table.xml", .max_bytes = 4},
    };
    for (const HttpRequest& request : cases) {
        const HttpResult result = fetch(request);
        EXPECT_FALSE(result.ok) << request.url;
        EXPECT_EQ(result.body, "");
        EXPECT_NE(result.error, "");
        EXPECT_EQ(result.error.find("secret"), std::string::npos);
    }
}

TEST_F(CurlHttpTest, ALastPostStillArrivesAtExit) {
    http_->send({.url = site_ + "/echo", .body = "save"}, [](const HttpResult&) {}, {});
    http_.reset();
    EXPECT_EQ(posts_, 1);
}

}  // namespace
}  // namespace vantrel::test
