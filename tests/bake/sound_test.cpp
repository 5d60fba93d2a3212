/*
 * Bakes small sound scripts in a folder of the test's own and checks the faults they report, the
 * audio they give and the inputs recorded for their jobs. The fixture writes a script to one fixed
 * file and lists its sounds as jobs, bakes a job to MP3, and can decode the first one back to
 * samples with mpg123. A later script replaces the earlier one in that file, so a test that
 * compares two scripts holds on to both lists of jobs.
 */
#include <gmock/gmock.h>
#include <mpg123.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "bake/files.h"
#include "bake/sound/mp3.h"
#include "bake/sound/sound_jobs.h"

namespace vantrel::bake {
namespace {

using sound::Samples;

class SoundBake : public testing::Test {
protected:
    ~SoundBake() override { std::filesystem::remove_all(content_); }

    std::vector<Job> jobs(const std::string& script) const {
        write_file(content_ / "sound/trial.sound", script);
        return sound_jobs({.content = content_, .sound_font = default_sound_font});
    }

    static std::string mp3(const Job& job) { return job.bake().begin()->second; }

    /// The samples of a mono sound, as a player's decoder gives them.
    Samples heard(const std::string& script) const {
        const std::string file = content_ / "trial.mp3";
        write_file(file, mp3(jobs(script).at(0)));
        const std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> decoder(mpg123_new(nullptr, nullptr),
                                                                               mpg123_delete);
        // Forced float output makes the decoder write the element type of Samples. With one
        // channel, the length it reports is then also the number of floats to make room for.
        mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0);
        mpg123_open(decoder.get(), file.c_str());
        Samples samples(mpg123_length(decoder.get()));
        std::size_t bytes = 0;
        // Asking for the format first uses up the decoder's new-format notice, which would
        // otherwise end the first read before it gave any samples.
        mpg123_getformat(decoder.get(), nullptr, nullptr, nullptr);
        mpg123_read(decoder.get(), samples.data(), samples.size() * sizeof(float), &bytes);
        samples.resize(bytes / sizeof(float));
        return samples;
    }

private:
    std::filesystem::path content_ =
        std::filesystem::path(testing::TempDir()) / ("vantrel-sound-" + std::to_string(std::random_device{}()));
};

TEST_F(SoundBake, RefusesAFaultyScriptNamingFileAndLine) {
    const struct {
        const char *script, *complaint;
    } cases[] = {
        {"effect a\n  notes voice=harp c4 h4", "trial.sound:2: 'h4' is neither"},
        {"effect a\n  notes voice=kazoo c4", "trial.sound:2: there is no voice 'kazoo'"},
        {"effect a; notes voice=harp Tune\nphrase Tune\n  c4 d4 |\n  e4 |", "trial.sound:4: a bar"},
        {"music a loop=1\n  notes voice=harp c4 d4 |", "trial.sound:2: the part lasts"},
        {"effect a\n  notes voice=harp figure=3 c4+e4", "trial.sound:2: the figure"},
        {"effect a\n  tone hz=440 len=1 bd=-3", "trial.sound:2: 'tone' has no setting 'bd'"},
        {"effect a\n  tone hz=44o len=1", "trial.sound:2: '44o' is not a number"},
        {"effect a\n  noise hz=440", "trial.sound:2: 'noise' needs 'len'"},
        {"effect a\n  knock", "trial.sound:2: there is no recipe 'knock'"},
        {"effect a; b\nrecipe b; b", "trial.sound:2: 'b' is used by a circle"},
        {"effect a\neffect a", "trial.sound:2: 'a' is already defined"},
        {"effect a", "trial.sound:1: the sound is silent"},
    };
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { mp3(jobs(fault.script).at(0)); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(fault.complaint)));
    }
}

TEST_F(SoundBake, ALoopDecodesToItsExactLengthAndMeetsItselfWithoutAClick) {
    // Deep and smooth, so that nothing hides a click; the tone rings on across the seam.
    Samples loop = heard("effect a loop=2; noise hz=150; tone at=1.7 hz=220 len=1 env=0,1,0");
    ASSERT_EQ(loop.size(), sound::loop_length(2));
    const std::size_t seam = loop.size() / 2;
    // The last half moves to the front, so the loop's first sample lands at index seam, right
    // behind its last one.
    std::ranges::rotate(loop, loop.end() - seam);
    // Two rounds leave x[i] - 2x[i-1] + x[i-2], which is large where the curve jumps or kinks. The
    // first two entries have too few samples before them to be true bends, and the range that
    // starts at 100 leaves them out.
    for (int order = 0; order < 2; ++order) std::adjacent_difference(loop.begin(), loop.end(), loop.begin());
    const std::span<const float> bends(loop);
    // The four bends from seam - 2 to seam + 1 include the two that straddle the join. Their peak
    // must stay below the peak of the ordinary sound ahead of it.
    EXPECT_LT(sound::peak(bends.subspan(seam - 2, 4)), sound::peak(bends.subspan(100, seam - 200)));
}

TEST_F(SoundBake, NotesSoundAtTheirPitchAndAtTheFamilysLoudness) {
    const Samples note = heard("effect a; notes voice=vibraphone shift=12 a3:10");
    const auto strength_at = [&](double hertz) {
        sound::Filter filter(hertz, 60);
        Samples band;
        for (const float sample : note) band.push_back(static_cast<float>(filter(sample).band));
        return sound::peak(band);
    };
    // a3 is 220 Hz, and twelve semitones up make it 440. The wrong pitches are the unshifted note
    // and the semitones on either side of the right one.
    for (const double wrong_hertz : {220, 415, 466}) EXPECT_GT(strength_at(440), 3 * strength_at(wrong_hertz));
    // In decibels, -20 stands for a loudness of 0.1.
    EXPECT_NEAR(20 * std::log10(sound::loudness(note, 0.2)), -20, 0.5);
}

TEST_F(SoundBake, ASoundIsTheSameWhateverWasBakedBeforeIt) {
    const std::string script =
        "effect a; notes voice=strings c3+g3+e4:9\n"
        "effect b; notes voice=marimba e4 c4:2; noise hz=300~900 len=0.2";
    const auto in_order = jobs(script);
    mp3(in_order.at(0));
    // The second sound is baked after the first on the left, and alone from a new list on the
    // right. Comparing inside EXPECT_TRUE keeps a failure from printing two whole MP3 files.
    EXPECT_TRUE(mp3(in_order.at(1)) == mp3(jobs(script).at(1)));
}

TEST_F(SoundBake, AnEditRebakesOnlyTheSoundsThatUseIt) {
    const std::string script =
        "effect a; jingle\neffect b; tone hz=1 len=1\nrecipe jingle; notes Tune:2\nphrase Tune; ";
    // The appended note belongs to the phrase, which effect a reaches through the recipe; effect b
    // uses neither. The inputs are compared without baking anything.
    const auto before = jobs(script + "c4"), after = jobs(script + "d4");
    EXPECT_NE(before.at(0).inputs, after.at(0).inputs);
    EXPECT_EQ(before.at(1).inputs, after.at(1).inputs);
}

}  // namespace
}  // namespace vantrel::bake
