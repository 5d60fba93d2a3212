/*
 * Lets mpg123 pull a compressed sound out of shared bytes in memory and hand back float samples.
 * The two callbacks stand in for a file, with `position_` as the place in it.
 */
#include "host/desktop/mp3_stream.h"

#include <algorithm>
#include <cstdio>

namespace vantrel {

Mp3Stream::Mp3Stream(SoundBytes bytes) : bytes_(std::move(bytes)), decoder_(mpg123_new(nullptr, nullptr)) {
    mpg123_param(decoder_.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // The accepted formats are cleared first, which leaves the one set next as the only output.
    mpg123_format_none(decoder_.get());
    mpg123_format(decoder_.get(), sample_rate, MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_replace_reader_handle(decoder_.get(), read_bytes, seek_bytes, nullptr);
    // The decoder keeps this address for its callbacks, so the object must stay where it was
    // built.
    mpg123_open_handle(decoder_.get(), this);
}

mpg123_ssize_t Mp3Stream::read_bytes(void* stream, void* buffer, std::size_t count) {
    auto& self = *static_cast<Mp3Stream*>(stream);
    // `copy` throws for a position past the end, which `seek_bytes` never sets. At the end it
    // gives 0, which mpg123 takes as the end of the file.
    const std::size_t copied = self.bytes_->copy(static_cast<char*>(buffer), count, self.position_);
    self.position_ += copied;
    return static_cast<mpg123_ssize_t>(copied);
}

off_t Mp3Stream::seek_bytes(void* stream, off_t offset, int whence) {
    auto& self = *static_cast<Mp3Stream*>(stream);
    const off_t size = std::ssize(*self.bytes_);
    if (whence == SEEK_CUR) offset += static_cast<off_t>(self.position_);
    if (whence == SEEK_END) offset += size;
    if (offset < 0 || offset > size) return -1;
    self.position_ = offset;
    return offset;
}

std::size_t Mp3Stream::read(std::span<float> samples) {
    std::size_t filled = 0;
    int status = MPG123_OK;
    // MPG123_NEW_FORMAT only announces the output format, and is no reason to stop.
    while (filled < samples.size() && (status == MPG123_OK || status == MPG123_NEW_FORMAT)) {
        const std::span<float> rest = samples.subspan(filled);
        std::size_t bytes = 0;
        status = mpg123_read(decoder_.get(), rest.data(), rest.size_bytes(), &bytes);
        filled += bytes / sizeof(float);
    }
    return filled;
}

void Mp3Stream::rewind() {
    mpg123_seek(decoder_.get(), 0, SEEK_SET);
}

Duration Mp3Stream::length() {
    // A failed length is negative and counts as 0; 88200 samples per channel give 2 seconds.
    return Duration(1s) * std::max<off_t>(mpg123_length(decoder_.get()), 0) / sample_rate;
}

}  // namespace vantrel
