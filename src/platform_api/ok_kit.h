#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/runtime.h"

namespace vantrel {

/// The OK network's page-bridge kit: the calls of the container that the game's page runs in.
class OkKit {
public:
    virtual ~OkKit() = default;

    /// Answered by `connection`.
    virtual void connect(const std::string& connection_name) = 0;
    virtual void show_notification(const std::string& text, const std::string& request_id,
                                   const std::optional<std::string>& recipients) = 0;
    virtual void set_window_size(int width, int height) = 0;
    virtual void show_permissions(const std::string& permission) = 0;
    /// `attachment` is JSON text, and `status` is "on" or "off".
    virtual void post_mediatopic(const std::string& attachment, const std::string& status) = 0;

    /// True when connected, false for a connect error.
    Signal<bool> connection;
};

/// The kit as the hosting page serves it: each call is a page message {call_id: "ok_kit", method, ...}, and the
/// page reports the connection with {method: "connect", result}.
class PageOkKit final : public OkKit {
public:
    explicit PageOkKit(Runtime& runtime);

    void connect(const std::string& connection_name) override;
    void show_notification(const std::string& text, const std::string& request_id,
                           const std::optional<std::string>& recipients) override;
    void set_window_size(int width, int height) override;
    void show_permissions(const std::string& permission) override;
    void post_mediatopic(const std::string& attachment, const std::string& status) override;

private:
    Page& page_;
    Scope scope_;
};

}  // namespace vantrel
