#pragma once

#include <optional>
#include <vector>

#include "engine/easing.h"
#include "engine/path.h"
#include "engine/pose.h"
#include "engine/scope.h"

namespace vantrel {

/// One movement of a clip, from where it is to the values named here; see `Scope::animate`.
struct Tween {
    Duration time{};
    /// Both coordinates at once.
    std::optional<Point> to;
    std::optional<double> x, y;
    /// Both axes at once.
    std::optional<double> scale;
    std::optional<double> scale_x, scale_y;
    std::optional<double> rotation;
    std::optional<double> alpha;
    /// Control points that the way to `to` bends towards.
    std::vector<Point> bending;
    /// Points that the way to `to` passes through.
    std::vector<Point> through;
    Easing easing = Easing::quad_out;
    /// After every change, the last one too.
    Action on_update;
    Action on_complete;
};

/// A running sequence of tweens. It keeps its clip alive until it ends.
class Animation final : public Handler<>, public std::enable_shared_from_this<Animation> {
public:
    Animation(ClipPtr clip, std::vector<Tween> steps);
    void start();

private:
    void begin_step();
    void advance();
    void apply(double progress);
    void give_up(const PartialPose& taken);

    ClipPtr clip_;
    std::vector<Tween> steps_;
    std::size_t step_ = 0;
    Duration step_start_{};
    Pose from_;
    PartialPose to_;
    Path path_;
};

}  // namespace vantrel
