/*
 * Hands out the English words as a view of one constant table, each row pairing a key with its
 * text. `StringsOf` passes it on for `Language::English`.
 */
#include "game/text/string_table.hpp"

namespace chipfall {

// English.
std::span<const TextEntry> EnglishStrings() {
  // Static because the returned span only points at the rows, which must outlive the call. "{0}"
  // is filled in later: `Format` with the value "7" turns "Level {0}" into "Level 7". The 5 moves
  // and 15 seconds are plain words, not values put in, so another amount means editing the
  // question and its button, here and in the Chinese table.
  static constexpr TextEntry kTable[] = {
      {TextKey::GameTitle, "Chipfall"},
      {TextKey::ChooseLevel, "Choose a level"},
      {TextKey::HowToPlay, "Drag a chip: line up three of a colour"},
      {TextKey::LevelNumber, "Level {0}"},
      {TextKey::TargetCaption, "Target"},
      {TextKey::JellyCaption, "Jelly"},
      {TextKey::MovesCaption, "Moves"},
      {TextKey::TimeCaption, "Time"},
      {TextKey::ScoreCaption, "Score"},
      {TextKey::PauseGlyph, "II"},
      {TextKey::PauseTitle, "Paused"},
      {TextKey::Resume, "Resume"},
      {TextKey::Quit, "Quit"},
      {TextKey::OutOfMoves, "Out of moves"},
      {TextKey::MoreMovesQuestion, "5 more moves?"},
      {TextKey::MoreMovesButton, "+5 moves"},
      {TextKey::OutOfTime, "Time is up"},
      {TextKey::MoreTimeQuestion, "15 more seconds?"},
      {TextKey::MoreTimeButton, "+15 s"},
      {TextKey::GiveUp, "Give up"},
      {TextKey::WinTitle, "Level clear!"},
      {TextKey::LoseTitle, "Level failed"},
      {TextKey::LoseClose, "So close!"},
      {TextKey::NextLevel, "Next level"},
      {TextKey::PlayAgain, "Again"},
      {TextKey::LevelsButton, "Levels"},
      {TextKey::Retry, "Retry"},
      {TextKey::QuitGameQuestion, "Quit the game?"},
      {TextKey::KeepPlaying, "Keep playing"},
      {TextKey::BoosterCut, "Cut"},
      {TextKey::BoosterFinger, "Bomb"},
      {TextKey::BoosterFreeBombs, "Gift"},
      {TextKey::BoosterShake, "Shake"},
      {TextKey::BoosterSwitch, "Swap"},
      {TextKey::BoosterCutHint, "Tap a chip\nto take it away"},
      {TextKey::BoosterFingerHint, "Tap a plain chip\nto make it a bomb"},
      {TextKey::BoosterSwitchHint, "Swap two neighbours,\nno line needed"},
      {TextKey::Cancel, "Cancel"},
  };
  // The span takes its length from the array, so an added row needs no count changed.
  return kTable;
}

} // namespace chipfall
