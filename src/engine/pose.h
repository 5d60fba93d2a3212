#pragma once

#include <array>
#include <optional>

namespace vantrel {

/// The properties of a clip that timelines and animations can move.
struct Pose {
    double x = 0;
    double y = 0;
    double scale_x = 1;
    double scale_y = 1;
    /// Degrees, clockwise.
    double rotation = 0;
    double alpha = 1;

    friend bool operator==(const Pose&, const Pose&) = default;
};

inline constexpr std::array pose_properties{&Pose::x,       &Pose::y,        &Pose::scale_x,
                                            &Pose::scale_y, &Pose::rotation, &Pose::alpha};

/// Values for some of the properties, in the order of `pose_properties`.
using PartialPose = std::array<std::optional<double>, pose_properties.size()>;

}  // namespace vantrel
