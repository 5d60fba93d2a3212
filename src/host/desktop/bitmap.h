#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace vantrel {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;

    /// After halving so many times; an odd side rounds up.
    PixelSize halved(int times) const { return {((width - 1) >> times) + 1, ((height - 1) >> times) + 1}; }
    std::size_t area() const { return static_cast<std::size_t>(width) * height; }
    Size as_size() const { return {static_cast<double>(width), static_cast<double>(height)}; }
};

/// Rows of red, green, blue and alpha bytes. The colours are premultiplied, so that filtering leaves no fringes.
struct Bitmap {
    static constexpr int channels = 4;

    /// Transparent.
    explicit Bitmap(PixelSize extent) : size(extent), bytes(extent.area() * channels) {}

    int pitch() const { return size.width * channels; }
    std::uint8_t* row(int y) { return bytes.data() + static_cast<std::size_t>(y) * pitch(); }
    const std::uint8_t* row(int y) const { return bytes.data() + static_cast<std::size_t>(y) * pitch(); }
    Bitmap halved() const;

    PixelSize size;
    std::vector<std::uint8_t> bytes;
};

struct PictureHeader {
    PixelSize size;
    bool opaque = false;
};

/// The longest side of any picture or texture.
inline constexpr int longest_picture_side = 8192;

/// Nothing when the bytes are no WebP, JPEG or PNG picture, or one of an unreasonable size.
std::optional<PictureHeader> read_picture_header(std::string_view bytes);
/// The picture, halved so many times.
std::optional<Bitmap> decode_picture(std::string_view bytes, int halvings);
/// An opaque PNG file.
std::vector<char> encode_png(const Bitmap& bitmap);

}  // namespace vantrel
