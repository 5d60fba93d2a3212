#include "bake/level/icon.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>

namespace vantrel::bake::levels {
namespace {

constexpr int icon_width = 500, icon_height = 376;
constexpr std::size_t palette_size = 160;

using Rgb = std::array<std::uint8_t, 3>;

/// Pixels that share a palette entry.
struct Bucket {
    std::span<int> members;
    Rgb mean{};
    /// The channel along which they vary most, and their squared error along it.
    int widest = 0;
    double error = 0;
};

Bucket bucket_of(std::span<int> members, const std::vector<Rgb>& colors) {
    Bucket bucket{members};
    for (int channel = 0; channel < 3; ++channel) {
        double sum = 0, squares = 0;
        for (const int member : members) {
            const double value = colors[member][channel];
            sum += value;
            squares += value * value;
        }
        bucket.mean[channel] = static_cast<std::uint8_t>(sum / members.size());
        const double error = squares - sum * sum / members.size();
        if (error > bucket.error) {
            bucket.error = error;
            bucket.widest = channel;
        }
    }
    return bucket;
}

/// Splits the worst bucket at its mean until the palette is full. The buckets point into `order`.
std::vector<Bucket> quantise(const std::vector<Rgb>& colors, std::vector<int>& order) {
    std::vector<Bucket> buckets{bucket_of(order, colors)};
    while (buckets.size() < palette_size) {
        Bucket& worst = *std::ranges::max_element(buckets, {}, &Bucket::error);
        if (worst.error < .25) break;
        const std::span<int> members = worst.members;
        const auto upper = std::partition(members.begin(), members.end(), [&](int member) {
            return colors[member][worst.widest] <= worst.mean[worst.widest];
        });
        worst = bucket_of({members.begin(), upper}, colors);
        buckets.push_back(bucket_of({upper, members.end()}, colors));
    }
    return buckets;
}

std::string encode_indexed(const std::vector<std::uint8_t>& indices, const std::vector<Rgb>& palette) {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = icon_width,
                    .height = icon_height,
                    .format = PNG_FORMAT_RGB_COLORMAP,
                    .colormap_entries = static_cast<png_uint_32>(palette.size())};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, indices.data(), 0, palette.data())) {
        throw std::runtime_error(std::string("can't encode an icon: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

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
    std::vector<Rgb> colors;
    for (const Pixel pixel : icon.pixels()) colors.push_back({pixel.red, pixel.green, pixel.blue});
    std::vector<int> order(colors.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::uint8_t> indices(colors.size());
    std::vector<Rgb> palette;
    for (const Bucket& bucket : quantise(colors, order)) {
        for (const int member : bucket.members) indices[member] = palette.size();
        palette.push_back(bucket.mean);
    }
    return encode_indexed(indices, palette);
}

}  // namespace vantrel::bake::levels
