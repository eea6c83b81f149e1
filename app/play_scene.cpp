#include "app/play_scene.hpp"

#include "content/scene_builder.hpp"
#include "content/sound/sound_library.hpp"
#include "content/ui/interface.hpp"
#include "content/ui/level_autostart.hpp"
#include "content/ui/level_list.hpp"
#include "engine/runtime.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/settings.hpp"

namespace chipfall::app {

void BuildPlayScene(const LevelProfile* level, int listNumber) {
  content::SceneOptions options;
  options.sounds = content::SoundLibrary::Get().MakeAudioLibrary();
  content::BuildScene(engine::TheScene(), options);

  content::InterfaceOptions ui;
  ui.levelFolder = content::DefaultLevelFolder();
  // Straight onto the board: no page before the level start opens "Field", so the
  // level list does not flash by and the bar reads the level when it is shown.
  ui.defaultPage = level ? "" : pages::kLevelList;
  content::BuildInterface(engine::TheScene(), ui);
  AudioSettings::Load(engine::TheStore()).Apply();
  if (level)
    content::StartLevelOnFirstFrame(engine::TheScene(), *level, listNumber);
}

} // namespace chipfall::app
