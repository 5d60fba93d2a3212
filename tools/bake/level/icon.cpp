#include "bake/level/icon.h"

namespace vantrel::bake::levels {
namespace {

/// Three pixels for each unit of the tile's 250x188 picture: a stage of 1024 units fitted into 1536 points of a
/// screen with two pixels to the point, as a 4K screen at 200% shows it.
constexpr int icon_width = 750, icon_height = 564;
constexpr int icon_quality = 80;

}  // namespace

std::string level_icon(const Raster& picture, Box crop) {
    Raster icon({0, 0, icon_width, icon_height}, 1);
    {
        const Painter painter = icon.painter();
        cairo_scale(painter.get(), icon_width / crop.width, icon_height / crop.height);
        cairo_translate(painter.get(), -crop.x, -crop.y);
        picture.set_as_source(painter.get());
        cairo_pattern_set_extend(cairo_get_source(painter.get()), CAIRO_EXTEND_PAD);
        cairo_paint(painter.get());
    }
    return encode_webp(icon, icon_quality);
}

}  // namespace vantrel::bake::levels
