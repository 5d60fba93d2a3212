/*
 * Sends requests through CurlHttp to servers on the loopback address and to a scratch data folder,
 * and checks bodies, limits, errors and the fate of POSTs. An outcome waits in the inbox until the
 * test delivers it, and only then does the handler run. An httplib server gives the ordinary
 * answers. A second server on a bare socket counts what it carries out and can close a line or
 * stay silent, which shows whether a POST was repeated or given up.
 */
#include "host/desktop/curl_http.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/desktop/data_folder.h"
#include "host/scratch.h"

namespace vantrel::test {
namespace {

class CurlHttpTest : public testing::Test {
protected:
    CurlHttpTest() {
        std::filesystem::create_directory(folder_.path / "data");
        folder_.write("data/table.xml", "table");
        // Lies beside the data folder, not in it, so that a relative address has to climb out to
        // reach it.
        folder_.write("secret", "secret");

        using httplib::Request, httplib::Response;
        server_.Get("/hello", [](const Request&, Response& out) { out.body = "hello"; });
        server_.Get("/go", [](const Request& in, Response& out) { out.set_redirect(in.get_param_value("to")); });
        server_.Get("/circle", [](const Request&, Response& out) { out.set_redirect("/circle"); });
        // Type and body come back joined, so one comparison checks both.
        server_.Post("/echo", [this](const Request& in, Response& out) {
            out.body = in.get_header_value("Content-Type") + in.body;
            ++posts_;
        });
        // The system picks a free port, so runs side by side do not clash. Binding comes before
        // the thread starts, as site_ needs the number.
        site_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }

    ~CurlHttpTest() override {
        // The client goes first, while the server can still answer what it has under way. Without
        // the stop that follows, joining thread_ would wait for ever.
        http_.reset();
        server_.stop();
    }

    // No handler may run inside send, hence the check for emptiness before the inbox is delivered.
    // Afterwards there must be exactly one result; at() throws if there is none.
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
    // Optional, so that a test can end the client while the server is still running.
    std::optional<CurlHttp> http_{std::in_place, data_, inbox_};
    Progress progress_;
    std::atomic<int> posts_ = 0;
    httplib::Server server_;
    std::string site_;
    // Declared last and so destroyed first: it is joined before the server that it runs is gone.
    std::jthread thread_;
};

TEST_F(CurlHttpTest, AnswersWebAndRelativeAddresses) {
    // The length is given because the text would otherwise end at its zero byte.
    const std::string binary("a\0b", 3);
    // The limit of 5 is just the size of "hello", so a body may fill it. The colon in the query
    // must not make a local name look like a web address. There is no folder named xml, so the
    // ".." has to be resolved in the name itself.
    const std::pair<HttpRequest, std::string> cases[] = {
        {{.url = site_ + "/hello", .max_bytes = 5}, "hello"},
        {{.url = site_ + "/go?to=/hello"}, "hello"},
        {{.url = site_ + "/echo", .body = binary, .content_type = "a/b"}, "a/b" + binary},
        {{.url = "table.xml?v=1:2"}, "table"},
        {{.url = "./xml/../table.xml", .body = "x"}, "table"},
    };
    for (const auto& [request, body] : cases) {
        // Cleared, so that a request without any report cannot pass on the figures of the one
        // before.
        progress_ = {};
        const HttpResult result = fetch(request);
        EXPECT_TRUE(result.ok) << request.url << ": " << result.error;
        EXPECT_EQ(result.body, body);
        EXPECT_EQ(progress_.loaded, body.size());
        EXPECT_EQ(progress_.total, body.size());
    }
}

TEST_F(CurlHttpTest, FailsWithoutRepeatingTheAddress) {
    // The file exists and can be read, so a failure shows that the address was refused and not
    // that nothing was there. Its name is also the word looked for in the error texts.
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

/// A server on a bare socket that keeps its lines open, carries out every request that it reads and then answers
/// it, unless the body asks it to close the line without a byte, or to keep silent until the client gives up.
class KeptAliveServer {
public:
    KeptAliveServer() {
        // Port 0 lets the system choose, and getsockname reads the choice back. As the socket
        // listens before the thread starts, an early client waits in the queue instead of being
        // turned away.
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        listen(listener_, 8);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        site = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        thread_ = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                const int line = accept(listener_, nullptr, nullptr);
                if (line < 0) return;
                lines_.emplace_back([this, line] { serve(line); });
            }
        });
    }
    ~KeptAliveServer() {
        thread_.request_stop();
        // Closing alone need not wake a thread blocked in accept; on Linux the shutdown does, and
        // accept then fails and ends the loop.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        // Joined by hand because lines_ is declared later and so destroyed earlier: the accepting
        // thread could otherwise still add to it.
        thread_.join();
    }

    std::string site;
    std::atomic<int> carried_out = 0;
    std::atomic<int> lines = 0;
    /// Whether the client closed a line that waited for its answer.
    std::atomic<bool> withdrawn = false;

private:
    // A read can bring part of a request or more than one, so bytes are gathered until header and
    // body are complete, and what follows stays for the next turn. A request without a
    // Content-Length is never complete here.
    void serve(int line) {
        ++lines;
        std::string bytes;
        char part[4096];
        for (;;) {
            const auto header_end = bytes.find("\r\n\r\n");
            const auto length_at = bytes.find("Content-Length: ");
            if (header_end != std::string::npos && length_at != std::string::npos) {
                // The name with its colon and space takes 16 characters, and std::stoul stops at
                // the line's end.
                const std::size_t body_size = std::stoul(bytes.substr(length_at + 16));
                if (bytes.size() >= header_end + 4 + body_size) {
                    const std::string body = bytes.substr(header_end + 4, body_size);
                    bytes.erase(0, header_end + 4 + body_size);
                    // Counted before any answer, so that a request whose sender hears nothing
                    // still shows.
                    ++carried_out;
                    if (body == "close") break;
                    if (body == "silence") {
                        // Blocks until the client acts: 0 means that it closed the line in order.
                        withdrawn = recv(line, part, sizeof part, 0) == 0;
                        break;
                    }
                    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                    // Without the flag, a line already closed by the client would raise SIGPIPE
                    // and end the whole test program.
                    send(line, answer.data(), answer.size(), MSG_NOSIGNAL);
                    continue;
                }
            }
            const auto got = recv(line, part, sizeof part, 0);
            if (got <= 0) break;
            bytes.append(part, static_cast<std::size_t>(got));
        }
        close(line);
    }

    int listener_ = -1;
    std::jthread thread_;
    std::list<std::jthread> lines_;
};

TEST_F(CurlHttpTest, APostThatMayHaveBeenCarriedOutIsNeverSentAgainAndOneUnansweredInTimeIsWithdrawn) {
    KeptAliveServer server;
    const auto post = [&](const std::string& body, std::optional<std::chrono::milliseconds> answer_time = {}) {
        return fetch({.url = server.site + "/server_request.php", .body = body, .answer_time = answer_time});
    };
    EXPECT_TRUE(post("buy").ok);
    // The server carries the second out and closes the line that the first was answered on.
    const HttpResult closed = post("close");
    EXPECT_FALSE(closed.ok);
    EXPECT_FALSE(closed.timed_out);
    // One for "buy" and one for "close": a second try of the failed POST would make it three.
    EXPECT_EQ(server.carried_out, 2);

    const auto start = std::chrono::steady_clock::now();
    const HttpResult silent = post("silence", 300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(silent.ok);
    EXPECT_TRUE(silent.timed_out);
    EXPECT_EQ(server.carried_out, 3);
    // The server's thread sees the closed line a little after the client has given up, so it gets
    // up to 100 pauses of 10 ms, about a second.
    for (int pause = 0; pause < 100 && !server.withdrawn; ++pause) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(server.withdrawn);
    EXPECT_EQ(server.lines, 3);
}

TEST_F(CurlHttpTest, ALastPostStillArrivesAtExit) {
    http_->send({.url = site_ + "/echo", .body = "save"}, [](const HttpResult&) {}, {});
    // Ending the client straight after send must wait for the POST, since the count is read at
    // once.
    http_.reset();
    EXPECT_EQ(posts_, 1);
}

}  // namespace
}  // namespace vantrel::test
