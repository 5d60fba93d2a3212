/*
 * Answers HTTP requests, from the network for web addresses and from the bundle for other paths. A
 * single thread, started by the first web request, runs the transfers through libcurl's multi
 * interface. New transfers reach it through a locked list and a wake-up call; progress and results
 * leave it through the inbox. On shutdown the thread goes on for a short while if requests with a
 * body are still under way.
 */
#include "host/desktop/curl_http.h"

#include <curl/curl.h>

#include <list>
#include <thread>

#include "engine/strings.h"
#include "host/desktop/handle.h"
#include "net/form.h"

namespace vantrel {
namespace {

constexpr std::chrono::seconds connect_timeout = 10s;
/// A transfer fails when nothing moves for this long, or when it is not over after the longer time.
constexpr std::chrono::seconds stall_timeout = 20s;
constexpr std::chrono::seconds total_timeout = 5min;
// How long closing may be held up by requests that carry a body.
constexpr Duration farewell_time = 2s;
constexpr long most_redirects = 5;
constexpr long most_connections_per_host = 6;
constexpr const char* web_protocols = "http,https";
constexpr const char* too_long = "the answer is too long";

/// One request on the network.
class Transfer {
public:
    // libcurl keeps pointers to this object, to the body and to the header list without copying
    // them, so a transfer must stay at one address until its handle is gone.
    Transfer(Inbox& inbox, HttpRequest request, std::function<void(HttpResult)> on_done,
             std::function<void(Progress)> on_progress)
        : inbox_(inbox),
          ticket_(inbox.expect()),
          request_(std::move(request)),
          on_done_(std::move(on_done)),
          on_progress_(std::move(on_progress)) {
        set(CURLOPT_URL, request_.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, web_protocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, web_protocols);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, most_redirects);
        if (const auto answer_time = request_.answer_time) {
            // The request's own time is the only limit: a slow line is no reason to give up sooner.
            set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(answer_time->count()));
            set(CURLOPT_TIMEOUT_MS, static_cast<long>(answer_time->count()));
        } else {
            set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(connect_timeout.count()));
            set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(stall_timeout.count()));
            set(CURLOPT_TIMEOUT, static_cast<long>(total_timeout.count()));
        }
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_USERAGENT, "Vantrel/" VANTREL_VERSION);
        set(CURLOPT_WRITEDATA, this);
        set(
            CURLOPT_WRITEFUNCTION, +[](char* bytes, std::size_t, std::size_t count, void* self) {
                // Any count other than the one given makes libcurl stop with CURLE_WRITE_ERROR,
                // which finish() reports as an answer that is too long.
                return static_cast<Transfer*>(self)->receive({bytes, count}) ? count : 0;
            });
        // Without a body the request stays a GET; the options below turn it into a POST.
        if (!request_.body) return;
        // libcurl sends a request again by itself when a line that it kept open closes before any of the answer
        // has come, which a server may do after carrying the request out. A line of its own never needs that.
        set(CURLOPT_FRESH_CONNECT, 1L);
        set(CURLOPT_FORBID_REUSE, 1L);
        headers_.reset(curl_slist_append(nullptr, ("Content-Type: " + request_.content_type).c_str()));
        set(CURLOPT_HTTPHEADER, headers_.get());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
        set(CURLOPT_POSTFIELDS, request_.body->data());
    }

    CURL* handle() const { return easy_.get(); }
    bool has_body() const { return request_.body.has_value(); }

    // Runs on the network thread, once for a transfer, since it moves the answer and the callback
    // away.
    void finish(CURLcode code) {
        constexpr long success_class = 2;
        long status = 0;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
        HttpResult result;
        if (code == CURLE_OPERATION_TIMEDOUT && request_.answer_time) {
            // libcurl has closed the line by now, so the server hears no more of the request.
            result = {.error = "no answer came in time", .timed_out = true};
        } else if (code != CURLE_OK) {
            result.error = code == CURLE_WRITE_ERROR ? too_long : curl_easy_strerror(code);
        } else if (status / 100 != success_class) {
            // Dividing by 100 leaves the class of the status: 204 gives 2 and succeeds, 404 gives
            // 4 and fails.
            result.error = "HTTP status " + std::to_string(status);
        } else {
            result = {.ok = true, .body = std::move(answer_)};
        }
        inbox_.complete(ticket_, [on_done = std::move(on_done_), result = std::move(result)]() mutable {
            on_done(std::move(result));
        });
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        // The function is variadic and converts nothing, so a value must have the exact type its
        // option expects; hence the 1L and the casts to long.
        curl_easy_setopt(handle(), option, value);
    }

    bool receive(std::string_view bytes) {
        // The answer never outgrows max_bytes, so the subtraction cannot wrap. With 700 of 1000
        // bytes held, a piece of 300 is taken and one of 301 ends the transfer.
        if (bytes.size() > request_.max_bytes - answer_.size()) return false;
        answer_ += bytes;
        if (!on_progress_) return true;
        curl_off_t total = 0;
        curl_easy_getinfo(handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // An unknown length is -1 and is reported as 0. An unpacked answer can outgrow the length
        // the server gave: 250 bytes received of 100 announced are reported as 250 of 250.
        const Progress progress{answer_.size(), total < 0 ? 0 : std::max<std::size_t>(total, answer_.size())};
        inbox_.update(ticket_, [on_progress = on_progress_, progress] { on_progress(progress); });
        return true;
    }

    Inbox& inbox_;
    Inbox::Ticket ticket_;
    HttpRequest request_;
    std::function<void(HttpResult)> on_done_;
    std::function<void(Progress)> on_progress_;
    std::string answer_;
    Handle<curl_slist, curl_slist_free_all> headers_;
    // Declared last so that it is destroyed first, while the headers and the body it points to
    // still exist.
    Handle<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
};

}  // namespace

/// The thread that runs all transfers side by side, and sleeps while there are none.
class CurlHttp::Network {
public:
    Network() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_.reset(curl_multi_init());
        curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, most_connections_per_host);
        // Started last, because run() uses the multi handle at once.
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    // Called from outside the network thread. It only queues the transfer, since curl_multi_wakeup
    // is the one multi call that may be made while another thread uses the handle.
    void start(std::unique_ptr<Transfer> transfer) {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(transfer));
        curl_multi_wakeup(multi_.get());
    }

private:
    void run(const std::stop_token& stop) {
        // Without this, a request to stop could go unnoticed for the hour that step() may sleep.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
        while (!stop.stop_requested()) step(1h);

        const auto deadline = std::chrono::steady_clock::now() + farewell_time;
        // Steps at least once, so that transfers still in the waiting list are begun too. Requests
        // without a body are not waited for.
        do {
            step(10ms);
        } while (std::ranges::any_of(running_, &Transfer::has_body) && std::chrono::steady_clock::now() < deadline);
        // What is still running is dropped here without finish(), so its on_done is not called.
        for (const auto& transfer : running_) curl_multi_remove_handle(multi_.get(), transfer->handle());
    }

    void step(Duration longest_wait) {
        curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(longest_wait.count()), nullptr);
        {
            const std::lock_guard lock(mutex_);
            for (const auto& transfer : waiting_) curl_multi_add_handle(multi_.get(), transfer->handle());
            // Empties the waiting list, so that each transfer is added to the multi handle once.
            running_.splice(running_.end(), waiting_);
        }
        int count = 0;
        curl_multi_perform(multi_.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
            const auto ended = std::ranges::find(running_, message->easy_handle, &Transfer::handle);
            (*ended)->finish(message->data.result);
            // Comes after finish(), as removing the handle invalidates the message, and before the
            // erase, which destroys the handle.
            curl_multi_remove_handle(multi_.get(), (*ended)->handle());
            running_.erase(ended);
        }
    }

    Handle<CURLM, curl_multi_cleanup> multi_;
    std::mutex mutex_;
    std::list<std::unique_ptr<Transfer>> waiting_;
    std::list<std::unique_ptr<Transfer>> running_;
    // Declared last so that it is stopped and joined first, before the lists and the multi handle
    // that it uses go.
    std::jthread thread_;
};

CurlHttp::CurlHttp(Bundle& bundle, Inbox& inbox) : bundle_(bundle), inbox_(inbox) {}

CurlHttp::~CurlHttp() = default;

void CurlHttp::send(HttpRequest request, std::function<void(HttpResult)> on_done,
                    std::function<void(Progress)> on_progress) {
    if (is_web_address(request.url)) {
        if (!network_) network_ = std::make_unique<Network>();
        network_->start(
            std::make_unique<Transfer>(inbox_, std::move(request), std::move(on_done), std::move(on_progress)));
        return;
    }
    // The file is read before send() returns; only the callbacks go through the inbox, as they do
    // for a web request.
    inbox_.post(
        [result = read_local(request), on_done = std::move(on_done), on_progress = std::move(on_progress)]() mutable {
            if (result.ok && on_progress) on_progress({result.body.size(), result.body.size()});
            on_done(std::move(result));
        });
}

HttpResult CurlHttp::read_local(const HttpRequest& request) {
    const std::string path = request.url.substr(0, request.url.find_first_of("?#"));
    if (path.find(':') < path.find('/')) return {.error = "only http and https addresses are supported"};
    std::optional<std::string> bytes = bundle_.read(path);
    if (!bytes) return {.error = "no such file in the game's data"};
    if (bytes->size() > request.max_bytes) return {.error = too_long};
    return {.ok = true, .body = std::move(*bytes)};
}

}  // namespace vantrel
