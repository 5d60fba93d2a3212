#pragma once

#include <map>
#include <string>

#include "scene/picture_input.h"
#include "utils/component.h"

namespace vantrel {

struct TutorialAction {
    std::string action_id;
};

/// The player has done something that the tutorial may have a card for.
inline constexpr EventType<TutorialAction> UPDATE_TUTORIAL{"UPDATE_TUTORIAL"};
inline constexpr EventType<> CLOSE_TUTORIAL{"CLOSE_TUTORIAL"};

/// The six cards that walk the player through the first level, each brought by something the player does. A tap on
/// a card goes on to the picture beneath as PICTURE_TAP, so that it still finds what it falls on.
class TutorialManager final : public Widget {
public:
    explicit TutorialManager(GameData& shared);

    /// Each action counts the first time only.
    void update_tutorial(const std::string& action_id);
    void update_language();

private:
    struct Step {
        /// 0 closes the tutorial.
        int frame = 0;
        Duration delay{};
        bool waits_for_click = false;
    };

    void show(const Step& step);
    void click(Point pt);

    std::map<std::string, Step> steps_;
    /// Shown while a click is awaited. It says so, and takes that click anywhere on the picture.
    ClipPtr prompt_;
};

}  // namespace vantrel
