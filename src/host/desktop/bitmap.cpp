/*
 * Reads WebP, JPEG and PNG pictures into premultiplied RGBA bitmaps, and writes bitmaps as PNG.
 * The opening bytes of a picture choose a row of the format table, whose functions read the header
 * and decode the pixels. The header is checked against the size limits before any bitmap is
 * allocated. Halvings are left to the decoder as far as its format can do them, and the rest are
 * done by averaging pixels.
 */
#include "host/desktop/bitmap.h"

#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <utility>

// Needs <cstdio> first.
#include <jpeglib.h>

namespace vantrel {
namespace {

// At four bytes a pixel, a bitmap at this limit takes 64 MiB.
constexpr std::size_t most_pixels = 4096 * 4096;
constexpr std::uint8_t full = 255;

const std::uint8_t* data_of(std::string_view bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

std::optional<PictureHeader> webp_header(std::string_view bytes) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data_of(bytes), bytes.size(), &features) != VP8_STATUS_OK) return std::nullopt;
    return PictureHeader{{features.width, features.height}, !features.has_alpha};
}

// Scales to the size of `bitmap` while decoding, so the caller sets the scale by the bitmap it
// passes in.
bool decode_webp(std::string_view bytes, Bitmap& bitmap) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    if (WebPGetFeatures(data_of(bytes), bytes.size(), &config.input) != VP8_STATUS_OK) return false;
    config.options.use_scaling = bitmap.size != PixelSize{config.input.width, config.input.height};
    // Halving hides what these two smoothing steps would mend.
    config.options.bypass_filtering = config.options.no_fancy_upsampling = config.options.use_scaling;
    // A second thread filters and scales while the first decodes: that shortens the wait for a large picture.
    constexpr std::size_t large_area = 512 * 512;
    config.options.use_threads = bitmap.size.area() >= large_area;
    config.options.scaled_width = bitmap.size.width;
    config.options.scaled_height = bitmap.size.height;
    config.output.colorspace = MODE_rgbA;
    // The decoder writes straight into the bitmap's own bytes, so there is no output buffer of its
    // own to free afterwards.
    config.output.is_external_memory = 1;
    config.output.u.RGBA = {bitmap.bytes.data(), bitmap.pitch(), bitmap.bytes.size()};
    return WebPDecode(data_of(bytes), bytes.size(), &config) == VP8_STATUS_OK;
}

/// Runs `read` on a JPEG whose header has been read. An error jumps out of it: it must own nothing.
template <class Read>
bool with_jpeg(std::string_view bytes, Read read) {
    std::jmp_buf failure;
    jpeg_error_mgr errors;
    // jpeg_create_decompress clears this struct but keeps these two fields, so errors can find the
    // jump target from the first call on.
    jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors), .client_data = &failure};
    errors.error_exit = [](j_common_ptr failed) { std::longjmp(*static_cast<std::jmp_buf*>(failed->client_data), 1); };
    errors.output_message = [](j_common_ptr) {};
    // Zero on the way in; an error in a later libjpeg call comes back here with 1. The jump runs
    // no destructors, which is why `read` may own nothing.
    if (setjmp(failure) != 0) {
        jpeg_destroy_decompress(&jpeg);
        return false;
    }
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, data_of(bytes), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    read(jpeg);
    jpeg_destroy_decompress(&jpeg);
    return true;
}

// The header stays empty if libjpeg fails before the lambda runs. JPEG has no alpha, so the
// picture counts as opaque.
std::optional<PictureHeader> jpeg_header(std::string_view bytes) {
    std::optional<PictureHeader> header;
    with_jpeg(bytes, [&](const jpeg_decompress_struct& jpeg) {
        header = {{static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height)}, true};
    });
    return header;
}

bool decode_jpeg(std::string_view bytes, Bitmap& bitmap) {
    return with_jpeg(bytes, [&](jpeg_decompress_struct& jpeg) {
        jpeg.out_color_space = JCS_EXT_RGBA;
        // Doubles the divisor from 1 until the output fits the bitmap. libjpeg rounds odd sides up
        // just as PixelSize::halved does: a width of 1001 halved once is 501 in both.
        for (jpeg_calc_output_dimensions(&jpeg); std::cmp_greater(jpeg.output_width, bitmap.size.width) ||
                                                 std::cmp_greater(jpeg.output_height, bitmap.size.height);
             jpeg_calc_output_dimensions(&jpeg)) {
            jpeg.scale_denom *= 2;
        }
        jpeg_start_decompress(&jpeg);
        for (int y = 0; y < bitmap.size.height; ++y) {
            JSAMPROW row = bitmap.row(y);
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
    });
}

std::optional<PictureHeader> png_header(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    // Reading stops after the header here, so libpng's state has to be freed by hand.
    png_image_free(&png);
    return PictureHeader{{static_cast<int>(png.width), static_cast<int>(png.height)},
                         (png.format & PNG_FORMAT_FLAG_ALPHA) == 0};
}

bool decode_png(std::string_view bytes, Bitmap& bitmap) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_finish_read(&png, nullptr, bitmap.bytes.data(), bitmap.pitch(), nullptr)) return false;
    // libpng delivers colours that are not premultiplied. Adding 127 before the division rounds to
    // the nearest value: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    for (auto pixel = bitmap.bytes.begin(); pixel != bitmap.bytes.end(); pixel += Bitmap::channels) {
        for (int color = 0; color < 3; ++color) pixel[color] = (pixel[color] * pixel[3] + full / 2) / full;
    }
    return true;
}

struct Format {
    std::string_view signature;
    std::optional<PictureHeader> (*header)(std::string_view);
    /// Fills a bitmap of the picture's size, which may have been halved up to `halvings` times.
    bool (*decode)(std::string_view, Bitmap&);
    // The most halvings that `decode` does itself; decode_picture asks it for no more.
    int halvings;
};

constexpr Format formats[] = {
    {"RIFF", webp_header, decode_webp, 1},
    {"\xff\xd8", jpeg_header, decode_jpeg, 3},
    {"\x89PNG", png_header, decode_png, 0},
};

// Null when no signature matches. "RIFF" opens other kinds of files too, which webp_header then
// turns down.
const Format* format_of(std::string_view bytes) {
    const auto* found = std::ranges::find_if(formats, [&](const Format& f) { return bytes.starts_with(f.signature); });
    return found == std::end(formats) ? nullptr : found;
}

}  // namespace

// Each pixel is the rounded mean of a square of four. On an odd side the last column or row stands
// in for the missing one: a width of 5 gives 3, and the third pixel reads column 4 twice.
Bitmap Bitmap::halved() const {
    Bitmap half(size.halved(1));
    for (int y = 0; y < half.size.height; ++y) {
        const std::uint8_t* upper = row(2 * y);
        const std::uint8_t* lower = row(std::min(2 * y + 1, size.height - 1));
        std::uint8_t* out = half.row(y);
        for (int x = 0; x < half.size.width; ++x) {
            const int left = 2 * x * channels;
            const int right = std::min(2 * x + 1, size.width - 1) * channels;
            for (int c = 0; c < channels; ++c)
                *out++ = (upper[left + c] + upper[right + c] + lower[left + c] + lower[right + c] + 2) / 4;
        }
    }
    return half;
}

std::optional<PictureHeader> read_picture_header(std::string_view bytes) {
    const Format* format = format_of(bytes);
    const auto header = format ? format->header(bytes) : std::nullopt;
    if (!header) return std::nullopt;
    const PixelSize size = header->size;
    // Both limits count: 8192 by 2048 just passes, while 8192 by 4096 has sides that are short
    // enough but too many pixels.
    if (std::max(size.width, size.height) > longest_picture_side || size.area() > most_pixels) return std::nullopt;
    return header;
}

std::optional<Bitmap> decode_picture(std::string_view bytes, int halvings) {
    const auto header = read_picture_header(bytes);
    if (!header) return std::nullopt;
    const Format& format = *format_of(bytes);
    // A JPEG to be halved four times is decoded at an eighth and then halved once below. Rounding
    // up at each step gives the same size as halving all at once.
    int done = std::min(halvings, format.halvings);
    Bitmap bitmap(header->size.halved(done));
    if (!format.decode(bytes, bitmap)) return std::nullopt;
    for (; done < halvings; ++done) bitmap = bitmap.halved();
    return bitmap;
}

// Drops the alpha byte. As the colours are premultiplied, a translucent pixel comes out as if it
// lay on black.
std::vector<char> encode_png(const Bitmap& bitmap) {
    std::vector<std::uint8_t> colors;
    colors.reserve(bitmap.bytes.size());
    for (auto pixel = bitmap.bytes.begin(); pixel != bitmap.bytes.end(); pixel += Bitmap::channels)
        colors.insert(colors.end(), pixel, pixel + 3);

    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(bitmap.size.width),
                  .height = static_cast<png_uint_32>(bitmap.size.height),
                  .format = PNG_FORMAT_RGB,
                  .flags = PNG_IMAGE_FLAG_FAST};
    // An upper bound for the file. The write replaces it with the true length, to which the vector
    // is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<char> file(size);
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, colors.data(), 0, nullptr))
        throw std::runtime_error(png.message);
    file.resize(size);
    return file;
}

}  // namespace vantrel
