/*
 * Moves the map's controls out of the way at one stroke and brings them back in four timed steps.
 * The constructor records two places for each clip, where it stands and where it goes. A jump
 * takes clips to the second, and a chain of animations, each step scheduling the next, takes them
 * to the first. Tweens and delays share one scope, so clearing it ends a return that is under way.
 */
#include "screens/map_controls.h"

namespace vantrel {
namespace {

constexpr Duration return_time = 500ms;
constexpr double near = 200;
constexpr double far = 500;

}  // namespace

MapControls::MapControls(Scheduler& scheduler, const Clip& map) : scope_(scheduler) {
    const auto add = [&](Group group, Point offset, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const ClipPtr clip = map.child(name);
            controls_.push_back({clip, group, clip->position(), clip->position() + offset});
        }
    };
    add(Group::top_row, {0, -near}, {"user_energy", "coins_bar", "button_language", "button_options"});
    add(Group::top_row, {0, -far}, {"time_limited_offer"});
    add(Group::bottom_row, {0, near}, {"button_menu", "button_more_games", "button_invite", "button_play"});
    // This group fades where it stands, so its two places are the same.
    add(Group::carousel, {}, {"item_title", "items_holder"});
    add(Group::sides, {-far, 0}, {"button_left_page"});
    add(Group::sides, {far, 0}, {"button_right_page", "user_achievements"});
}

void MapControls::move_aside() {
    // A return still running would go on moving the clips and start its next group after the jump.
    scope_.clear();
    for (const Control& control : controls_) {
        if (control.group == Group::carousel) {
            control.clip->set_alpha(0);
        } else {
            control.clip->set_position(control.aside);
        }
        if (control.group == Group::sides) control.clip->set_visible(false);
    }
}

void MapControls::bring_back(Group group) {
    for (const Control& control : controls_) {
        if (control.group != group) continue;
        if (group == Group::sides) control.clip->set_visible(true);
        scope_.animate(control.clip, group == Group::carousel ? Tween{.time = return_time, .alpha = 1}
                                                              : Tween{.time = return_time, .to = control.home});
    }
    // The sides come last; casting one further would name no group. With 500 ms a step, the groups
    // set out at 0, 500, 1000 and 1500 ms.
    if (group == Group::sides) return;
    scope_.delay(return_time, [this, next = static_cast<Group>(static_cast<int>(group) + 1)] { bring_back(next); });
}

}  // namespace vantrel
