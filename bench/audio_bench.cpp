// Needs the SDL backend; a headless-only build (CHIPFALL_SDL=OFF) leaves it out.
#ifdef CHIPFALL_HAS_SDL

// The sound a window holds once every clip of the game is ready and the field music plays:
// converted effects, and no whole music track (the music is streamed). On SDL's dummy
// driver, clips made on the calling thread.
#include "content/sound/sound_library.hpp"
#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

void BM_SoundHeld(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  for (auto _ : state) {
    const chipfall::content::SoundLibrary library = chipfall::content::SoundLibrary::Make();
    const std::unique_ptr<engine::SdlAudio> audio =
        engine::SdlAudio::Open(engine::SdlAudio::Conversion::PerFrame);
    if (!audio) {
      state.SkipWithError("no sound device, not even SDL's dummy one");
      return;
    }
    for (const engine::ClipPtr& clip : library.InOrderOfNeed())
      audio->Prepare(clip);
    while (audio->Preparing())
      audio->Pump();
    audio->Play(engine::HandleId{1, 1}, library.Music("Field"), 1.0f, true);
    state.counters["held_kib"] = static_cast<double>(audio->HeldBytes()) / 1024.0;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}
BENCHMARK(BM_SoundHeld)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

#endif
