/*
 * Plays three sounds through the audio manager and reads back what the host is left playing. The
 * fixture starts looping music, a looping effect of type "score" and a one-shot coin, and volumes
 * lists them in that order, so a missing entry is a stopped sound and a 0 is a silenced one.
 */
#include "support/services_test.h"

namespace vantrel::test {
namespace {

struct Audio : ServicesTest {
    Audio() {
        log_in_locally();
        audio.sound_event({.play = true, .sound_name = "vantrel_map", .loop = true, .audio_kind = AudioKind::music});
        audio.sound_event({.play = true, .sound_name = "score_spin", .loop = true, .sound_type = "score"});
        audio.sound_event({.play = true, .sound_name = "appear_coin"});
    }

    std::vector<double> volumes() const {
        std::vector<double> all;
        for (const TestHost::Sound& sound : host.sounds_playing) all.push_back(sound.volume);
        return all;
    }
};

TEST_F(Audio, ANameOutsideTheLibraryComesByAddressAndLeavesWhenItEnds) {
    // Taken as a copy, because on_end removes the entry from the list it came from.
    const TestHost::Sound coin = host.sounds_playing.back();
    EXPECT_FALSE(coin.source.embedded);
    EXPECT_EQ(coin.source.location, "embedded_content/audio/appear_coin.mp3");
    coin.on_end();
    EXPECT_EQ(host.sounds_playing.size(), 2U);
}

TEST_F(Audio, MutingStopsOneShotsAndSilencesLoopsOfThatKind) {
    // The setting is changed first, and the event then applies it: the coin is gone, while the
    // looping effect runs on at volume 0.
    user.sound = 0;
    audio.sound_event({.mute = true});
    EXPECT_THAT(volumes(), testing::ElementsAre(1, 0));
    audio.pause_music();
    user.music = 0;
    audio.resume_music();
    EXPECT_THAT(volumes(), testing::ElementsAre(0, 0));
}

TEST_F(Audio, AFadeEndsInAStopAndStopAllCutsItShort) {
    audio.sound_event({.stop = true, .sound_type = "score", .timeout = 1s});
    // Half of the one-second fade has passed, so the effect is at 0.5 while the others keep their
    // volume.
    wait(500ms);
    EXPECT_THAT(volumes(), testing::ElementsAre(1, 0.5, 1));
    wait(500ms);
    EXPECT_EQ(host.looping(), Names{"vantrel_map"});
    // This fade is still running when stop_all comes, which must empty the list at once.
    audio.sound_event({.stop = true, .timeout = 1s});
    audio.sound_event({.stop_all = true});
    EXPECT_TRUE(host.sounds_playing.empty());
}

}  // namespace
}  // namespace vantrel::test
