/*
 * Shows tutorial cards in answer to named actions. update_tutorial looks the action up, fades the
 * present card out after the step's delay and has show bring in the next; where the prompt is up,
 * a click supplies the action itself. A step with frame 0 ends the tutorial and sends
 * CLOSE_TUTORIAL.
 */
#include "scene/tutorial_manager.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr Duration fade_time = 500ms;

}  // namespace

TutorialManager::TutorialManager(GameData& shared)
    : Widget(shared, "TutorialManager"),
      steps_{{"level_start", {1, 0ms, true}},
             {"continue_1", {2}},
             {"item_click", {3, 2s}},
             {"deployer_click", {4, 500ms}},
             {"inventory_applied", {5, 1s}},
             {"special_click", {6, 2s, true}},
             {"continue_2", {}},
             {"bonus_use", {}}},
      prompt_(child("prompt")) {
    view()->set_alpha(0);
    view()->set_visible(false);
    view()->set_input(Input::whole);
    view()->on(scope, Pointer::click, [this](Point pt) { click(pt); });
}

void TutorialManager::update_tutorial(const std::string& action_id) {
    // Taking the row out of the map is what makes an action count once: a repeat finds nothing,
    // just like an unknown name.
    const auto row = steps_.extract(action_id);
    if (!row) return;
    const Step step = row.mapped();
    scope.delay(step.delay, [this] { scope.animate(view(), {.time = fade_time, .alpha = 0}); });
    // Timed apart from the fade, which the fade of another step may take over.
    scope.delay(step.delay + fade_time, [this, step] { show(step); });
}

void TutorialManager::show(const Step& step) {
    if (step.frame == 0) {
        steps_.clear();
        scope.clear();
        send(CLOSE_TUTORIAL);
        return;
    }
    view()->show_frame(step.frame);
    view()->set_visible(true);
    if (step.waits_for_click) prompt_->set_visible(true);
    update_language();
    scope.animate(view(), {.time = fade_time, .alpha = 1});
}

void TutorialManager::click(Point pt) {
    // First the find, whose card then comes after the one that the click brings.
    send(PICTURE_TAP, {pt});
    if (!prompt_->visible()) return;
    // Hidden at once, so that a second click during the fade does not advance the tutorial again.
    prompt_->set_visible(false);
    // The card of level_start goes on to continue_1. That row is gone by the time special_click
    // asks for a click, so that one leads to continue_2, which closes the tutorial.
    update_tutorial(steps_.contains("continue_1") ? "continue_1" : "continue_2");
}

void TutorialManager::update_language() {
    utils().update_text(field("tutorial_txt"), {"game_play", "tutorial_manager", std::to_string(view()->frame())});
}

}  // namespace vantrel
