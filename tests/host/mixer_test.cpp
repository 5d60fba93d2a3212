/*
 * Plays a computed tone through a Mixer and compares the samples with the formula, with the test
 * in the place of the sound device. It asks for frames and then delivers the inbox, which is where
 * the handlers of ended sounds run. The last test opens a real SoundDevice under settings that
 * name no existing device.
 */
#include "host/desktop/mixer.h"

#include "bake/sound/mp3.h"
#include "host/desktop/curl_http.h"
#include "host/desktop/data_folder.h"
#include "host/desktop/sound_device.h"
#include "host/scratch.h"

namespace vantrel::test {
namespace {

constexpr float amplitude = 0.4F;

class MixerTest : public testing::Test {
protected:
    MixerTest() {
        bake::sound::Samples samples(length_);
        for (std::size_t i = 0; i < length_; ++i) samples[i] = tone(i);
        folder_.write("tone.mp3", bake::sound::encode_mp3({samples}, 2, true));
        folder_.write("broken.mp3", "no sound");
    }

    /// A whole number of waves fills the file.
    float tone(std::size_t frame) const { return amplitude * std::sin(2 * std::numbers::pi * 100 * frame / length_); }

    // Gives interleaved samples, two for each frame, so sample i belongs to frame i / 2.
    std::vector<float> mix(std::size_t frames) {
        std::vector<float> samples(frames * Mp3Stream::channels);
        mixer_.mix(samples);
        inbox_.deliver();
        return samples;
    }

    const std::size_t length_ = bake::sound::loop_length(0.3);
    Scratch folder_;
    DataFolder data_{folder_.path};
    Inbox inbox_;
    CurlHttp http_{data_, inbox_};
    Mixer mixer_{data_, http_, inbox_};
};

TEST_F(MixerTest, AddsVoicesAtTheirVolumesAndLoopsWithoutAGap) {
    const auto loud = mixer_.play({"tone.mp3", true}, true, 1, [] { ADD_FAILURE() << "a loop has ended"; });
    const auto soft = mixer_.play({"tone.mp3", true}, true, 0.5, {});
    mixer_.set_master_volume(0.5);
    // Three and a half lengths cross the seam three times. The voices add up to (1 + 0.5) * 0.5 =
    // 0.75 of the tone, and the tolerance allows for the loss in MP3.
    const std::vector<float> samples = mix(length_ * 7 / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(samples[i], 0.75 * tone(i / 2), 0.02) << i;
}

TEST_F(MixerTest, TellsOnceOfTheEndUnlessTheVoiceHasBeenStopped) {
    int ends = 0;
    std::unique_ptr<Voice> voice = mixer_.play({"tone.mp3", false}, false, 0, [&] {
        // The handler destroys the very voice that it reports on, which the mixer has to bear.
        // Volume 0 must not keep the sound from running to its end.
        voice.reset();
        ++ends;
    });
    inbox_.deliver_when_complete();
    mix(length_ - 1);
    EXPECT_EQ(ends, 0);
    mix(2);
    EXPECT_EQ(ends, 1);

    voice = mixer_.play({"tone.mp3", true}, false, 1, [&] { ++ends; });
    std::vector<float> samples(4 * length_);
    // Calls the mixer directly, since mix() would also deliver the inbox. The sound is over by
    // then but its end not yet told, and dropping the voice must keep the handler from running.
    mixer_.mix(samples);
    voice.reset();
    mix(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(MixerTest, AnUnreadableSoundEndsAtOnce) {
    for (const SoundSource& source : {SoundSource{"broken.mp3", true}, SoundSource{"missing.mp3", false}}) {
        int ends = 0;
        const auto voice = mixer_.play(source, false, 1, [&] { ++ends; });
        inbox_.deliver_when_complete();
        // One frame of silence, a zero for each channel. The second mix shows that the end is not
        // told again.
        EXPECT_EQ(mix(1), std::vector<float>(2));
        mix(1);
        EXPECT_EQ(ends, 1) << source.location;
    }
}

/// Sets a variable of the environment, or unsets it for a null value, for as long as it lives.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        // Copied, because the text behind getenv may change once the variable is set.
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    // A copy would put the old value back a second time, perhaps too early.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable() { set(old_ ? old_->c_str() : nullptr); }

private:
    void set(const char* value) const {
        if (value != nullptr) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(MixerTest, WithoutASoundDeviceTheGameSaysSoInOneLineOfItsOwn) {
    // A device that no machine has, through the library that is loudest about it. Sound needs no display, and with
    // one and no session bus, SDL's bus library would keep what it took to look for a bus there.
    const Variable driver("SDL_AUDIODRIVER", "alsa");
    // The variables are declared before the speaker and so outlast it.
    const Variable device("AUDIODEV", "vantrel_missing");
    const Variable display("DISPLAY", nullptr);
    SoundDevice speaker(data_, http_, inbox_);
    testing::internal::CaptureStderr();
    EXPECT_EQ(speaker.play({"tone.mp3", true}, true, 1, {}), nullptr);
    EXPECT_EQ(speaker.play({"tone.mp3", true}, false, 1, {}), nullptr);
    // The whole output is compared, so a word from the sound library or a second notice for the
    // second sound fails the test.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vantrel: no sound device: playing without sound\n");
}

}  // namespace
}  // namespace vantrel::test
