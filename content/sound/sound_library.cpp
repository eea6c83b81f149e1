/*
 * Makes effects as recipes that mix a few notes into a Buffer, and music as note lists that a
 * Track renders during playback. Make wraps the recipes in Deferred, which runs each once in
 * measuring mode for its name and length, and again when the samples are wanted. Compose writes
 * out a tune's notes straight away and shares them between its streams. The lookups then hand out
 * pointers to the library's own clips.
 */
#include "content/sound/sound_library.hpp"

#include "content/measure_only.hpp"
#include "content/sound/synth.hpp"

#include <memory>
#include <mutex>

namespace chipfall::content {

namespace {

using synth::Buffer;
using synth::Midi;
using synth::Note;
using synth::Wave;

// Levels the mix to peak and moves its samples into the clip, leaving buffer without any. Scaling
// comes last because the recipes' filters change the loudness.
engine::ClipPtr MakeClip(const std::string& name, Buffer& buffer, float peak) {
  // While measuring, the Buffer holds no samples, so the clip carries just the name, rate and
  // length that Deferred asks for.
  if (MeasureOnly::Active())
    return engine::AudioClip::CreateDeferred(name, synth::kRate, buffer.Length(), {});
  buffer.Normalize(peak);
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = synth::kRate;
  clip->samples = buffer.Take();
  return clip;
}

// Other fields keep the Note defaults: a 5 ms attack and no glide, decay or vibrato. Recipes
// change them before Buffer::Add, which mixes the note in at once.
Note N(float start, float length, float freq, float gain, Wave wave, float release = 0.05f) {
  Note n;
  n.start = start;
  n.length = length;
  n.freq = freq;
  n.gain = gain;
  n.wave = wave;
  n.release = release;
  return n;
}

// Effects: v is the variant (0, 1, 2), which shifts pitch a little.
engine::ClipPtr ChipHit(int v) {
  // The buffer must outlast start, length and release, or Add cuts the tail off: here the knock
  // ends at 0.02 + 0.05 = 0.07 s.
  Buffer b(0.09f);
  Note knock = N(0, 0.02f, 520.0f + 70.0f * v, 0.8f, Wave::Sine, 0.05f);
  knock.freqEnd = 300.0f + 40.0f * v;
  knock.decay = 30.0f;
  b.Add(knock);
  // The frequency of 1 is a filler: Wave::Noise takes its samples from the random generator,
  // whatever the pitch.
  Note tap = N(0, 0.008f, 1, 0.25f, Wave::Noise, 0.012f);
  b.Add(tap);
  b.LowPass(3500.0f);
  return MakeClip("ChipHit_" + std::to_string(v + 1), b, 0.45f);
}

engine::ClipPtr ChipCrush(int v) {
  Buffer b(0.22f);
  Note pop = N(0, 0.09f, Midi(84.0f + 2.0f * v), 0.7f, Wave::Triangle, 0.1f);
  pop.freqEnd = Midi(72.0f + 2.0f * v);
  pop.decay = 12.0f;
  b.Add(pop);
  Note sparkle = N(0.01f, 0.06f, Midi(96.0f + 3.0f * v), 0.25f, Wave::Bell, 0.08f);
  sparkle.decay = 20.0f;
  b.Add(sparkle);
  b.Add(N(0, 0.02f, 1, 0.18f, Wave::Noise, 0.04f));
  b.LowPass(6000.0f);
  return MakeClip("ChipCrush_" + std::to_string(v + 1), b, 0.6f);
}

engine::ClipPtr BombCrush(int v) {
  Buffer b(0.7f);
  Note boom = N(0, 0.25f, 120.0f - 10.0f * v, 1.0f, Wave::Sine, 0.4f);
  boom.freqEnd = 40.0f;
  boom.decay = 4.0f;
  b.Add(boom);
  Note rumble = N(0, 0.2f, 1, 0.6f, Wave::Noise, 0.4f);
  rumble.decay = 6.0f;
  b.Add(rumble);
  b.LowPass(900.0f);
  return MakeClip("BombCrush_" + std::to_string(v + 1), b, 0.75f);
}

engine::ClipPtr CrossBombCrush(int v) {
  Buffer b(0.45f);
  Note zap = N(0, 0.3f, 1400.0f + 150.0f * v, 0.6f, Wave::Saw, 0.1f);
  zap.freqEnd = 180.0f;
  zap.decay = 3.0f;
  b.Add(zap);
  Note hiss = N(0, 0.25f, 1, 0.25f, Wave::Noise, 0.15f);
  hiss.decay = 8.0f;
  b.Add(hiss);
  b.LowPass(4500.0f);
  return MakeClip("CrossBombCrush_" + std::to_string(v + 1), b, 0.7f);
}

// The last of the six bells starts at 5 * 0.06 = 0.3 s and ends at 0.3 + 0.15 + 0.45 = 0.9 s,
// inside the buffer.
engine::ClipPtr ColorBombCrush() {
  Buffer b(1.0f);
  const float notes[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) {
    Note n = N(i * 0.06f, 0.15f, Midi(notes[i]), 0.4f, Wave::Bell, 0.45f);
    n.decay = 3.0f;
    b.Add(n);
  }
  Note whoosh = N(0, 0.5f, 1, 0.2f, Wave::Noise, 0.3f);
  whoosh.attack = 0.2f;
  b.Add(whoosh);
  b.LowPass(5000.0f);
  return MakeClip("ColorBombCrush_1", b, 0.7f);
}

engine::ClipPtr SwapSuccess(int v) {
  Buffer b(0.2f);
  const float root = 72.0f + (v == 1 ? 2.0f : 0.0f);
  b.Add(N(0, 0.05f, Midi(root), 0.5f, Wave::Triangle, 0.03f));
  b.Add(N(0.06f, 0.06f, Midi(root + 7.0f), 0.5f, Wave::Triangle, 0.06f));
  return MakeClip("SwapSuccess_" + std::to_string(v + 1), b, 0.5f);
}

engine::ClipPtr SwapFailed() {
  Buffer b(0.3f);
  Note a = N(0, 0.08f, Midi(62), 0.5f, Wave::Square, 0.03f);
  Note c = N(0.1f, 0.1f, Midi(57), 0.5f, Wave::Square, 0.08f);
  c.freqEnd = Midi(55);
  b.Add(a);
  b.Add(c);
  b.LowPass(1800.0f);
  return MakeClip("SwapFailed_1", b, 0.45f);
}

engine::ClipPtr Create(const std::string& name, const std::vector<float>& notes, Wave wave, float step) {
  Buffer b(step * static_cast<float>(notes.size()) + 0.4f);
  Note rise = N(0, step * notes.size(), 300.0f, 0.15f, Wave::Noise, 0.1f);
  // With the attack as long as the note, the noise swells until the melody's last step ends.
  rise.attack = step * notes.size();
  b.Add(rise);
  for (size_t i = 0; i < notes.size(); ++i) {
    Note n = N(step * i, step, Midi(notes[i]), 0.45f, wave, 0.3f);
    n.decay = 4.0f;
    b.Add(n);
  }
  b.LowPass(5000.0f);
  return MakeClip(name, b, 0.6f);
}

engine::ClipPtr TimeWarning(int v) {
  Buffer b(0.18f);
  Note beep = N(0, 0.06f, v == 0 ? 1046.5f : 987.8f, 0.5f, Wave::Square, 0.06f);
  beep.decay = 10.0f;
  b.Add(beep);
  b.LowPass(3000.0f);
  return MakeClip("TimeWarrning_" + std::to_string(v + 1), b, 0.5f);
}

engine::ClipPtr Fanfare(const std::string& name, const std::vector<float>& notes,
                        const std::vector<float>& chord, float step) {
  const float total = step * static_cast<float>(notes.size()) + 0.9f;
  Buffer b(total + 0.3f);
  for (size_t i = 0; i < notes.size(); ++i) {
    Note n =
        N(step * i, step * (i + 1 == notes.size() ? 3.0f : 0.9f), Midi(notes[i]), 0.5f, Wave::Pluck, 0.25f);
    n.decay = 1.5f;
    b.Add(n);
  }
  for (float c : chord) {
    Note pad = N(step * (notes.size() - 1), 0.7f, Midi(c), 0.18f, Wave::Triangle, 0.4f);
    pad.attack = 0.05f;
    b.Add(pad);
  }
  b.LowPass(4000.0f);
  return MakeClip(name, b, 0.7f);
}

// Music: chords as MIDI root notes with a quality, a bass, a pad and a melody drawn
// from the chord's notes by a fixed little generator, so the tune is the same each run.
struct Chord {
  float root;
  bool minor;
};

// A piece of music, made as it plays; its loudness is learnt once, by whichever stream
// asks first (the sound device's worker, ahead of the first play).
struct Music {
  explicit Music(synth::Track made) : track(std::move(made)) {}
  synth::Track track;
  // A second caller waits in call_once until the first has finished measuring, so the initial gain
  // of 1 is not read too early.
  float Gain() const {
    std::call_once(once, [this] { gain = track.Gain(); });
    return gain;
  }

private:
  mutable std::once_flag once;
  mutable float gain = 1.0f;
};

class MusicStream : public engine::AudioStream {
public:
  explicit MusicStream(std::shared_ptr<const Music> music)
      : music_(std::move(music)), reader_(music_->track, music_->Gain()) {}
  void Read(float* out, size_t count) override { reader_.Read(out, count); }

private:
  // Must stay declared before reader_, which refers to the track inside it: members are built in
  // this order and destroyed in reverse.
  std::shared_ptr<const Music> music_;
  synth::Track::Reader reader_;
};

// Renders no samples itself. The random choices all draw from one sequence, so adding, dropping or
// moving a call to next changes the rest of the melody.
engine::ClipPtr Compose(const std::string& name, const std::vector<Chord>& chords, float beat,
                        int beatsPerChord, uint32_t seed, bool lively) {
  const float length = beat * beatsPerChord * chords.size();
  std::vector<Note> notes;
  uint32_t rng = seed;
  auto next = [&rng](int n) {
    // Unsigned overflow wraps by definition. The upper 16 bits are used because the low bits of
    // such a generator repeat quickly.
    rng = rng * 1103515245u + 12345u;
    return static_cast<int>((rng >> 16) % static_cast<uint32_t>(n));
  };
  for (size_t c = 0; c < chords.size(); ++c) {
    const Chord& ch = chords[c];
    const float at = beat * beatsPerChord * c;
    const float third = ch.minor ? 3.0f : 4.0f;
    // Root 57 in minor gives 57, 60, 64; root 60 in major gives 60, 64, 67.
    const float tones[] = {ch.root, ch.root + third, ch.root + 7.0f};
    // Pad: the chord, soft and slow.
    for (float t : tones) {
      // In the menu tune a pad sounds for 3 - 0.1 + 0.5 = 3.4 s against a chord of 3 s, so
      // neighbouring chords blend, and the last runs on into the next loop.
      Note pad = N(at, beat * beatsPerChord - 0.1f, Midi(t), 0.12f, Wave::Triangle, 0.5f);
      pad.attack = 0.35f;
      pad.vibrato = 0.04f;
      notes.push_back(pad);
    }
    // Bass on each strong beat.
    for (int k = 0; k < beatsPerChord; k += lively ? 1 : 2) {
      Note bass =
          N(at + beat * k, beat * (lively ? 0.7f : 1.6f), Midi(ch.root - 12.0f), 0.3f, Wave::Sine, 0.12f);
      bass.decay = lively ? 2.5f : 1.0f;
      notes.push_back(bass);
    }
    // Melody: eighth notes (lively) or quarter notes, chord tones and neighbours, with rests.
    const float step = lively ? beat * 0.5f : beat;
    // Adding 0.5 rounds to the nearest count, so a quotient a hair under 8 does not lose the last
    // step.
    const int steps = static_cast<int>(beatsPerChord * beat / step + 0.5f);
    const float scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int s = 0; s < steps; ++s) {
      if (next(10) < (lively ? 3 : 4))
        continue;
      // Drawn on odd steps too, where the branch below replaces it; the draw still moves the
      // generator on.
      float pitch = tones[next(3)] + 12.0f;
      // A minor chord lowers the scale note by a semitone about half the time: with root 57,
      // offset 4 gives 73, or 72 when lowered, which is the chord's third an octave up.
      if (s % 2 == 1)
        pitch = ch.root + 12.0f + scale[next(8)] - (ch.minor && next(2) ? 1.0f : 0.0f);
      Note m =
          N(at + step * s, step * 0.8f, Midi(pitch), 0.22f, lively ? Wave::Pluck : Wave::Bell, step * 0.8f);
      m.decay = lively ? 3.0f : 1.6f;
      notes.push_back(m);
    }
    if (lively)
      for (int k = 0; k < beatsPerChord * 2; ++k) {
        Note hat = N(at + beat * 0.5f * k, 0.01f, 1, k % 2 ? 0.05f : 0.03f, Wave::Noise, 0.03f);
        notes.push_back(hat);
      }
  }
  auto music = std::make_shared<const Music>(
      synth::Track(length, std::move(notes), lively ? 3200.0f : 2400.0f, 0.25f));
  // Each stream has its own position, while the captured pointer keeps the one shared Music alive
  // for as long as streams can be made.
  return engine::AudioClip::CreateStreamed(name, synth::kRate, music->track.Length(),
                                           [music] { return std::make_unique<MusicStream>(music); });
}

// The clip a recipe makes, with its name and length known now and its samples
// synthesised by the recipe when they are first read.
template <typename Recipe> engine::ClipPtr Deferred(Recipe recipe) {
  // The measuring run and the later real run must give the same name and length. The real run can
  // come after Make's loops have ended, so recipes capture v by value.
  engine::ClipPtr measured;
  {
    const MeasureOnly measuring;
    measured = recipe();
  }
  // The made clip is thrown away at once, so its samples move out rather than being
  // copied: a copy would hold a long track twice while it is converted.
  return engine::AudioClip::CreateDeferred(measured->name, measured->sampleRate, measured->Length(),
                                           [recipe] { return std::move(recipe()->samples); });
}

} // namespace

// Variants are pushed in order of v, so the front of each list is the "_1" clip that Clip returns.
SoundLibrary SoundLibrary::Make() {
  SoundLibrary lib;
  auto& e = lib.effects_;
  for (int v = 0; v < 3; ++v) {
    e["ChipHit"].push_back(Deferred([v] { return ChipHit(v); }));
    e["ChipCrush"].push_back(Deferred([v] { return ChipCrush(v); }));
  }
  for (int v = 0; v < 2; ++v) {
    e["BombCrush"].push_back(Deferred([v] { return BombCrush(v); }));
    e["CrossBombCrush"].push_back(Deferred([v] { return CrossBombCrush(v); }));
    e["SwapSuccess"].push_back(Deferred([v] { return SwapSuccess(v); }));
    e["TimeWarrning"].push_back(Deferred([v] { return TimeWarning(v); }));
  }
  e["ColorBombCrush"] = {Deferred([] { return ColorBombCrush(); })};
  e["SwapFailed"] = {Deferred([] { return SwapFailed(); })};
  e["CreateBomb"] = {Deferred([] { return Create("CreateBomb_1", {67, 74}, Wave::Bell, 0.09f); })};
  e["CreateCrossBomb"] = {Deferred([] {
    return Create("CreateCrossBomb_1", {69, 76, 81}, Wave::Bell, 0.07f);
  })};
  e["CreateColorBomb"] = {Deferred([] {
    return Create("CreateColorBomb_1", {72, 76, 79, 84, 88}, Wave::Bell, 0.06f);
  })};
  e["YouWin"] = {Deferred([] { return Fanfare("YouWin_1", {72, 76, 79, 84}, {72, 76, 79}, 0.14f); })};
  e["YouLose"] = {Deferred([] { return Fanfare("YouLose_1", {67, 63, 60, 55}, {55, 58, 62}, 0.22f); })};
  // Menu: 80 beats a minute, C Am F G twice over (24 s). Field: 100 a minute, Am F C G three times (28.8 s).
  lib.music_["Menu"] = Compose(
      "Menu",
      {{60, false}, {57, true}, {53, false}, {55, false}, {60, false}, {57, true}, {53, false}, {55, false}},
      0.75f, 4, 7u, false);
  // Twelve chords of 4 * 0.6 s make 28.8 s; the last four are Dm, F, G, G.
  lib.music_["Field"] = Compose("Field",
                                {{57, true},
                                 {53, false},
                                 {60, false},
                                 {55, false},
                                 {57, true},
                                 {53, false},
                                 {60, false},
                                 {55, false},
                                 {50, true},
                                 {53, false},
                                 {55, false},
                                 {55, false}},
                                0.6f, 4, 11u, true);
  return lib;
}

// The list holds pointers to lib's own clips, so reading samples through it fills the library that
// is returned.
SoundLibrary SoundLibrary::Synthesise() {
  SoundLibrary lib = Make();
  for (const engine::ClipPtr& clip : lib.InOrderOfNeed())
    clip->Samples();
  return lib;
}

// Between the two tunes the effects follow the map's alphabetical order, BombCrush first.
std::vector<engine::ClipPtr> SoundLibrary::InOrderOfNeed() const {
  std::vector<engine::ClipPtr> out{Music("Menu")};
  for (const auto& [name, clips] : effects_)
    out.insert(out.end(), clips.begin(), clips.end());
  out.push_back(Music("Field"));
  return out;
}

// Built once, on the first call, even if several threads arrive together, and kept until the
// process ends.
const SoundLibrary& SoundLibrary::Get() {
  static const SoundLibrary library = Make();
  return library;
}

// Unknown names share one static empty list, since a reference to a local would dangle.
const std::vector<engine::ClipPtr>& SoundLibrary::Effect(const std::string& name) const {
  static const std::vector<engine::ClipPtr> none;
  const auto it = effects_.find(name);
  return it == effects_.end() ? none : it->second;
}

engine::ClipPtr SoundLibrary::Music(const std::string& name) const {
  const auto it = music_.find(name);
  return it == music_.end() ? nullptr : it->second;
}

// An effect wins over music of the same name; a name that is neither gives null.
engine::ClipPtr SoundLibrary::Clip(const std::string& name) const {
  const auto& variants = Effect(name);
  return variants.empty() ? Music(name) : variants.front();
}

std::vector<std::string> SoundLibrary::EffectNames() const {
  std::vector<std::string> out;
  for (const auto& [name, clips] : effects_)
    out.push_back(name);
  return out;
}

AudioLibrary SoundLibrary::MakeAudioLibrary() const {
  AudioLibrary library;
  library.menuMusic = Music("Menu");
  library.fieldMusic = Music("Field");
  library.effects = effects_;
  return library;
}

} // namespace chipfall::content
