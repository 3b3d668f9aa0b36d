// Sound effects and music over SDL_mixer: handles with several play buffers that share one
// decoded sound, one music track at a time, and silent but faithful timing in scripted runs.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/harness/frame.h"
#include "platform/harness/recording.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

constexpr int SampleRate = 44100;
constexpr int Channels = 2;
constexpr int MixBufferFrames = 1024;
constexpr int MaxVolume = 255;
// Mixer channels are added in steps of this many as handles with play buffers appear.
constexpr int ChannelStep = 16;
constexpr int64_t MicrosPerSecond = 1000000;

struct SoundData {
  Mix_Chunk* chunk = nullptr;  // null when the mixer could not be opened at all
  int64_t lengthMicros = 0;
  std::string path;  // as the game named it, for the state dumps
  ~SoundData() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct Buffer {
  int channel = -1;  // the mixer channel it last played on
  bool started = false;
  bool looped = false;
  int64_t startedAt = 0;  // micros() when it was started
};

struct Sound {
  std::shared_ptr<SoundData> data;  // shared with duplicates; empty once released
  std::vector<Buffer> buffers;
  int volume = MaxVolume;
  bool music = false;  // heard at the music's level (the miss jingle)
};

struct Owner {
  int handle = -1, buffer = -1;
};

struct Audio {
  bool mixer = false;           // a mixer is open (possibly on the silent dummy device)
  bool deviceLost = false;      // its device went away: nothing plays until the next start
  std::vector<Sound> sounds;    // a released handle keeps its slot, empty, so it is never reused
  std::vector<Owner> channels;  // which buffer each mixer channel plays
  int buffersInUse = 0;
  Mix_Music* music = nullptr;
  std::string musicPath;
  bool musicLooped = false;
  int musicVolume = MaxVolume;
  int64_t musicStartedAt = 0, musicLength = 0;  // for scripted runs, which never play it
  std::vector<std::string> played;              // sounds started in this frame of a scripted run
  int musicLevel = FullVolumeLevel, effectsLevel = FullVolumeLevel;
};

Audio& audio() {
  static Audio a;
  return a;
}

int mixerVolume(int volume) {
  return (std::clamp(volume, 0, MaxVolume) * MIX_MAX_VOLUME + MaxVolume / 2) / MaxVolume;
}

// The mixer's volume of a sound or the music as the player's level lets it be heard.
int heardVolume(int volume, int level) {
  return mixerVolume(volume) * std::clamp(level, 0, FullVolumeLevel) / FullVolumeLevel;
}
int soundHeard(const Sound& s) {
  return heardVolume(s.volume, s.music ? audio().musicLevel : audio().effectsLevel);
}

Sound* sound(int handle) {
  auto& sounds = audio().sounds;
  if (handle < 0 || handle >= int(sounds.size()) || !sounds[handle].data) return nullptr;
  return &sounds[handle];
}

bool tryOpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, Channels, MixBufferFrames) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int64_t chunkLength(const Mix_Chunk* chunk) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0) return 0;
  const int64_t frameBytes = int64_t(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return frameBytes > 0 ? int64_t(chunk->alen) / frameBytes * MicrosPerSecond / freq : 0;
}

void ensureChannels(int needed) {
  auto& a = audio();
  if (!a.mixer || needed <= int(a.channels.size())) return;
  const int count = (needed + ChannelStep - 1) / ChannelStep * ChannelStep;
  Mix_AllocateChannels(count);
  a.channels.resize(std::size_t(count));
}

// Whether a buffer sounds now. Scripted runs never touch the device and time it by the scripted
// clock instead, so a run is the same on every machine.
bool sounding(int handle, int index) {
  auto& a = audio();
  const Sound& s = a.sounds[handle];
  const Buffer& b = s.buffers[index];
  if (!b.started) return false;
  if (scriptedRun()) return b.looped || micros() - b.startedAt <= s.data->lengthMicros;
  if (!a.mixer || a.deviceLost || b.channel < 0) return false;
  const Owner& o = a.channels[b.channel];
  return o.handle == handle && o.buffer == index && Mix_Playing(b.channel);
}

void stopBuffer(int handle, int index) {
  auto& a = audio();
  Buffer& b = a.sounds[handle].buffers[index];
  if (!scriptedRun() && sounding(handle, index)) Mix_HaltChannel(b.channel);
  b.started = false;
  b.channel = -1;
}

}  // namespace

void openAudio() {
  auto& a = audio();
  if (scriptedRun()) {
    // Sounds must still decode (to know their lengths), but nothing may reach a real device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    a.mixer = tryOpenMixer();
  } else if (!(a.mixer = tryOpenMixer())) {
    std::fprintf(stderr, "No sound: %s\n", Mix_GetError());
    // The silent device keeps every sound's timing, so the game behaves as it would with sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    a.mixer = tryOpenMixer();
  }
  if (!a.mixer) return;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  ensureChannels(std::max(ChannelStep, a.buffersInUse));
}

void closeAudio() {
  auto& a = audio();
  stopMusic();
  if (a.mixer) Mix_HaltChannel(-1);
  a.sounds.clear();  // frees the chunks while the mixer is still open
  a.channels.clear();
  a.buffersInUse = 0;
  if (a.mixer) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.mixer = false;
  }
  a.deviceLost = false;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void audioDeviceLost() {
  auto& a = audio();
  if (scriptedRun() || !a.mixer || a.deviceLost) return;
  // A device that is gone never finishes a sound: stopped now, sounds and music read as silent
  // so nothing waits on them.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  a.deviceLost = true;
  std::fprintf(stderr, "The sound device went away; carrying on without sound\n");
}

void audioFrameShown() {
  audio().played.clear();
}

int playingBuffers(int handle) {
  Sound* s = sound(handle);
  if (!s) return -1;
  int count = 0;
  for (int i = 0; i < int(s->buffers.size()); ++i) count += sounding(handle, i);
  return count;
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

using Sdl::audio;

int loadSound(const char* path, int buffers) {
  auto& a = audio();
  if (!path) return -1;
  auto data = std::make_shared<Sdl::SoundData>();
  data->path = path;
  if (a.mixer) {
    data->chunk = Mix_LoadWAV(path);
    if (!data->chunk) return -1;
    data->lengthMicros = Sdl::chunkLength(data->chunk);
  } else {
    // No mixer at all: the handle stands for the file and never sounds.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return -1;
  }
  a.sounds.push_back(
      {std::move(data), std::vector<Sdl::Buffer>(std::size_t(std::max(1, buffers))), Sdl::MaxVolume});
  a.buffersInUse += int(a.sounds.back().buffers.size());
  Sdl::ensureChannels(a.buffersInUse);
  return int(a.sounds.size()) - 1;
}

int duplicateSound(int source, int buffers) {
  Sdl::Sound* s = Sdl::sound(source);
  if (!s) return -1;
  auto& a = audio();
  auto data = s->data;
  a.sounds.push_back(
      {std::move(data), std::vector<Sdl::Buffer>(std::size_t(std::max(1, buffers))), Sdl::MaxVolume});
  a.buffersInUse += int(a.sounds.back().buffers.size());
  Sdl::ensureChannels(a.buffersInUse);
  return int(a.sounds.size()) - 1;
}

void releaseSound(int handle) {
  Sdl::Sound* s = Sdl::sound(handle);
  if (!s) return;
  stopSound(handle);
  audio().buffersInUse -= int(s->buffers.size());
  s->buffers.clear();
  s->data.reset();
}

void playSound(int handle, bool loop) {
  auto& a = audio();
  Sdl::Sound* s = Sdl::sound(handle);
  if (!s || a.deviceLost || (!a.mixer && !scriptedRun())) return;
  // A free buffer if there is one; otherwise the one that started first sounds anew.
  int pick = -1;
  for (int i = 0; i < int(s->buffers.size()) && pick < 0; ++i)
    if (!Sdl::sounding(handle, i)) pick = i;
  if (pick < 0) {
    pick = 0;
    for (int i = 1; i < int(s->buffers.size()); ++i)
      if (s->buffers[i].startedAt < s->buffers[pick].startedAt) pick = i;
  }
  Sdl::stopBuffer(handle, pick);
  Sdl::Buffer& b = s->buffers[pick];
  b.started = true;
  b.looped = loop;
  b.startedAt = micros();
  if (scriptedRun()) a.played.push_back(s->data->path);
  if (scriptedRun() || !s->data->chunk) return;
  const int channel = Mix_PlayChannel(-1, s->data->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= int(a.channels.size())) {
    b.started = false;
    return;
  }
  Mix_Volume(channel, Sdl::soundHeard(*s));
  a.channels[channel] = {handle, pick};
  b.channel = channel;
}

void stopSound(int handle) {
  Sdl::Sound* s = Sdl::sound(handle);
  if (!s) return;
  for (int i = 0; i < int(s->buffers.size()); ++i) Sdl::stopBuffer(handle, i);
}

int isSoundPlaying(int handle) {
  const int playing = Sdl::playingBuffers(handle);
  const int answer = playing < 0 ? -1 : playing > 0 ? 1 : 0;
  return int(Harness::gameReading(Harness::ReadingKind::Sound, uint32_t(answer + 1))) - 1;
}

void setSoundVolume(int handle, int volume) {
  Sdl::Sound* s = Sdl::sound(handle);
  if (!s) return;
  s->volume = std::clamp(volume, 0, Sdl::MaxVolume);
  if (scriptedRun()) return;
  // A sound already sounding follows the new volume (the miss jingle fades while it plays).
  for (int i = 0; i < int(s->buffers.size()); ++i)
    if (Sdl::sounding(handle, i)) Mix_Volume(s->buffers[i].channel, Sdl::soundHeard(*s));
}

int soundVolume(int handle) {
  const Sdl::Sound* s = Sdl::sound(handle);
  return s ? s->volume : -1;
}

void playMusic(const char* path, bool loop) {
  auto& a = audio();
  stopMusic();
  if (!path || !a.mixer || a.deviceLost) return;
  a.music = Mix_LoadMUS(path);
  if (!a.music) return;
  a.musicPath = path;
  a.musicLooped = loop;
  a.musicVolume = Sdl::MaxVolume;
  a.musicStartedAt = micros();
  const double seconds = Mix_MusicDuration(a.music);
  a.musicLength = seconds > 0 ? int64_t(seconds * Sdl::MicrosPerSecond) : 0;
  if (scriptedRun()) return;
  // Whatever the last track was faded to, a new one starts at full volume.
  Mix_VolumeMusic(Sdl::heardVolume(Sdl::MaxVolume, a.musicLevel));
  if (Mix_PlayMusic(a.music, loop ? -1 : 0) != 0) stopMusic();
}

void stopMusic() {
  auto& a = audio();
  if (!a.music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(a.music);
  a.music = nullptr;
}

void setMusicVolume(int volume) {
  auto& a = audio();
  a.musicVolume = std::clamp(volume, 0, Sdl::MaxVolume);
  if (a.mixer) Mix_VolumeMusic(Sdl::heardVolume(volume, a.musicLevel));
}

bool isMusicPlaying() {
  const auto& a = audio();
  if (!a.music) return false;
  if (scriptedRun())
    return a.musicLooped || a.musicLength <= 0 || micros() - a.musicStartedAt <= a.musicLength;
  return Mix_PlayingMusic() != 0;
}

std::string audioDumpFields() {
  const auto& a = audio();
  return Harness::soundDumpFields(
      {isMusicPlaying(), a.musicPath, a.musicVolume, a.musicLooped, a.played, a.musicLevel, a.effectsLevel});
}

void setVolumeLevels(int music, int effects) {
  auto& a = audio();
  a.musicLevel = std::clamp(music, 0, FullVolumeLevel);
  a.effectsLevel = std::clamp(effects, 0, FullVolumeLevel);
  if (!a.mixer || scriptedRun()) return;
  Mix_VolumeMusic(Sdl::heardVolume(a.musicVolume, a.musicLevel));
  // Sounds already sounding follow at once.
  for (int handle = 0; handle < int(a.sounds.size()); ++handle) {
    Sdl::Sound* s = Sdl::sound(handle);
    if (!s) continue;
    for (int i = 0; i < int(s->buffers.size()); ++i)
      if (Sdl::sounding(handle, i)) Mix_Volume(s->buffers[i].channel, Sdl::soundHeard(*s));
  }
}

void heardAsMusic(int handle) {
  if (Sdl::Sound* s = Sdl::sound(handle)) s->music = true;
}

}  // namespace Ostrel::Platform
