/*
 * Sizes the picture's mask and poses the scene inside it, both from the configured dimensions. For
 * a story both can be spread over the stage, and glide_back brings them home together. Differences
 * skip the spreading, so for them the glide leads to where they already are.
 */
#include "scene/picture_frame.h"

#include "scene/hidden_utils.h"

namespace vantrel {
namespace {

constexpr double scene_width = 1200;
constexpr double story_enlargement = 1.22;

}  // namespace

PictureFrame::PictureFrame(GameData& shared, ClipPtr view, ClipPtr area, const ClipPtr& scene,
                           const LevelRecord& level_info)
    : Widget(shared, std::move(view)),
      area_(std::move(area)),
      scale_(game_data.dim.imageW / scene_width),
      mirrored_(level_info.mirrored),
      can_grow_(level_info.type != differences_level) {
    const Config::Dim& dim = game_data.dim;
    area_->set_size({dim.imageW, can_grow_ ? dim.imageH : dim.imageH_ext});
    // Read after the resize, because glide_back returns the mask to this pose.
    area_home_ = area_->pose();
    this->view()->add(scene);
    this->view()->set_pose(pose_for(scale_, dim.imageW));
}

Pose PictureFrame::pose_for(double scale, double width) const {
    // A negative scale draws the scene to the left of its origin, so the origin moves to the right
    // edge: at scale 0.75 and width 900, scene x 0 lands at 900 and x 1200 at 0.
    return {.x = mirrored_ ? width : 0, .scale_x = mirrored_ ? -scale : scale, .scale_y = scale};
}

void PictureFrame::fill_stage() {
    if (!can_grow_) return;
    area_->set_size({game_data.dim.W, game_data.dim.H});
    view()->set_pose(pose_for(scale_ * story_enlargement, game_data.dim.W));
}

void PictureFrame::glide_back(Duration time) {
    const auto glide = [&](const ClipPtr& clip, const Pose& home) {
        scope.animate(clip, {.time = time, .x = home.x, .scale_x = home.scale_x, .scale_y = home.scale_y});
    };
    glide(area_, area_home_);
    glide(view(), pose_for(scale_, game_data.dim.imageW));
}

}  // namespace vantrel
