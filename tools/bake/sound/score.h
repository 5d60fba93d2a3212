#pragma once

#include <vector>

#include "bake/sound/script.h"

namespace vantrel::bake::sound {

/// Times are in seconds; `key` and `velocity` are MIDI's.
struct Note {
    double start, end;
    int key, velocity;
};

/// What one instrument plays.
struct Part {
    std::vector<Note> notes;
    /// The written length, rests included.
    double seconds = 0;
    bool has_bars = false;
};

/// Reads a `notes` line and plays it as a person would: a little uneven, and leaning on each bar's first beat.
Part perform(const Line& line, const Script& script, double step_seconds, int semitones, Dice& dice);

}  // namespace vantrel::bake::sound
