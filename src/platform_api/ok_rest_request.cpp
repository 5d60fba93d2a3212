/*
 * The signature covers the sorted, unencoded fields followed by the secret; form encoding comes
 * afterwards, and the secret itself is not put in the address.
 */
#include "platform_api/ok_rest_request.h"

#include <algorithm>

#include "engine/strings.h"
#include "net/form.h"
#include "net/md5.h"

namespace vantrel {
namespace {

std::string signature(const OkRestRequest::Params& fields, const std::string& secret) {
    std::vector<std::string> texts;
    for (const auto& [name, value] : fields) {
        if (name != "sig" && name != "resig") texts.push_back(name + "=" + value);
    }
    // The order of whole texts is not the order of their names: "pic1=" comes before "pic=".
    std::sort(texts.begin(), texts.end());
    return md5(join(texts, "") + secret);
}

}  // namespace

OkRestRequest::OkRestRequest(const LoadingParams& session, const std::string& method, Params params) {
    // insert() keeps existing keys, so the caller's value wins, but a caller's own sig is
    // overwritten below.
    params.insert({{"method", method},
                   {"application_key", session.app_id},
                   {"session_key", session.session_key},
                   {"format", "JSON"}});
    params.insert_or_assign("sig", signature(params, session.session_secret_key));
    url_ = session.api_server + "fb.do?" + form_encoded(Form(params.begin(), params.end()));
}

}  // namespace vantrel
