#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "bake/sound/score.h"

namespace vantrel::bake::sound {

/// The General MIDI program of an instrument's name.
std::optional<int> find_instrument(const std::string& name);

/// Plays parts with the sound font's instruments, one part at a time whatever thread asks. The font is opened for the
/// first part, and an instrument is unpacked only when it first plays.
class Orchestra {
public:
    explicit Orchestra(std::filesystem::path sound_font) : sound_font_(std::move(sound_font)) {}

    /// Dry and in mono, until the last note has died away.
    Samples play(int program, const std::vector<Note>& notes);

private:
    class Synth;

    std::filesystem::path sound_font_;
    std::mutex mutex_;
    /// Never plays: while it holds an instrument, FluidSynth shares the unpacked samples with every other synth.
    std::shared_ptr<Synth> keeper_;
};

}  // namespace vantrel::bake::sound
