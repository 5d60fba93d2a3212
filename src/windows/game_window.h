#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "windows/window_part.h"

namespace vantrel {

inline constexpr EventType<> WINDOW_CLOSE{"WINDOW_CLOSE"};

/// The names that a window goes by: in requests, in the clip library and in the phrase table.
struct WindowNames {
    std::string_view window_id;
    std::string_view symbol;
    /// Empty when it is the window's id.
    std::string_view phrase_item = {};
};

/// The base of every dialog. Its `scope` ends the moment the window leaves the display; whatever must still
/// happen after that belongs to `follow_ups`, which keeps the window alive.
class GameWindow : public WindowPart {
public:
    GameWindow(GameData& shared, const WindowNames& names);

    /// Called once, when the window has been placed.
    virtual void init(const WindowParams& params) = 0;
    virtual void update_language() {}
    /// Keys have been bought; true when the window took them.
    virtual bool purchase_complete() { return false; }

    /// A still copy springs up in the window's place; until it has settled, the window is hidden.
    void pop_in();
    /// The host has taken the window off the display.
    void dismiss();
    bool has_follow_ups() const { return !follow_ups.empty(); }

protected:
    /// The window is gone without having asked for it: another one has closed, or a notice has replaced it.
    virtual void on_swept_away() {}

    /// Closes every open window; does nothing once this one is gone.
    void close();
    void close_with_click();
    /// The usual close button, which calls `close_with_click`.
    void wire_close_button(Hover hover = Hover::sounds);
    /// Makes `button_continue`, labelled with the phrase, and `button_close` do the same.
    void wire_continue_and_close(std::string phrase_id, const Action& on_click);
    /// `title_txt` gets the first phrase, and `info_txt` the second with these values.
    void show_title_and_info(std::vector<double> values = {});

    /// Opens on top of this window, or in its place after `close`.
    void open_window(WindowParams params);
    void open_coin_shop(std::optional<int> level_id = {});
    /// Shows the map after a win, with the closing story after the last level.
    void return_to_map_after_win(int level_id);
    /// An advert may follow the return to the map.
    void request_advert();
    void stop_sounds(std::string sound_type);

    Scope follow_ups;

private:
    bool open_ = true;
};

}  // namespace vantrel
