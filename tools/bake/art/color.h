#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::bake {

/// Straight (not premultiplied) sRGB, each part from 0 to 1.
struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

/// Reads #rgb, #rgba, #rrggbb or #rrggbbaa.
std::optional<Color> parse_color(std::string_view text);
/// #rrggbb, or #rrggbbaa for a translucent colour.
std::string format_color(Color color);
/// `from` at 0, `to` at 1.
Color mix(Color from, Color to, double share);

}  // namespace vantrel::bake
