#pragma once

#include "utils/component.h"

namespace vantrel {

inline constexpr EventType<LevelParams> MOUSE_UP{"MOUSE_UP"};

/// One tile of the map: a level's picture, best result and lock. It also decides whether an unmet requirement
/// blocks the level, and labels each one that does.
class LevelItem final : public Widget {
public:
    LevelItem(GameData& shared, int level_id);

    /// Asks for the picture, unless it has asked before. `on_complete` runs when that arrives, if it does.
    void load_icon(Action on_complete = {});
    void update(PassedLevel info);
    void unlock_level();
    const PassedLevel& get_level_info() const { return info_; }
    void update_language();
    void achievement_shown();
    /// Every tile but the current one lies in shade.
    void set_current(bool current) { dark_overlay_->set_visible(!current); }

private:
    bool locked() const { return info_.locked.value_or(false); }
    bool bought_open() const;
    int collected_stars() const;
    void check_requirements();
    void block(const char* block_id, const char* phrase_id, int needed, int held);
    void store_flags();

    int level_id_;
    ClipPtr dark_overlay_;
    ClipPtr warning_holder_;
    PassedLevel info_;
    bool icon_loaded_ = false;
};

}  // namespace vantrel
