/*
 * Carries out the settings page's buttons and keeps its captions true to what is stored. The audio
 * operations go through ChangeAudio, which starts from the store, and end in Show, which reads the
 * store again, so the page holds no copy of the settings that could go stale. Open and Back share
 * openedFrom, which remembers where UIServer should return.
 */
#include "game/ui/settings_page.hpp"

#include "engine/runtime.hpp"
#include "game/text/language.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/settings.hpp"
#include "game/ui/ui_server.hpp"

#include <algorithm>

namespace chipfall {

namespace {

// Reads, changes, applies and keeps the audio settings in one step.
template <class Change> void ChangeAudio(engine::KeyValueStore& store, Change change) {
  // Starting from the stored values lets a change touch one field and carry the others through
  // unaltered.
  AudioSettings s = AudioSettings::Load(store);
  change(s);
  s.Apply();
  s.Store(store);
}

// Holds the result within percent: 95 with a delta of 10 gives 100, and 5 with -10 gives 0.
int Step(int volume, int delta) { return std::clamp(volume + delta, 0, 100); }

} // namespace

void SettingsPage::OnCreate() { main = this; }

void SettingsPage::OnEnable() { Show(); }

void SettingsPage::Open() {
  UIServer* ui = UIServer::main.Get();
  if (!ui)
    return;
  // Opening the page while it is already current must not record it as its own way back, or Back
  // would ask for the current page and ShowPage would do nothing.
  if (SettingsPage* page = main.Get(); page && ui->currentPage != pages::kSettings)
    page->openedFrom = ui->currentPage.empty() ? pages::kLevelList : ui->currentPage;
  ui->ShowPage(pages::kSettings);
}

void SettingsPage::Back() {
  if (UIServer* ui = UIServer::main.Get())
    ui->ShowPage(openedFrom);
}

void SettingsPage::ToggleMusic() {
  ChangeAudio(World().store, [](AudioSettings& s) { s.music = !s.music; });
  Show();
}

void SettingsPage::ChangeMusicVolume(int delta) {
  ChangeAudio(World().store, [delta](AudioSettings& s) { s.musicVolume = Step(s.musicVolume, delta); });
  Show();
}

void SettingsPage::ToggleSound() {
  ChangeAudio(World().store, [](AudioSettings& s) { s.sound = !s.sound; });
  Show();
}

void SettingsPage::ChangeSoundVolume(int delta) {
  ChangeAudio(World().store, [delta](AudioSettings& s) { s.soundVolume = Step(s.soundVolume, delta); });
  Show();
}

void SettingsPage::ToggleLanguage() {
  SetLanguage(World().store, CurrentLanguage() == Language::Chinese ? Language::English : Language::Chinese);
  Show();
}

void SettingsPage::Show() {
  const AudioSettings s = AudioSettings::Load(World().store);
  if (LocalizedText* t = musicToggle.Get())
    t->Show(s.music ? TextKey::MusicOn : TextKey::MusicOff);
  if (LocalizedText* t = musicLevel.Get())
    t->Show(TextKey::VolumePercent, {std::to_string(s.musicVolume)});
  if (LocalizedText* t = soundToggle.Get())
    t->Show(s.sound ? TextKey::SoundOn : TextKey::SoundOff);
  if (LocalizedText* t = soundLevel.Get())
    t->Show(TextKey::VolumePercent, {std::to_string(s.soundVolume)});
  if (LocalizedText* t = language.Get())
    t->Show(TextKey::LanguageName);
}

} // namespace chipfall
