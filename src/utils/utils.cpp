/*
 * Runs HTTP requests for one owner and turns each result into a call of a success or a failure
 * handler. The public methods differ in how they fill the HttpRequest and adapt the handlers; all
 * of them end in the private `send`. Completion handlers are wrapped by `scope_`, which ties them
 * to the owner's life. A picture needs a second step after its download, the decoding, whose
 * callback is wrapped in the same way.
 */
#include "utils/utils.h"

namespace vantrel {
namespace {

// 16 shifted left by 20 bits is 16,777,216 bytes, or 16 MiB. Only `file_load` sets this limit; the
// other loads here keep the default of HttpRequest.
constexpr std::size_t largest_file = std::size_t{16} << 20;

/// An address as it may be traced: its query can hold keys and signatures.
std::string without_query(const std::string& url) {
    // Without a '?', `find` gives npos and the whole address is kept.
    return url.substr(0, url.find('?'));
}

}  // namespace

void Utils::request(HttpRequest request, OnBytes on_complete, Action on_failure,
                    std::function<void(Progress)> on_progress) {
    // The wrapper is never empty itself, so `send` can call it unchecked even when the caller gave
    // no failure handler.
    send(
        std::move(request), std::move(on_complete),
        [on_failure = std::move(on_failure)](const HttpResult&) {
            if (on_failure) on_failure();
        },
        std::move(on_progress));
}

// `on_failure` must hold a function here, because `send` calls it without a test.
void Utils::request(HttpRequest request, OnBytes on_complete, std::function<void(const HttpResult&)> on_failure) {
    send(std::move(request), std::move(on_complete), std::move(on_failure), {});
}

void Utils::send(HttpRequest request, OnBytes on_complete, std::function<void(const HttpResult&)> on_failure,
                 std::function<void(Progress)> on_progress) {
    // A scope of its own ends the progress reports together with the request.
    const auto reports = std::make_shared<Scope>(runtime_.scheduler);
    if (on_progress) on_progress = reports->callback<Progress>(std::move(on_progress), Calls::many);
    // `on_done` shares ownership of `reports`, so the progress scope lasts as long as this
    // callback does. The address is copied now because `request` is moved away below.
    auto on_done = scope_.callback<HttpResult>([this, reports, address = without_query(request.url),
                                                on_complete = std::move(on_complete),
                                                on_failure = std::move(on_failure)](const HttpResult& result) {
        if (result.ok) {
            if (on_complete) on_complete(result.body);
            return;
        }
        runtime_.trace("the request for " + address + " failed: " + result.error);
        on_failure(result);
    });
    runtime_.host.http.send(std::move(request), std::move(on_done), std::move(on_progress));
}

void Utils::server_request(const std::string& url, const Form& params, OnBytes on_complete, Action on_failure) {
    request({.url = url, .body = form_encoded(params)}, std::move(on_complete), std::move(on_failure));
}

void Utils::file_load(const std::string& url, OnBytes on_complete, Action on_failure,
                      std::function<void(Progress)> on_progress) {
    request({.url = url, .max_bytes = largest_file}, std::move(on_complete), std::move(on_failure),
            std::move(on_progress));
}

void Utils::picture_load(const std::string& url, std::function<void(DecodedPicture)> on_complete) {
    const auto on_decoded = [this, address = without_query(url),
                             on_complete = std::move(on_complete)](const DecodedPicture& decoded) {
        // `on_complete` runs only with a picture: a failed request or a failed decoding leaves a
        // trace and no call.
        if (decoded.picture) {
            on_complete(decoded);
        } else {
            runtime_.trace(address + " is not a picture");
        }
    };
    request({.url = url}, [this, on_decoded](const std::string& bytes) {
        runtime_.host.pictures.decode(bytes, scope_.callback<DecodedPicture>(on_decoded));
    });
}

}  // namespace vantrel
