#pragma once

#include <optional>

#include "scene/hint_manager.h"
#include "scene/level_coins.h"
#include "scene/level_content.h"
#include "scene/misses.h"
#include "scene/picture_frame.h"
#include "scene/picture_input.h"
#include "scene/spotlight.h"

namespace vantrel {

/// The player has found nothing for a long time.
inline constexpr EventType<> SHOW_USE_HINT{"SHOW_USE_HINT"};

/// The content of a hidden-object level. It judges every tap on the picture, scores the finds, applies the tool and
/// the bonuses, and reports the win. Besides the events of any content it sends UPDATE_ACHIEVEMENT, UPDATE_TUTORIAL,
/// SHOW_USE_HINT and REMOVE_LEVEL_COIN.
class GameHidden final : public LevelContent {
public:
    GameHidden(GameData& shared, const ClipPtr& scene);

    void update_content(const LevelInfo& level) override;
    ClipPtr get_info_content() override { return library().make("InfoContentHidden"); }
    void hide_for_history() override;
    void show_smooth() override;
    void start_level() override;
    void bonus_click(const BonusParams& params) override;
    void pause_game() override { idle_hint_.cancel(); }
    void resume_game() override { arm_idle_hint(); }
    void update_language() override;
    /// Things in flight still count.
    int get_items_left() const override;

    /// False for a bonus that can do nothing more in this level.
    bool check_bonus(const std::string& bonus_id) const;
    bool has_hint() const { return hints_->has_hint(); }
    /// A free hint, which shows at once.
    void show_hint() { hints_->show_hint(std::nullopt); }
    /// No idle hint comes from now on.
    void hide_use_hint();
    /// Whether the level is dark and its torch unlit.
    bool needs_torch() const { return spotlight_ && !spotlight_->torch_applied(); }
    void show_torch();
    Point get_similar_items_pt() const { return list_->get_similar_items_pt(); }
    /// Takes what a tap at the stage point reaches, as a tap on the picture would, but counts no miss.
    void find_at(Point pt);
    std::vector<Thing> things() const;

private:
    void read_scene(const LevelInfo& level);
    void tap(Point pt);
    bool take_at(Point pt);
    void tap_target(std::size_t ind);
    void find(std::size_t ind);
    void ring_difference(std::size_t ind);
    void apply_tool();
    void bomb(Point button_pt);
    void stop_time_if_all_found();
    void element_removed(std::size_t ind);
    void arm_idle_hint();
    void count_achievement(const std::string& kind);

    LevelData level_data_;
    Elements elements_;
    /// The final item's picture, when the level offers it.
    ClipPtr final_item_;
    std::string tool_sound_;
    int level_score_ = 0;
    int premature_taps_ = 0;
    bool idle_hint_over_ = false;
    Task idle_hint_;

    ZoomManager zoom_;
    PictureInput input_;
    Misses misses_;
    LevelCoins coins_;
    std::optional<PictureFrame> frame_;
    std::optional<FindItemsManager> list_;
    Point list_home_;
    std::optional<HintManager> hints_;
    std::optional<Spotlight> spotlight_;
};

}  // namespace vantrel
