#include "engine/backend/sdl/sdl_audio.hpp"

#include "engine/runtime.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kReservedChannels = 4;
constexpr int kChannels = 32;

uint64_t Key(HandleId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }
int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  if (!OpenMixer()) {
    const std::string why = SDL_GetError();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!OpenMixer()) {
      TheLog().Warning("audio: no sound device and no dummy driver (" + why + "); playing silently");
      return nullptr;
    }
    TheLog().Info("audio: no sound device (" + why + "), using the dummy driver");
    audio->dummy_ = true;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&audio->frequency_, &format, &audio->channels_);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kReservedChannels);
  audio->reserved_.assign(kReservedChannels, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_)
    Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const ClipPtr& clip) {
  if (!clip || clip->samples.empty())
    return nullptr;
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    if (it->second.clip.lock() == clip)
      return it->second.chunk;
    // A new clip at the address of a freed one.
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  // Resample (linear) mono float to the device's rate and channel count, 16-bit.
  Converted c;
  c.clip = clip;
  const double ratio = static_cast<double>(clip->sampleRate) / frequency_;
  const size_t frames = static_cast<size_t>(static_cast<double>(clip->samples.size()) / ratio);
  c.samples.resize(frames * static_cast<size_t>(channels_));
  for (size_t i = 0; i < frames; ++i) {
    const double pos = static_cast<double>(i) * ratio;
    const size_t a = std::min(static_cast<size_t>(pos), clip->samples.size() - 1);
    const size_t b = std::min(a + 1, clip->samples.size() - 1);
    const float t = static_cast<float>(pos - static_cast<double>(a));
    const float v = std::clamp(clip->samples[a] + (clip->samples[b] - clip->samples[a]) * t, -1.0f, 1.0f);
    const auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
    for (int ch = 0; ch < channels_; ++ch)
      c.samples[i * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] = s;
  }
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                              static_cast<Uint32>(c.samples.size() * sizeof(int16_t)));
  Mix_Chunk* chunk = c.chunk;
  chunks_[clip.get()] = std::move(c);
  return chunk;
}

int SdlAudio::ChannelFor(HandleId source) {
  const uint64_t key = Key(source);
  if (auto it = sourceChannels_.find(key); it != sourceChannels_.end())
    return it->second;
  for (int ch = 0; ch < static_cast<int>(reserved_.size()); ++ch)
    if (reserved_[static_cast<size_t>(ch)] == 0 || Mix_Playing(ch) == 0) {
      if (const uint64_t old = reserved_[static_cast<size_t>(ch)])
        sourceChannels_.erase(old);
      reserved_[static_cast<size_t>(ch)] = key;
      sourceChannels_[key] = ch;
      return ch;
    }
  return -1;
}

void SdlAudio::Play(HandleId source, const ClipPtr& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Chunk(clip);
  const int ch = ChannelFor(source);
  if (!chunk || ch < 0)
    return;
  Mix_Volume(ch, MixVolume(volume));
  Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void SdlAudio::Stop(HandleId source) {
  if (auto it = sourceChannels_.find(Key(source)); it != sourceChannels_.end())
    Mix_HaltChannel(it->second);
}

void SdlAudio::SetVolume(HandleId source, float volume) {
  if (auto it = sourceChannels_.find(Key(source)); it != sourceChannels_.end())
    Mix_Volume(it->second, MixVolume(volume));
}

void SdlAudio::PlayOneShot(const ClipPtr& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk)
    return;
  // Held so the mixer never plays the first samples at the channel's old volume.
  SDL_LockAudio();
  const int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch >= 0)
    Mix_Volume(ch, MixVolume(volume));
  SDL_UnlockAudio();
}

void SdlAudio::Pause(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

} // namespace engine
