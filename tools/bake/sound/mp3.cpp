/*
 * Encodes samples to an MP3 in memory with LAME and corrects its tag so that a loop's borrowed
 * ends are skipped. The sequence is fixed: pad the loop, encode, flush, fetch the tag frame, then
 * patch its counts and checksum. For other sounds the margin is 0, so the padding adds nothing and
 * the counts stay as they were.
 */
#include "bake/sound/mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace vantrel::bake::sound {
namespace {

using Encoder = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;
using Bytes = std::vector<unsigned char>;

constexpr std::size_t granule_samples = 576;

std::size_t checked(int result) {
    if (result < 0) throw std::runtime_error("the MP3 encoder failed with code " + std::to_string(result));
    return static_cast<std::size_t>(result);
}

Encoder open_encoder(std::size_t channel_count, float quality) {
    Encoder encoder(lame_init(), lame_close);
    lame_set_num_channels(encoder.get(), static_cast<int>(channel_count));
    lame_set_mode(encoder.get(), channel_count == 1 ? MONO : JOINT_STEREO);
    lame_set_in_samplerate(encoder.get(), sample_rate);
    // Left unset, the output rate is LAME's to choose, and a resampled file would no longer match
    // the sample counts.
    lame_set_out_samplerate(encoder.get(), sample_rate);
    lame_set_VBR(encoder.get(), vbr_default);
    lame_set_VBR_quality(encoder.get(), quality);
    checked(lame_init_params(encoder.get()));
    return encoder;
}

void surround_with_itself(Samples& loop, std::size_t margin) {
    // Both ends are copied first, because inserting moves the samples. With a margin of 1, a b c d
    // becomes d a b c d a. The margin must not exceed the loop.
    const Samples head(loop.begin(), loop.begin() + margin), tail(loop.end() - margin, loop.end());
    loop.insert(loop.end(), head.begin(), head.end());
    loop.insert(loop.begin(), tail.begin(), tail.end());
}

unsigned crc16(std::span<const unsigned char> bytes) {
    unsigned crc = 0;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xA001 : 0);
    }
    return crc;
}

/// Adds `margin` to the tag's two 12-bit counts of samples to skip, at the start and at the end.
void skip_margins(Bytes& file, std::size_t margin) {
    constexpr std::ptrdiff_t skips_offset = 21, checksum_offset = 34;
    constexpr std::string_view encoder = "LAME";
    const auto tag = std::search(file.begin(), file.end(), encoder.begin(), encoder.end());
    const auto skips = tag + skips_offset, checksum = tag + checksum_offset;
    // The start count sits in the upper 12 bits: 576 + 2304 gives 2880. Neither sum may pass 4095,
    // or the lower count would carry into the upper.
    const std::size_t widened = (skips[0] << 16 | skips[1] << 8 | skips[2]) + (margin << 12 | margin);
    for (int i = 0; i < 3; ++i) skips[i] = static_cast<unsigned char>(widened >> (16 - 8 * i));
    // The checksum covers the file from its start up to the checksum itself, so it is computed
    // after the counts change.
    const unsigned crc = crc16({file.begin(), checksum});
    checksum[0] = static_cast<unsigned char>(crc >> 8);
    checksum[1] = static_cast<unsigned char>(crc);
}

}  // namespace

std::size_t loop_length(double seconds) {
    // Rounds to the nearest granule: 1 second is 44100 samples, (44100 + 288) / 576 gives 77, and
    // the loop becomes 44352. Zero seconds still give one granule.
    return std::max<std::size_t>(1, (samples_in(seconds) + granule_samples / 2) / granule_samples) * granule_samples;
}

std::string encode_mp3(Channels channels, float quality, bool is_loop) {
    // A loop shorter than four granules can lend no more than itself.
    const std::size_t margin = is_loop ? std::min(4 * granule_samples, channels.front().size()) : 0;
    for (Samples& channel : channels) surround_with_itself(channel, margin);
    const std::size_t length = channels.front().size();

    // Opening an encoder rewrites tables that all of LAME's encoders read.
    static std::mutex shared_tables;
    const std::scoped_lock lock(shared_tables);
    // Declared after the lock, so the encoder is closed while the lock is still held.
    const Encoder encoder = open_encoder(channels.size(), quality);
    Bytes file(length * 5 / 4 + 2 * 7200);  // LAME's stated worst case, for the samples and for the flush
    std::size_t size =
        checked(lame_encode_buffer_ieee_float(encoder.get(), channels.front().data(), channels.back().data(),
                                              static_cast<int>(length), file.data(), static_cast<int>(file.size())));
    size += checked(lame_encode_flush(encoder.get(), &file[size], static_cast<int>(file.size() - size)));
    file.resize(size);
    // The tag's counts are final only after the flush. It goes over the frame that LAME reserved
    // for it at the start.
    lame_get_lametag_frame(encoder.get(), file.data(), file.size());
    skip_margins(file, margin);
    return {file.begin(), file.end()};
}

}  // namespace vantrel::bake::sound
