/*
 * Turns a line of written music into timed notes in two stages. A reader walks the words in order
 * and collects chords measured in steps; its time, bar and loudness run on through any phrases it
 * enters. The chords, split first if the line has a figure, are then converted to seconds and
 * given swell, accent, lag and strum. Repeated keys are cut short last, once the list of notes no
 * longer grows.
 */
#include "bake/sound/score.h"

#include <algorithm>
#include <numbers>
#include <optional>

namespace vantrel::bake::sound {
namespace {

// Bars are sums of doubles, so equal ones can differ slightly: ten notes of 0.1 add up to
// 0.9999999999999999.
constexpr double tolerance_steps = 1e-6;

/// Keys struck together, or a rest when there are none. Times are in steps.
struct Chord {
    double start, length;
    std::vector<int> keys;
    int velocity;
};

/// "c4" is middle C; "f#4" and "bb3" are sharp and flat.
int parse_key(const Line& line, const std::string& name) {
    // A letter's index is its distance from c in semitones: e is at 4, f at 5, b at 11.
    constexpr std::string_view scale = "c d ef g a b";
    const auto degree = scale.find(name.front());
    const int accidental = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const int octave = name.back() - '0';
    if (degree == std::string_view::npos || name.size() != (accidental ? 3U : 2U) || octave < 0 || octave > 8) {
        line.fail("'" + name + "' is neither a note nor a phrase");
    }
    // c4 gives 12 * 5 + 0 = 60, and bb3 gives 12 * 4 + 11 - 1 = 58.
    return 12 * (octave + 1) + static_cast<int>(degree) + accidental;
}

/// Turns words into chords, following phrases and checking that all bars are equally long.
class Reader {
public:
    explicit Reader(const Script& script) : script_(script) {}

    void read(const Line& line, double default_length) {
        static const std::map<std::string, int> dynamics{{"pp", 44}, {"p", 56}, {"mp", 68}, {"mf", 80}, {"f", 96}};
        for (const std::string& word : line.words) {
            if (word == "|") {
                close_bar(line);
            } else if (dynamics.contains(word)) {
                velocity_ = dynamics.at(word);
            } else {
                read_sounding(line, word, default_length);
            }
        }
    }

    const std::vector<Chord>& chords() const { return chords_; }
    double length() const { return now_; }
    std::optional<double> bar_length() const { return bar_length_; }

private:
    void read_sounding(const Line& line, const std::string& word, double default_length) {
        const auto colon = word.find(':');
        const std::string name = word.substr(0, colon);
        const double length = colon == std::string::npos ? default_length : line.parse_number(word.substr(colon + 1));
        if (length <= 0) line.fail("'" + word + "' has no length");
        // Phrases are looked up before notes, so a phrase named like a note hides it. In
        // "theme:2", words without a length of their own last 2 steps; the others keep theirs. It
        // is Script::full_text that refuses phrases which run in a circle.
        if (const Definition* phrase = script_.find(name); phrase && phrase->is_phrase()) {
            for (const Line& phrase_line : phrase->body) read(phrase_line, length);
            return;
        }
        Chord& chord = chords_.emplace_back(Chord{now_, length, {}, velocity_});
        now_ += length;
        if (name == "r") return;
        for (const std::string& key : split(name, '+')) chord.keys.push_back(parse_key(line, key));
    }

    void close_bar(const Line& line) {
        const double length = now_ - bar_start_;
        // The first "|" sets the length that later bars must match. Two in a row fail as an empty
        // bar; notes after the last one go unchecked.
        if (!bar_length_) bar_length_ = length;
        if (length <= 0 || std::abs(length - *bar_length_) > tolerance_steps) {
            line.fail("a bar is empty, or not as long as the first");
        }
        bar_start_ = now_;
    }

    const Script& script_;
    std::vector<Chord> chords_;
    std::optional<double> bar_length_;
    double now_ = 0, bar_start_ = 0;
    int velocity_ = 72;
};

/// Breaks chords up by a figure such as "1,.,345": at each step, the chord's tones to strike. They ring until it ends.
std::vector<Chord> break_up(const Line& line, const std::vector<Chord>& chords) {
    const auto figure = split(line.settings.at("figure"), ',');
    if (figure.empty()) line.fail("the figure is empty");
    std::vector<Chord> broken;
    for (const Chord& chord : chords) {
        for (std::size_t step = 0; !chord.keys.empty() && static_cast<double>(step) < chord.length; ++step) {
            const auto offset = static_cast<double>(step);
            Chord& struck = broken.emplace_back(Chord{chord.start + offset, chord.length - offset, {}, chord.velocity});
            for (const char tone : figure[step % figure.size()]) {
                if (tone == '.') continue;
                // A character below '1' wraps round to a huge index, so the one comparison refuses
                // it too.
                const auto index = static_cast<std::size_t>(tone - '1');
                if (index >= chord.keys.size()) line.fail("the figure asks for a tone that a chord lacks");
                struck.keys.push_back(chord.keys[index]);
            }
        }
    }
    return broken;
}

/// An instrument has each key only once: striking it again ends the note that still rings on it.
void release_restruck(std::vector<Note>& notes) {
    constexpr double lift_seconds = 0.004;
    std::map<int, Note*> ringing;
    for (Note& note : notes) {
        Note*& earlier = ringing[note.key];
        // A note from 1.0 to 3.0, struck again at 2.0, now ends at 1.996. The clamp needs each
        // note to end no earlier than it starts.
        if (earlier) earlier->end = std::clamp(note.start - lift_seconds, earlier->start, earlier->end);
        earlier = &note;
    }
}

}  // namespace

Part perform(const Line& line, const Script& script, double step_seconds, int semitones, Dice& dice) {
    constexpr double lag_seconds = 0.012, strum_seconds = 0.007;
    // In MIDI velocity, the loudest case is 96 + 7 + 5 + 4 = 112, still within 127.
    constexpr double unevenness = 4, downbeat_accent = 5, swell = 7, bars_per_swell = 4;
    Reader reader(script);
    reader.read(line, 1);
    const double ring_seconds = Settings(line, dice).number("ring", 0);
    const auto bar = reader.bar_length();
    Part part{.seconds = reader.length() * step_seconds, .has_bars = bar.has_value()};
    for (const Chord& chord : line.has("figure") ? break_up(line, reader.chords()) : reader.chords()) {
        double velocity = chord.velocity;
        if (bar) {
            // Rises from 0 at the first bar to the full 7 two bars later, and is back at 0 after
            // four.
            velocity += swell * std::abs(std::sin(std::numbers::pi * chord.start / *bar / bars_per_swell));
            if (std::fmod(chord.start, *bar) < tolerance_steps) velocity += downbeat_accent;
        }
        double start = chord.start * step_seconds + (bar ? dice.between(0, lag_seconds) : 0);
        // Counted from the written start, so the random lag doesn't delay the release.
        const double end = (chord.start + chord.length) * step_seconds + ring_seconds;
        for (const int key : chord.keys) {
            // Lag and strum can carry a short note's start past its end; such a note gets no
            // length rather than a negative one.
            part.notes.push_back({start, std::max(start, end), key + semitones,
                                  static_cast<int>(velocity + dice.between(-unevenness, unevenness))});
            start += strum_seconds;
        }
    }
    if (part.notes.empty()) line.fail("there are no notes to play");
    release_restruck(part.notes);
    return part;
}

}  // namespace vantrel::bake::sound
