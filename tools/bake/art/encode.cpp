/*
 * Encodes a raster as WebP, JPEG or PNG bytes in a string, and decodes WebP into a raster. Rasters
 * hold premultiplied pixels with blue first, and each format deals with that in its own way: WebP
 * gets a straight copy, JPEG takes the colour bytes as they are, and PNG is left to cairo.
 */
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// jpeglib.h expects FILE to be declared.
#include <jpeglib.h>

#include "bake/art/raster.h"

namespace vantrel::bake {
namespace {

std::vector<Pixel> straight_pixels(const Raster& raster) {
    std::vector<Pixel> pixels(raster.pixels().begin(), raster.pixels().end());
    for (Pixel& pixel : pixels) {
        // Opaque pixels are the same in both forms, and a fully transparent one would divide by
        // zero.
        if (pixel.alpha == 0 || pixel.alpha == 255) continue;
        // Adding half the alpha rounds to the nearest value: a part of 64 at alpha 128 gives
        // (16320 + 64) / 128 = 128. The limit keeps a part larger than its alpha from wrapping
        // around.
        for (std::uint8_t* part : {&pixel.red, &pixel.green, &pixel.blue}) {
            *part = std::uint8_t(std::min(255, (*part * 255 + pixel.alpha / 2) / pixel.alpha));
        }
    }
    return pixels;
}

}  // namespace

std::string encode_webp(const Raster& raster, int quality) {
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, float(quality)) || !WebPPictureInit(&picture)) {
        throw std::runtime_error("libwebp has the wrong version");
    }
    config.use_sharp_yuv = 1;
    std::string bytes;
    // Makes the import keep the pixels as ARGB instead of converting them to YUV at once.
    picture.use_argb = 1;
    picture.width = raster.width();
    picture.height = raster.height();
    picture.custom_ptr = &bytes;
    // libwebp calls this with one chunk after another, and takes a result of 0 as a failure.
    picture.writer = [](const std::uint8_t* data, std::size_t size, const WebPPicture* source) {
        static_cast<std::string*>(source->custom_ptr)->append(reinterpret_cast<const char*>(data), size);
        return 1;
    };
    const std::vector<Pixel> pixels = straight_pixels(raster);
    const bool encoded = WebPPictureImportBGRA(&picture, reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                               raster.width() * int(sizeof(Pixel))) &&
                         WebPEncode(&config, &picture);
    // Freed before the check, so a failed import or encoding releases its memory too.
    WebPPictureFree(&picture);
    if (!encoded) throw std::runtime_error("the picture is empty or too large for WebP");
    return bytes;
}

std::string encode_jpeg(const Raster& raster, int quality) {
    if (raster.empty()) throw std::runtime_error("the picture is empty");
    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = raster.width();
    jpeg.image_height = raster.height();
    jpeg.input_components = sizeof(Pixel);
    // The fourth byte is skipped. As the colours are premultiplied, translucent pixels come out as
    // if they lay on black.
    jpeg.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so they must be set after it and before the
    // quality.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg.optimize_coding = TRUE;
    jpeg_start_compress(&jpeg, TRUE);
    for (int row = 0; row < raster.height(); ++row) {
        // libjpeg asks for a mutable pointer but only reads the row.
        auto* line = reinterpret_cast<JSAMPLE*>(const_cast<Pixel*>(&raster.at(0, row)));
        jpeg_write_scanlines(&jpeg, &line, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    // libjpeg allocated the buffer with malloc and leaves it to the caller. The owner frees it
    // after the string has been copied, or if that copy throws.
    const std::unique_ptr<unsigned char, void (*)(void*)> owner(buffer, std::free);
    return {reinterpret_cast<const char*>(buffer), size};
}

std::string encode_png(const Raster& raster) {
    std::string bytes;
    const auto append = [](void* target, const unsigned char* data, unsigned size) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), size);
        return CAIRO_STATUS_SUCCESS;
    };
    Raster copy = raster;
    // Success is status 0, so any other status counts as true here.
    if (cairo_surface_write_to_png_stream(cairo_get_target(copy.painter().get()), append, &bytes)) {
        throw std::runtime_error("the picture is empty or too large for PNG");
    }
    return bytes;
}

Raster decode_webp(const std::string& bytes, Box box) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(data, bytes.size(), &config.input) != VP8_STATUS_OK) {
        throw std::runtime_error("the picture is not WebP");
    }
    // Pixels per unit, taken from the width alone. A picture of 800 by 600 pixels in a box 400
    // wide gives a scale of 2 and a height of 300; the height of `box` isn't used.
    const double scale = config.input.width / box.width;
    Raster raster({0, 0, box.width, config.input.height / scale}, scale);
    // Premultiplied, as the raster stores it, so libwebp can decode straight into the raster's
    // memory.
    config.output.colorspace = MODE_bgrA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA = {reinterpret_cast<std::uint8_t*>(raster.pixels().data()),
                            raster.width() * int(sizeof(Pixel)), raster.pixels().size_bytes()};
    if (WebPDecode(data, bytes.size(), &config) != VP8_STATUS_OK) throw std::runtime_error("the picture is damaged");
    return raster.moved(box.x, box.y);
}

}  // namespace vantrel::bake
