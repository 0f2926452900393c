/*
 * Checks how ZE_Audio shares its pool of sample instances among ZE_Sample objects. The fixture
 * starts Allegro and its codec add-on, builds a ZE_Audio asking for 14 instances, and writes two
 * WAV tones of 5 s and 0.05 s. Each test loads samples from those files and plays them. It then
 * compares ZE_Sample::isPlaying with what Allegro reports for the pooled instances fetched through
 * getSoundInstance.
 */
#include "engine/ZE_Audio.h"
#include "engine/ZE_Sample.h"

#include "support/TestSupport.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>


namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_acodec_addon());
        // The first test asserts this pool reads back as 14 instances, so a fifteenth sound
        // playing at the same time has nowhere to go.
        audio = new ZE_Audio(nullptr, 14, 1);
        // Five seconds outlasts every test, so a long sound keeps its instance busy during later
        // checks; 0.05 s lets the second test watch a sound end.
        testsupport::writeTone(dir.file("long.wav"), 5.0);
        testsupport::writeTone(dir.file("short.wav"), 0.05);
    }
    void TearDown() override { delete audio; }

    testsupport::TempDir dir;
    ZE_Audio* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, FifteenSoundsAtOncePlayFourteen)
{
    ASSERT_EQ(audio->getTotalSoundInstances(), 14);
    ZE_Sample loaded(dir.file("long.wav"), audio, nullptr);
    ZE_Sample* sounds[15];
    // Each of the fifteen takes its picture of sound from the loaded sample, so the file is
    // decoded only once and the empty path is not read.
    for (ZE_Sample*& s : sounds)
        s = new ZE_Sample("", audio, &loaded);
    for (ZE_Sample* s : sounds)
        s->play();
    int playing = 0;
    for (int i = 0; i < 14; ++i)
        playing += sounds[i]->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 14);
    EXPECT_FALSE(sounds[14]->isPlaying()) << "the fifteenth sound must be dropped";
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(al_get_sample_instance_playing(audio->getSoundInstance(i))) << i;
    for (ZE_Sample* s : sounds)
        delete s;
}

TEST_F(AudioTest, IsPlayingFollowsTheSamplesOwnPlayback)
{
    ZE_Sample shortSound(dir.file("short.wav"), audio, nullptr);
    ZE_Sample longSound(dir.file("long.wav"), audio, nullptr);
    EXPECT_FALSE(shortSound.isPlaying()) << "before the first play";

    shortSound.play();
    EXPECT_TRUE(shortSound.isPlaying());
    // Polls at most 100 times with 10 ms rests, so the wait is about one second before the
    // assertion gives up.
    for (int i = 0; i < 100 && shortSound.isPlaying(); ++i)
        al_rest(0.01);
    ASSERT_FALSE(shortSound.isPlaying()) << "a 50 ms sound should have ended within a second";

    // The long sound takes the same, lowest idle instance.
    longSound.play();
    EXPECT_TRUE(longSound.isPlaying());
    EXPECT_TRUE(al_get_sample_instance_playing(audio->getSoundInstance(0)));
    EXPECT_FALSE(shortSound.isPlaying()) << "its instance now plays another sample";
}

TEST_F(AudioTest, SharedSamplesPlayTheSameSoundAndTrackTheirOwnInstance)
{
    ZE_Sample original(dir.file("long.wav"), audio, nullptr);
    ZE_Sample shared("ignored/path.ogg", audio, &original);
    EXPECT_EQ(shared.getSample(), original.getSample());
    EXPECT_EQ(shared.getAudio(), audio);

    original.play();
    EXPECT_FALSE(shared.isPlaying()) << "the share has not played yet";
    shared.play();
    EXPECT_TRUE(shared.isPlaying());
    EXPECT_TRUE(original.isPlaying());
    // Instance 1, not 0: the original still holds instance 0 with its five-second tone, so the
    // share gets the next idle one.
    EXPECT_TRUE(al_get_sample_instance_playing(audio->getSoundInstance(1)));
}
