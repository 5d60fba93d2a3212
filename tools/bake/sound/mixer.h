#pragma once

#include <optional>
#include <string>

#include "bake/sound/orchestra.h"
#include "bake/sound/script.h"

namespace vantrel::bake::sound {

/// Lays the layers of one sound over each other, following its recipes down to notes and synthesis. Every layer is
/// first brought to the same level, so that its `db` alone says how loud it is in the mix.
class Mixer {
public:
    Mixer(const Script& script, Orchestra& orchestra, const Definition& sound, std::size_t channel_count);

    std::optional<double> loop_seconds() const { return loop_seconds_; }
    /// The dry mix. That of a loop may run past the loop's end.
    Channels mix() &&;

private:
    /// What a line hands down to the recipe that it calls.
    struct Placement {
        double at = 0, db = 0, pan = 0, shift = 0, step = 0.1;
        std::string voice;
    };

    void add_body(const Definition& definition, const Placement& placement);
    void add_repeats(const Line& line, const Placement& outer);
    void add_layer(const Line& line, const Placement& placement);
    Placement place(const Line& line, Placement placement);
    Samples play_notes(const Line& line, const Placement& placement);
    void lay_down(const Samples& layer, const Placement& placement);

    const Script& script_;
    Orchestra& orchestra_;
    const Definition& sound_;
    Dice dice_;
    std::optional<double> loop_seconds_;
    Channels channels_;
};

}  // namespace vantrel::bake::sound
