#pragma once

#include <map>
#include <string>

#include "scene/bonus_button.h"
#include "scene/level_content.h"

namespace vantrel {

inline constexpr EventType<BonusParams> BONUS_CLICK{"BONUS_CLICK"};
/// Asks whether a bonus that has just been used could help again.
inline constexpr EventType<BonusParams> CHECK_BONUS_AVAILABLE{"CHECK_BONUS_AVAILABLE"};

/// What the two bonus panels share: a button "button_<id>" for each bonus, which spends one or offers to buy some.
/// Sends BONUS_CLICK, CHECK_BONUS_AVAILABLE, SHOW_WINDOW and SOUND_EVENT.
class BonusPanel : public Widget {
public:
    virtual void update_panel(const LevelInfo& level);
    void update_bonuses();
    /// Greys the button out until the level is left. An id without a counted button is ignored.
    void show_bonus_inavailable(const std::string& bonus_id);
    virtual void destroy();
    /// The stage point half-way down the button's left edge.
    Point get_pt(const std::string& bonus_id) const;

protected:
    /// `counted` names the bonuses whose buttons show a count.
    BonusPanel(GameData& shared, std::string_view symbol, std::initializer_list<std::string> counted);

    ClipPtr button(const std::string& bonus_id) const { return child("button_" + bonus_id); }
    void wire(const ClipPtr& clip, Action on_click);
    void send_bonus_click(const std::string& bonus_id);
    /// A tap on the bonus's button.
    virtual void use(const std::string& bonus_id);
    /// A tap with none left, where bonuses are bought.
    virtual void offer(const std::string& bonus_id) = 0;
    WindowParams shop_window(const std::string& bonus_id) const;

private:
    std::map<std::string, BonusButton> buttons_;
    int level_id_ = 0;
};

}  // namespace vantrel
