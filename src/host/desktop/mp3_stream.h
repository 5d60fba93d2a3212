#pragma once

#include <mpg123.h>

#include <span>
#include <string>

#include "engine/scope.h"
#include "host/desktop/handle.h"

namespace vantrel {

using SoundBytes = std::shared_ptr<const std::string>;

/// An MP3 file, decoded bit by bit as it plays and without the encoder's padding, so that it loops without a gap.
/// Bytes that are no MP3 give an empty sound.
class Mp3Stream {
public:
    static constexpr int sample_rate = 44100;
    static constexpr int channels = 2;

    explicit Mp3Stream(SoundBytes bytes);
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    /// Fills `samples` with interleaved stereo, and tells how many it had: fewer at the end.
    std::size_t read(std::span<float> samples);
    void rewind();
    Duration length();

private:
    static mpg123_ssize_t read_bytes(void* stream, void* buffer, std::size_t count);
    static off_t seek_bytes(void* stream, off_t offset, int whence);

    SoundBytes bytes_;
    std::size_t position_ = 0;
    Handle<mpg123_handle, mpg123_delete> decoder_;
};

}  // namespace vantrel
