#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/achievements_manager.h"
#include "utils/component.h"

namespace vantrel {

class GameWindow;

/// The host of every dialog. It builds the window that is asked for, pops it in over a dimming overlay, and
/// relays its events. When one window closes, all do, and the host sends UNPAUSE_GAME and WINDOW_CLOSED.
class GameWindows final : public Widget, public AchievementClips {
public:
    explicit GameWindows(GameData& shared);
    ~GameWindows() override;

    /// Stacks the window on those that are open and sends PAUSE_GAME. An unknown id opens nothing.
    void show_window(const WindowParams& params);
    /// Removes every window without announcing a close.
    void clean_windows();
    /// Offers bought keys to the newest window; true when it took them.
    bool purchase_complete();
    void update_language();
    /// Bottom to top, with those that are still popping in.
    std::vector<std::string> open_ids() const;

    ClipPtr get_achievement_window() override;
    ClipPtr get_achievement(const std::string& id) override;
    std::vector<Rect> window_areas() const override;

private:
    /// A window, with the host's listeners on it.
    struct Hosted {
        Hosted(std::unique_ptr<GameWindow> hosted, Scheduler& scheduler);
        ~Hosted();

        std::unique_ptr<GameWindow> window;
        Scope listeners;
    };

    void connect(Hosted& hosted);
    void destroy_spent_windows_soon();

    ClipPtr window_holder_;
    std::list<Hosted> open_;
    /// Off the display, and kept until their follow-ups have run.
    std::list<Hosted> closed_;
    Task destruction_;
};

}  // namespace vantrel
