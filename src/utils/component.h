#pragma once

#include <string>
#include <string_view>

#include "config/game_data.h"
#include "engine/button.h"
#include "engine/text_field.h"
#include "utils/events.h"

namespace vantrel {

/// The base of whatever takes part in the game: it shares `game_data`, sends events to its owner, and owns its
/// listeners, timers and animations through a scope that ends with it.
class Component : public EventSource {
protected:
    explicit Component(GameData& shared) : game_data(shared), scope(shared.runtime.scheduler) {}

    template <class Params, class Listener>
    Task listen(EventSource& source, const EventType<Params>& type, Listener listener) {
        return source.on(scope, type, std::move(listener));
    }

    /// Sends each of these events of the source on as one's own, with the same params record.
    template <class... Params>
    void relay(EventSource& source, const EventType<Params>&... types) {
        relay(scope, source, types...);
    }

    /// The same, for as long as another scope lasts.
    template <class... Params>
    void relay(Scope& owner, EventSource& source, const EventType<Params>&... types) {
        (relay_one(owner, source, types), ...);
    }

    void play_sound(std::string sound_name) { send(SOUND_EVENT, {.play = true, .sound_name = std::move(sound_name)}); }
    /// For a button's `on_over`.
    Action hover_sound() {
        return [this] { play_sound("button_over"); };
    }

    Runtime& runtime() const { return game_data.runtime; }
    Library& library() const { return game_data.runtime.library; }
    Random& random() const { return game_data.runtime.random; }
    UserData& user_data() const { return game_data.user_data; }
    GameUtils& utils() const { return *game_data.utils; }
    PlatformApi& platform() const { return *game_data.platformApi; }

    GameData& game_data;
    Scope scope;

private:
    template <class Params>
    void relay_one(Scope& owner, EventSource& source, const EventType<Params>& type) {
        source.on(owner, type, [this, &type](Params& params) { dispatch(ExtendedEvent<Params>{type, params}); });
    }
};

/// A component that gives a clip its behaviour. Its owner decides where the clip is shown.
class Widget : public Component {
public:
    const ClipPtr& view() const { return view_; }

protected:
    /// For a clip that its owner's layout has placed.
    Widget(GameData& shared, ClipPtr view) : Component(shared), view_(std::move(view)) {}
    /// For a new clip of the library.
    Widget(GameData& shared, std::string_view symbol) : Widget(shared, shared.runtime.library.make(symbol)) {}

    ClipPtr child(std::string_view path) const { return view_->child(path); }
    TextFieldPtr field(std::string_view path) const { return view_->field(path); }

private:
    ClipPtr view_;
};

}  // namespace vantrel
