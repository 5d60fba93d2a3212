#pragma once

#include <functional>

#include "scene/bonus_panel.h"

namespace vantrel {

/// The bonus panel of hidden-object levels: hint, bomb, freeze and, in the dark, the torch, each with a tooltip.
class HiddenPanel final : public BonusPanel {
public:
    /// `hint_holder` takes the tooltip. `has_hint` tells whether a hint would have something to point at.
    HiddenPanel(GameData& shared, ClipPtr hint_holder, std::function<bool()> has_hint);

    void update_panel(const LevelInfo& level) override;
    void destroy() override;

private:
    void use(const std::string& bonus_id) override;
    void offer(const std::string& bonus_id) override;
    void show_torch_price();
    void add_tooltip(const std::string& bonus_id, const std::string& phrase_id);
    void hide_tooltip();

    ClipPtr hint_holder_;
    std::function<bool()> has_hint_;
    ClipPtr tooltip_;
    Task tooltip_delay_;
    bool shows_tooltips_ = false;
};

}  // namespace vantrel
