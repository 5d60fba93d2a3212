#pragma once

#include <memory>
#include <string_view>

#include "utils/component.h"

namespace vantrel {

/// The sparks that something in flight leaves behind: each drifts off, fades and is gone after a second.
/// A bomb has close to a thousand alight at once, so they are plain records that one clip draws.
class SparkTrail final : public Component {
public:
    struct Style {
        std::string_view symbol;
        int sparks_per_update = 1;
        /// A spark is born at a scale between these two.
        double min_scale = 1;
        double max_scale = 1;
        /// The share of that scale with which it ends.
        double shrinks_to = 1;
    };

    SparkTrail(GameData& shared, const ClipPtr& layer, const Style& style);

    /// `point` is in the layer's coordinates.
    void emit(Point point);

private:
    class Swarm;

    Point scatter(Point point, double reach) const;

    Style style_;
    std::shared_ptr<Swarm> swarm_;
    Task ageing_;
};

}  // namespace vantrel
