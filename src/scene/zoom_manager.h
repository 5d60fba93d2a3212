#pragma once

#include "utils/component.h"

namespace vantrel {

/// Enlarges and moves the layer that holds the picture, and keeps it covering the picture area.
class ZoomManager final : public Widget {
public:
    ZoomManager(GameData& shared, ClipPtr content_holder)
        : Widget(shared, std::move(content_holder)), picture_{shared.dim.imageW, shared.dim.imageH} {}

    /// For a picture that is taller than the usual area, so that its foot can be brought into view too.
    void set_picture_height(double height) {
        picture_.height = std::clamp(height, picture_.height, std::max(picture_.height, game_data.dim.imageH_ext));
    }

    double zoom_scale() const { return view()->scale_x(); }
    /// One step of a pinch about a stage point. A step that would pass the limits changes nothing.
    void pinch(double factor_x, double factor_y, Point pivot);
    void pan(Point offset);

private:
    void correct_image_location();

    Size picture_;
};

}  // namespace vantrel
