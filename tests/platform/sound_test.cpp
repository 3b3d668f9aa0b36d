// Sounds and music: play buffers, decoding of both formats, scripted timing, and running without
// a sound device. The fixtures are a quarter second of a 660 Hz tone (sox, then oggenc and lame).
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

using namespace PlatformTest;
using Ostrel::Platform::Sdl::playingBuffers;

namespace {

// Both fixtures hold the same 250 ms tone. On the scripted clock 15 presents make exactly 250 ms,
// so 14 presents fall just before a sound ends and 16 just after.
const std::string Ogg = (TestDir / "tone.ogg").string();
const std::string Mp3 = (TestDir / "tone.mp3").string();

// Each present moves the scripted clock on by one frame, and nothing else advances it.
void presentFrames(int count) {
  for (int i = 0; i < count; ++i) P::present();
}

// Any script makes the clock scripted, so the sound timings below depend on presents only. An
// ASSERT failing in SetUp skips the test body.
class ScriptedSound : public testing::Test {
 protected:
  PlatformRun run{"1 quit\n"};
  void SetUp() override { ASSERT_TRUE(run.started); }
};

// The second argument is the number of buffers, which is how many plays of the handle can sound at
// once; a file that cannot be loaded gives -1.
TEST_F(ScriptedSound, BothFormatsLoadAndMissingFilesDoNot) {
  EXPECT_GE(P::loadSound(Ogg.c_str(), 3), 0);
  EXPECT_GE(P::loadSound(Mp3.c_str(), 3), 0);
  EXPECT_EQ(P::loadSound((run.dir / "absent.ogg").c_str(), 3), -1);
  P::playMusic(Mp3.c_str(), false);
  EXPECT_TRUE(P::isMusicPlaying());
  P::playMusic((run.dir / "absent.ogg").c_str());
  // The failed start also stopped the MP3 that was playing just before.
  EXPECT_FALSE(P::isMusicPlaying()) << "a track that cannot start leaves silence";
}

TEST_F(ScriptedSound, AHandleSoundsAsManyTimesAsItHasBuffers) {
  const int land = P::loadSound(Ogg.c_str(), 3);
  ASSERT_GE(land, 0);
  EXPECT_EQ(P::isSoundPlaying(land), 0);
  for (int plays = 1; plays <= 3; ++plays) {
    P::playSound(land);
    EXPECT_EQ(playingBuffers(land), plays);
  }
  EXPECT_EQ(P::isSoundPlaying(land), 1);
  presentFrames(6);    // 100 ms
  P::playSound(land);  // a fourth play finds every buffer busy and restarts the oldest
  EXPECT_EQ(playingBuffers(land), 3);
  presentFrames(10);  // 266 ms: the first three have ended, the restarted one plays on
  EXPECT_EQ(playingBuffers(land), 1);
  EXPECT_EQ(P::isSoundPlaying(land), 1);
  presentFrames(6);  // 366 ms
  // The play restarted at 100 ms ends at 350 ms, so by 366 ms no buffer is busy.
  EXPECT_EQ(P::isSoundPlaying(land), 0);
}

TEST_F(ScriptedSound, PlayingLastsTheSoundsLengthOnTheScriptedClock) {
  const int sound = P::loadSound(Ogg.c_str(), 1);
  P::playSound(sound);
  presentFrames(14);  // 233 ms of 250
  EXPECT_EQ(P::isSoundPlaying(sound), 1);
  presentFrames(2);  // 266 ms
  EXPECT_EQ(P::isSoundPlaying(sound), 0);
  // Looped, the sound is still playing after 120 frames (2 s), eight times its length.
  P::playSound(sound, true);
  presentFrames(120);
  EXPECT_EQ(P::isSoundPlaying(sound), 1) << "a looped sound plays until stopped";
  P::stopSound(sound);
  EXPECT_EQ(P::isSoundPlaying(sound), 0);
}

TEST_F(ScriptedSound, DuplicatesShareTheSoundButNotTheBuffers) {
  const int source = P::loadSound(Ogg.c_str(), 1);
  // The copy gets two buffers of its own, so the source's single play leaves the copy silent.
  const int copy = P::duplicateSound(source, 2);
  ASSERT_GE(copy, 0);
  P::playSound(source);
  EXPECT_EQ(P::isSoundPlaying(copy), 0);
  P::playSound(copy);
  P::playSound(copy);
  EXPECT_EQ(playingBuffers(copy), 2);
  P::releaseSound(source);
  // A released handle answers -1 rather than 0.
  EXPECT_EQ(P::isSoundPlaying(source), -1);
  EXPECT_EQ(P::isSoundPlaying(copy), 1) << "a duplicate outlives the handle it copied";
  presentFrames(16);
  EXPECT_EQ(P::isSoundPlaying(copy), 0);
}

TEST_F(ScriptedSound, MusicPlaysOnceOrLoops) {
  P::playMusic(Ogg.c_str(), false);
  EXPECT_TRUE(P::isMusicPlaying());
  presentFrames(16);
  EXPECT_FALSE(P::isMusicPlaying()) << "a track played once ends";
  P::playMusic(Ogg.c_str(), true);
  presentFrames(120);
  EXPECT_TRUE(P::isMusicPlaying());
  P::stopMusic();
  EXPECT_FALSE(P::isMusicPlaying());
}

// The dump source is the audio fields, so each frame's line shows the track then playing and the
// sounds started since the previous frame. The played list starts empty again on each frame.
TEST(ScriptedSoundDump, ShowsTheTrackAndEachFramesSoundsInOrder) {
  PlatformRun run(
      "1 dump {dir}/sound.jsonl\n"
      "2 dump {dir}/sound.jsonl\n"
      "3 dump {dir}/sound.jsonl\n"
      "4 dump {dir}/sound.jsonl\n");
  ASSERT_TRUE(run.started);
  P::setStateDumpSource([] { return P::audioDumpFields(); });
  const int tone = P::loadSound(Ogg.c_str(), 1);
  const int copy = P::duplicateSound(tone, 1);
  const int beep = P::loadSound(Mp3.c_str(), 1);
  P::setSoundVolume(beep, 90);
  // A new sound starts at volume 255, and a handle that was never loaded answers -1.
  EXPECT_EQ(P::soundVolume(tone), 255);
  EXPECT_EQ(P::soundVolume(beep), 90);
  EXPECT_EQ(P::soundVolume(-1), -1);

  P::playMusic(Ogg.c_str(), true);
  P::setMusicVolume(128);
  P::playSound(beep);
  // The duplicate is listed under its source's file, so frame 1 shows the MP3 beep and then the
  // Ogg tone in the order they were played.
  P::playSound(copy);
  P::present();  // frame 1
  P::playMusic(Mp3.c_str(), false);
  P::present();  // frame 2: nothing played, the new track at full volume
  // The volume set just before stopping never shows, because frame 3's track is null.
  P::setMusicVolume(300);
  P::stopMusic();
  P::playSound(tone);
  P::present();  // frame 3
  P::playMusic((run.dir / "absent.ogg").c_str());
  P::present();  // frame 4
  P::setStateDumpSource(nullptr);

  const std::string music1 = "{\"file\":\"" + Ogg + "\",\"volume\":128,\"loop\":true}";
  const std::string music2 = "{\"file\":\"" + Mp3 + "\",\"volume\":255,\"loop\":false}";
  EXPECT_EQ(readText(run.dir.path() / "sound.jsonl"),
            "{\"frame\":1,\"music\":" + music1 + ",\"played\":[\"" + Mp3 + "\",\"" + Ogg + "\"]}\n" +
                "{\"frame\":2,\"music\":" + music2 + ",\"played\":[]}\n" +
                "{\"frame\":3,\"music\":null,\"played\":[\"" + Ogg + "\"]}\n" +
                "{\"frame\":4,\"music\":null,\"played\":[]}\n");
}

// Without a script the sounds reach SDL's silent dummy device and still behave.
TEST(SoundWithoutDevice, SoundsAndMusicStillPlaySilently) {
  // Without a script the clock is the real one and the sounds go to the real mixer.
  PlatformRun run;
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(P::scriptedRun());
  const int sound = P::loadSound(Ogg.c_str(), 2);
  ASSERT_GE(sound, 0);
  P::setSoundVolume(sound, 128);
  P::playSound(sound, true);
  P::playSound(sound, true);
  EXPECT_EQ(playingBuffers(sound), 2);
  P::stopSound(sound);
  EXPECT_EQ(P::isSoundPlaying(sound), 0);
  P::playMusic(Mp3.c_str(), true);
  P::setMusicVolume(40);
  EXPECT_TRUE(P::isMusicPlaying());
  // Worked through: 40 × 128 / 255 ≈ 20.08, which gives 20.
  EXPECT_EQ(Mix_VolumeMusic(-1), 20) << "0..255 maps onto the mixer's 0..128";
  P::playMusic(Ogg.c_str(), true);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "a new track starts at full volume";
  P::stopMusic();
  EXPECT_FALSE(P::isMusicPlaying());
}

// The event reports that output device 1 was removed. Stderr is captured from here because the
// message is printed while processMessages handles the event.
TEST(SoundDeviceGone, TheGameCarriesOnSilently) {
  PlatformRun run;
  ASSERT_TRUE(run.started);
  const int sound = P::loadSound(Ogg.c_str(), 2);
  ASSERT_GE(sound, 0);
  P::playSound(sound, true);
  P::playMusic(Mp3.c_str(), true);
  ASSERT_EQ(P::isSoundPlaying(sound), 1);
  SDL_Event e{};
  e.type = SDL_AUDIODEVICEREMOVED;
  e.adevice.which = 1;
  e.adevice.iscapture = 0;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  testing::internal::CaptureStderr();
  // A return of 0 means the run goes on; only -1 reports closing.
  EXPECT_EQ(P::processMessages(), 0) << "the window closed";
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("sound device"), std::string::npos) << said;
  // Nothing sounds or waits to end, and playing again is harmless.
  EXPECT_EQ(P::isSoundPlaying(sound), 0);
  EXPECT_FALSE(P::isMusicPlaying());
  P::playSound(sound);
  P::playMusic(Ogg.c_str(), false);
  EXPECT_EQ(P::isSoundPlaying(sound), 0);
  EXPECT_FALSE(P::isMusicPlaying());
  P::present();
  EXPECT_EQ(P::processMessages(), 0);
}

}  // namespace
