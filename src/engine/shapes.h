#pragma once

#include "engine/clip.h"

namespace vantrel {

/// A clip that shows a picture.
class Image final : public Clip {
public:
    Image(ClipContext& context, ImageShape shape) : Clip(context), shape_(std::move(shape)) {}

private:
    ClipPtr copy() const override { return std::make_shared<Image>(*this); }
    Rect own_bounds() const override { return shape_.box; }
    bool own_shape_covers(Point local) const override;
    void draw_own(Canvas& canvas, const Matrix& matrix, Paint paint) const override;

    ImageShape shape_;
};

/// A plain rectangle or ellipse: a tap area, a mask, a measure for a layout, or a flat overlay.
class Area final : public Clip {
public:
    Area(ClipContext& context, const AreaShape& shape) : Clip(context), shape_(shape) {}

private:
    ClipPtr copy() const override { return std::make_shared<Area>(*this); }
    Rect own_bounds() const override { return shape_.box; }
    bool own_shape_covers(Point local) const override;
    void draw_own(Canvas& canvas, const Matrix& matrix, Paint paint) const override;

    AreaShape shape_;
};

/// The colour with the share `brightness` of each channel.
Color dimmed(Color color, double brightness);

}  // namespace vantrel
