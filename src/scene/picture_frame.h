#pragma once

#include "utils/component.h"

namespace vantrel {

/// Fits a scene into the picture area, mirrored if its level asks for that, and spreads it over the stage while a
/// story is told. `view` holds the scene; `area` is the mask that the picture is cut to.
class PictureFrame final : public Widget {
public:
    PictureFrame(GameData& shared, ClipPtr view, ClipPtr area, const ClipPtr& scene, const LevelRecord& level_info);

    double scale() const { return scale_; }
    void fill_stage();
    void glide_back(Duration time);

private:
    Pose pose_for(double scale, double width) const;

    ClipPtr area_;
    double scale_;
    bool mirrored_;
    /// Differences are as high as the stage already.
    bool can_grow_;
    Pose area_home_;
};

}  // namespace vantrel
