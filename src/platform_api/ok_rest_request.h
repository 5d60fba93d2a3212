#pragma once

#include <map>
#include <string>

#include "config/game_data.h"

namespace vantrel {

/// One signed call of the OK network's REST interface.
class OkRestRequest {
public:
    using Params = std::map<std::string, std::string>;

    /// A param replaces the standard field of the same name.
    OkRestRequest(const LoadingParams& session, const std::string& method, Params params);

    /// The address to get. It holds the session key and the signature, so it must not be traced.
    const std::string& url() const { return url_; }

private:
    std::string url_;
};

}  // namespace vantrel
