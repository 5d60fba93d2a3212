/*
 * Masks a picture with a circle that follows the pointer, and later widens the circle until the
 * mask can go. The constructor sets the mask and the pointer handler; show_torch ends that handler
 * and starts the growth, which finishes in end_darkness.
 */
#include "scene/spotlight.h"

namespace vantrel {
namespace {

constexpr double spot_diameter = 425;
constexpr double torch_diameter = 1200;
constexpr Duration growth_time = 2s;
/// The soft rim still shades the picture's corners when the growth ends, so it melts away just before.
constexpr Duration rim_fade_time = 400ms;

}  // namespace

Spotlight::Spotlight(GameData& shared, ClipPtr mask_circle, ClipPtr content_holder, const ClipPtr& tap_area)
    : Widget(shared, std::move(mask_circle)), content_holder_(std::move(content_holder)) {
    view()->set_visible(true);
    view()->set_position(game_data.level_center());
    view()->set_scale(spot_diameter / child("opening")->width());
    content_holder_->set_mask(child("opening"));
    following_ = tap_area->on(scope, Pointer::move,
                              [this](Point pt) { view()->set_position(view()->parent()->from_stage(pt)); });
}

void Spotlight::show_torch() {
    torch_applied_ = true;
    // Must end here, or the next pointer move would pull the growing circle off the centre.
    following_.cancel();
    view()->set_position(game_data.level_center());
    // Waits 1.6 s and then fades for 0.4 s, so that it ends together with the 2 s growth below.
    scope.animate_steps(view(), {{.time = growth_time - rim_fade_time}, {.time = rim_fade_time, .alpha = 0}});
    scope.animate(view(), {.time = growth_time,
                           .scale = torch_diameter / child("opening")->width(),
                           .on_complete = [this] { end_darkness(); }});
    play_sound("start_torch");
}

void Spotlight::end_darkness() {
    view()->set_visible(false);
    content_holder_->set_mask(nullptr);
    send(SOUND_EVENT, {.play = true, .sound_name = "torch_animate", .loop = true, .sound_type = "torch"});
}

}  // namespace vantrel
