#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <type_traits>

#include "engine/scope.h"

namespace vantrel {

/// The params of an event that carries nothing.
struct NoParams {};

/// A kind of event: its name, and the record that goes with it. Each is one `inline constexpr` object.
template <class Params = NoParams>
struct EventType {
    std::string_view name;
};

/// The game's one kind of message. All listeners along a chain of relays see the same params record.
template <class Params>
struct ExtendedEvent {
    const EventType<Params>& type;
    Params& params;
};

/// Something that tells its owner about things by events. They are delivered at once, and do not bubble.
class EventSource {
public:
    EventSource() = default;
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource() = default;

    /// The listener takes the params record, or nothing.
    template <class Params, class Listener>
    Task on(Scope& scope, const EventType<Params>& type, Listener listener) {
        return signals_[&type].connect(scope, [listener = std::move(listener)]([[maybe_unused]] void* params) {
            if constexpr (std::is_invocable_v<const Listener&, Params&>) {
                listener(*static_cast<Params*>(params));
            } else {
                listener();
            }
        });
    }

    template <class Params>
    void send(const EventType<Params>& type, std::type_identity_t<Params> params = {}) {
        dispatch(ExtendedEvent<Params>{type, params});
    }

    template <class Params>
    void dispatch(ExtendedEvent<Params> event) {
        if (const auto found = signals_.find(&event.type); found != signals_.end()) found->second.emit(&event.params);
    }

private:
    /// By the address of the event type, which also fixes what the pointer points to.
    std::map<const void*, Signal<void*>> signals_;
};

}  // namespace vantrel
