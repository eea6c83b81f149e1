#include "engine/backend/sdl/sdl_audio.hpp"

#include "engine/runtime.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

constexpr int kReservedChannels = 4;
constexpr int kChannels = 32;
// An effect that waited longer than this for its clip is dropped: late, it would sound
// out of step with what it belongs to.
constexpr Uint32 kFreshEffectMs = 120;
// Without a worker, the time a frame may spend converting prepared clips.
constexpr auto kConvertTimePerFrame = std::chrono::milliseconds(4);

uint64_t Key(HandleId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }

// Holds the device's callback off the mixer for a scope.
class DeviceLock {
public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

private:
  SDL_AudioDeviceID device_;
};

// Headroom: every channel at 1/8, so a chain of blasts never reaches full scale in the
// sum; the limiter brings it back up without letting a sample clip.
constexpr float kHeadroom = 8.0f;

// The game's sounds are mono at 22 050 Hz, so the device is asked for just that (SDL
// converts for a device that wants more): a quarter of the memory of 44.1 kHz stereo.
// 512 frames keep the latency at 23 ms. Opened paused.
SDL_AudioDeviceID OpenDevice(void* self, void (*callback)(void*, Uint8*, int), SDL_AudioSpec& have) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return 0;
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = callback;
  want.userdata = self;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return device;
}

// Mono float at the clip's rate to the device's rate and channel count, 16-bit (linear).
std::vector<int16_t> Convert(const AudioClip& clip, int frequency, int channels) {
  const std::vector<float> in = clip.SamplesOnce();
  std::vector<int16_t> out;
  if (in.empty() || clip.sampleRate <= 0)
    return out;
  const double ratio = static_cast<double>(clip.sampleRate) / frequency;
  const size_t frames = static_cast<size_t>(static_cast<double>(in.size()) / ratio);
  out.resize(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    const double pos = static_cast<double>(i) * ratio;
    const size_t a = std::min(static_cast<size_t>(pos), in.size() - 1);
    const size_t b = std::min(a + 1, in.size() - 1);
    const float t = static_cast<float>(pos - static_cast<double>(a));
    const float v = std::clamp(in[a] + (in[b] - in[a]) * t, -1.0f, 1.0f);
    const auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
    for (int ch = 0; ch < channels; ++ch)
      out[i * static_cast<size_t>(channels) + static_cast<size_t>(ch)] = s;
  }
  return out;
}

// A clip's stream at the device's rate and channel count, made as Convert makes samples.
class DeviceStream : public AudioStream {
public:
  static constexpr size_t kBlock = 512;
  DeviceStream(std::unique_ptr<AudioStream> source, int clipRate, int frequency, int channels)
      : source_(std::move(source)), step_(static_cast<double>(clipRate) / frequency),
        channels_(static_cast<size_t>(channels)) {}

  void Read(float* out, size_t count) override {
    if (!started_) {
      a_ = Next();
      b_ = Next();
      started_ = true;
    }
    for (size_t i = 0; i + channels_ <= count; i += channels_) {
      const float v = std::clamp(a_ + (b_ - a_) * static_cast<float>(pos_), -1.0f, 1.0f);
      std::fill(out + i, out + i + channels_, v);
      for (pos_ += step_; pos_ >= 1.0; pos_ -= 1.0) {
        a_ = b_;
        b_ = Next();
      }
    }
    std::fill(out + count / channels_ * channels_, out + count, 0.0f);
  }

private:
  float Next() {
    if (at_ == block_.size()) {
      source_->Read(block_.data(), block_.size());
      at_ = 0;
    }
    return block_[at_++];
  }

  std::unique_ptr<AudioStream> source_;
  double step_;
  size_t channels_;
  std::vector<float> block_ = std::vector<float>(kBlock);
  size_t at_ = kBlock;
  bool started_ = false;
  float a_ = 0.0f;
  float b_ = 0.0f;
  double pos_ = 0.0;
};

// Samples of the clip at the device's rate, the length a converted clip has.
size_t DeviceLength(const AudioClip& clip, int frequency, int channels) {
  if (clip.sampleRate <= 0)
    return 0;
  const double ratio = static_cast<double>(clip.sampleRate) / frequency;
  return static_cast<size_t>(static_cast<double>(clip.Length()) / ratio) * static_cast<size_t>(channels);
}

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(Conversion conversion) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->conversion_ = conversion;
  SDL_AudioSpec have{};
  audio->device_ = OpenDevice(audio.get(), &SdlAudio::Callback, have);
  if (audio->device_ == 0) {
    const std::string why = SDL_GetError();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio->device_ = OpenDevice(audio.get(), &SdlAudio::Callback, have);
    if (audio->device_ == 0) {
      TheLog().Warning("audio: no sound device and no dummy driver (" + why + "); playing silently");
      return nullptr;
    }
    TheLog().Info("audio: no sound device (" + why + "), using the dummy driver");
    audio->dummy_ = true;
  }
  audio->frequency_ = have.freq;
  audio->channels_ = std::max<int>(1, have.channels);
  // The limiter's look-ahead and release were set for 44.1 kHz stereo; they keep their
  // times at whatever rate and channel count the device took.
  const float samplesPerSecond = static_cast<float>(audio->frequency_ * audio->channels_);
  const float scale = samplesPerSecond / (44100.0f * 2.0f);
  audio->mixer_ = std::make_unique<ChannelMixer>(
      kChannels, kHeadroom,
      Limiter(kHeadroom, 0.97f, std::max<std::size_t>(1, std::lround(48.0f * scale)), 0.0004f / scale));
  audio->reserved_.assign(kReservedChannels, 0);
  audio->streams_.resize(kChannels);
  if (conversion == Conversion::Worker)
    audio->worker_ = std::thread([a = audio.get()] { a->Work(); });
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  {
    const std::lock_guard hold(mutex_);
    quit_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable())
    worker_.join();
  // No callback runs after this, so the samples can go.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
}

void SdlAudio::Work() {
  std::unique_lock hold(mutex_);
  for (;;) {
    wake_.wait(hold, [this] { return quit_ || !queue_.empty(); });
    if (quit_)
      return;
    const ClipPtr clip = std::move(queue_.front());
    queue_.pop_front();
    hold.unlock();
    std::vector<int16_t> samples = MakeReady(*clip);
    hold.lock();
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip && !it->second.ready) {
      it->second.samples = std::move(samples);
      it->second.ready = true;
    }
  }
}

std::vector<int16_t> SdlAudio::MakeReady(const AudioClip& clip) const {
  if (clip.Streamed()) {
    clip.OpenStream();
    return {};
  }
  return Convert(clip, frequency_, channels_);
}

const SdlAudio::Converted* SdlAudio::Chunk(const ClipPtr& clip) {
  if (!clip || clip->Length() == 0)
    return nullptr;
  const std::lock_guard hold(mutex_);
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end() && it->second.clip.lock() != clip) {
    // A new clip at the address of a freed one: the old samples stop before they go.
    {
      const DeviceLock lock(device_);
      mixer_->HaltSamples(it->second.samples.data());
    }
    chunks_.erase(it);
    it = chunks_.end();
  }
  if (it == chunks_.end()) {
    Converted& c = chunks_[clip.get()];
    c.clip = clip;
    if (conversion_ == Conversion::Worker) {
      queue_.push_back(clip);
      wake_.notify_one();
      return nullptr;
    }
    c.samples = MakeReady(*clip);
    c.ready = true;
    it = chunks_.find(clip.get());
  }
  const Converted& c = it->second;
  return c.ready && (clip->Streamed() || !c.samples.empty()) ? &c : nullptr;
}

void SdlAudio::Prepare(const ClipPtr& clip) {
  if (conversion_ == Conversion::Worker) {
    Chunk(clip);
    return;
  }
  if (!clip || clip->Length() == 0)
    return;
  const std::lock_guard hold(mutex_);
  queue_.push_back(clip);
}

int SdlAudio::ChannelFor(HandleId source) {
  const uint64_t key = Key(source);
  if (auto it = sourceChannels_.find(key); it != sourceChannels_.end())
    return it->second;
  int found = -1;
  {
    const DeviceLock lock(device_);
    for (int ch = 0; ch < static_cast<int>(reserved_.size()) && found < 0; ++ch)
      if (reserved_[static_cast<size_t>(ch)] == 0 || !mixer_->Playing(ch))
        found = ch;
  }
  if (found < 0)
    return -1;
  if (const uint64_t old = reserved_[static_cast<size_t>(found)])
    sourceChannels_.erase(old);
  reserved_[static_cast<size_t>(found)] = key;
  sourceChannels_[key] = found;
  return found;
}

void SdlAudio::PlayOn(int channel, const AudioClip& clip, const Converted& chunk, float volume, bool loop) {
  if (!clip.Streamed()) {
    const DeviceLock lock(device_);
    mixer_->Play(channel, chunk.samples.data(), chunk.samples.size(), volume, loop);
    return;
  }
  std::unique_ptr<AudioStream> stream =
      std::make_unique<DeviceStream>(clip.OpenStream(), clip.sampleRate, frequency_, channels_);
  {
    const DeviceLock lock(device_);
    mixer_->PlayStream(channel, stream.get(), DeviceLength(clip, frequency_, channels_), volume, loop);
    std::swap(stream, streams_[static_cast<size_t>(channel)]);
  }
  // The stream the channel read before goes here, once the callback no longer can.
}

void SdlAudio::PlayNow(HandleId source, const AudioClip& clip, const Converted& chunk, float volume,
                       bool loop) {
  const int ch = ChannelFor(source);
  if (ch >= 0)
    PlayOn(ch, clip, chunk, volume, loop);
}

void SdlAudio::PlayOneShotNow(const AudioClip& clip, const Converted& chunk, float volume) {
  int ch = -1;
  {
    const DeviceLock lock(device_);
    ch = mixer_->FreeChannel(kReservedChannels);
  }
  if (ch >= 0)
    PlayOn(ch, clip, chunk, volume, false);
}

void SdlAudio::Play(HandleId source, const ClipPtr& clip, float volume, bool loop) {
  // A new clip for the source replaces one that still waits.
  std::erase_if(waiting_, [&](const Waiting& w) { return !w.oneShot && w.source == source; });
  if (!clip || clip->Length() == 0)
    return;
  if (const Converted* chunk = Chunk(clip)) {
    PlayNow(source, *clip, *chunk, volume, loop);
    return;
  }
  // The old clip stops now, as it would for a clip that was ready.
  Stop(source);
  waiting_.push_back({source, clip, volume, loop, false, SDL_GetTicks()});
}

void SdlAudio::Stop(HandleId source) {
  std::erase_if(waiting_, [&](const Waiting& w) { return !w.oneShot && w.source == source; });
  if (auto it = sourceChannels_.find(Key(source)); it != sourceChannels_.end()) {
    const DeviceLock lock(device_);
    mixer_->Halt(it->second);
  }
}

void SdlAudio::SetVolume(HandleId source, float volume) {
  for (Waiting& w : waiting_)
    if (!w.oneShot && w.source == source)
      w.volume = volume;
  if (auto it = sourceChannels_.find(Key(source)); it != sourceChannels_.end()) {
    const DeviceLock lock(device_);
    mixer_->SetVolume(it->second, volume);
  }
}

void SdlAudio::PlayOneShot(const ClipPtr& clip, float volume) {
  if (!clip || clip->Length() == 0)
    return;
  if (const Converted* chunk = Chunk(clip)) {
    PlayOneShotNow(*clip, *chunk, volume);
    return;
  }
  waiting_.push_back({HandleId{}, clip, volume, false, true, SDL_GetTicks()});
}

void SdlAudio::Pump() {
  if (conversion_ == Conversion::PerFrame) {
    // Always one clip, then more while the frame's share lasts; one converted already
    // (played before its turn) costs only the look-up.
    const auto until = std::chrono::steady_clock::now() + kConvertTimePerFrame;
    for (;;) {
      ClipPtr clip;
      {
        const std::lock_guard hold(mutex_);
        if (queue_.empty())
          break;
        clip = std::move(queue_.front());
        queue_.pop_front();
      }
      Chunk(clip);
      if (std::chrono::steady_clock::now() >= until)
        break;
    }
  }
  if (waiting_.empty())
    return;
  const Uint32 now = SDL_GetTicks();
  std::vector<Waiting> still;
  for (Waiting& w : std::exchange(waiting_, {})) {
    if (w.oneShot && now - w.askedAt > kFreshEffectMs)
      continue;
    const Converted* chunk = Chunk(w.clip);
    if (!chunk) {
      still.push_back(std::move(w));
    } else if (w.oneShot) {
      PlayOneShotNow(*w.clip, *chunk, w.volume);
    } else {
      PlayNow(w.source, *w.clip, *chunk, w.volume, w.loop);
    }
  }
  waiting_ = std::move(still);
}

int SdlAudio::Playing() {
  const DeviceLock lock(device_);
  int playing = 0;
  for (int ch = 0; ch < mixer_->Channels(); ++ch)
    playing += mixer_->Playing(ch) ? 1 : 0;
  return playing;
}

size_t SdlAudio::HeldBytes() {
  const std::lock_guard hold(mutex_);
  size_t bytes = 0;
  for (const auto& [clip, chunk] : chunks_)
    bytes += chunk.samples.capacity() * sizeof(int16_t);
  for (const std::unique_ptr<AudioStream>& stream : streams_)
    bytes += stream ? DeviceStream::kBlock * sizeof(float) : 0;
  return bytes;
}

bool SdlAudio::Preparing() {
  const std::lock_guard hold(mutex_);
  return !queue_.empty();
}

void SdlAudio::Pause(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

bool SdlAudio::Paused() const { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED; }

} // namespace engine
