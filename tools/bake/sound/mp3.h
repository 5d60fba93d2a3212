#pragma once

#include <string>

#include "bake/sound/dsp.h"

namespace vantrel::bake::sound {

/// The length, within 7 ms of `seconds`, at which both ends of a loop fall alike on the encoder's grid. They are then
/// rounded alike, and meet without a step.
std::size_t loop_length(double seconds);

/// A variable-rate MP3 whose LAME tag lets a decoder give back exactly these samples, no more. `quality` runs from 0
/// (best) to 9. A loop is encoded with a little of itself before and after, which the tag tells the decoder to skip:
/// an encoder that saw silence there would blur both ends into a click.
std::string encode_mp3(Channels channels, float quality, bool is_loop);

}  // namespace vantrel::bake::sound
