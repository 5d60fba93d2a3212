#pragma once

#include "engine/host.h"
#include "host/desktop/inbox.h"

namespace vantrel {

/// Requests through libcurl, on a thread of their own that starts with the first. Relative addresses are
/// answered from the bundle.
class CurlHttp final : public Http {
public:
    CurlHttp(Bundle& bundle, Inbox& inbox);
    /// Requests with a body, such as the last save, get a moment to arrive. No callback runs any more.
    ~CurlHttp() override;

    void send(HttpRequest request, std::function<void(HttpResult)> on_done,
              std::function<void(Progress)> on_progress) override;

private:
    class Network;

    HttpResult read_local(const HttpRequest& request);

    Bundle& bundle_;
    Inbox& inbox_;
    std::unique_ptr<Network> network_;
};

}  // namespace vantrel
