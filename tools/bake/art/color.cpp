/*
 * Converts colours between hex text and parts from 0 to 1, and blends them part by part.
 */
#include "bake/art/color.h"

#include <algorithm>
#include <cmath>

namespace vantrel::bake {
namespace {

constexpr std::string_view hex_digits = "0123456789abcdef";

std::string hex_byte(double part) {
    // Rounds to the nearest step: 0.5 becomes 127.5, then 128, written "80".
    const auto byte = std::lround(std::clamp(part, 0.0, 1.0) * 255);
    return {hex_digits[byte / 16], hex_digits[byte % 16]};
}

}  // namespace

std::optional<Color> parse_color(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    std::string digits;
    // Up to four digits count as the short form and are doubled, so "#f80" becomes "ff8800" and
    // then gets "ff" as its alpha. Other lengths fail the size check below.
    for (const unsigned char digit : text) digits.append(text.size() <= 4 ? 2 : 1, char(std::tolower(digit)));
    if (digits.size() == 6) digits += "ff";
    if (digits.size() != 8 || digits.find_first_not_of(hex_digits) != std::string::npos) return std::nullopt;
    const auto part = [&](int at) { return std::stoi(digits.substr(at, 2), nullptr, 16) / 255.0; };
    return Color{part(0), part(2), part(4), part(6)};
}

std::string format_color(Color color) {
    const std::string alpha = hex_byte(color.alpha);
    // Alpha is compared after rounding, so a value just under 1 also gives the short form.
    return '#' + hex_byte(color.red) + hex_byte(color.green) + hex_byte(color.blue) + (alpha == "ff" ? "" : alpha);
}

Color mix(Color from, Color to, double share) {
    return {std::lerp(from.red, to.red, share), std::lerp(from.green, to.green, share),
            std::lerp(from.blue, to.blue, share), std::lerp(from.alpha, to.alpha, share)};
}

}  // namespace vantrel::bake
