#pragma once

#include <functional>
#include <string>

#include "engine/runtime.h"
#include "net/form.h"

namespace vantrel {

/// Requests and loads on behalf of one owner. No handler runs once it is gone.
/// A failure is traced, and then only the failure handler runs, if there is one.
class Utils {
public:
    explicit Utils(Runtime& runtime) : runtime_(runtime), scope_(runtime.scheduler) {}

    using OnBytes = std::function<void(const std::string&)>;

    /// Posts a form; the handler gets the answer's text.
    void server_request(const std::string& url, const Form& params, OnBytes on_complete, Action on_failure = {});
    /// Gets a file.
    void file_load(const std::string& url, OnBytes on_complete, Action on_failure = {},
                   std::function<void(Progress)> on_progress = {});
    /// Gets and decodes a picture.
    void picture_load(const std::string& url, std::function<void(DecodedPicture)> on_complete);
    void request(HttpRequest request, OnBytes on_complete, Action on_failure = {},
                 std::function<void(Progress)> on_progress = {});
    /// A request whose failure handler learns how it failed.
    void request(HttpRequest request, OnBytes on_complete, std::function<void(const HttpResult&)> on_failure);

private:
    void send(HttpRequest request, OnBytes on_complete, std::function<void(const HttpResult&)> on_failure,
              std::function<void(Progress)> on_progress);

    Runtime& runtime_;
    Scope scope_;
};

}  // namespace vantrel
