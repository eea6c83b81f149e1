#pragma once

#include "game/text/module.hpp"

namespace chipfall {

// Every text the player reads has a key here and one entry per language in
// strings_zh.cpp and strings_en.cpp; code names the key, never the words. "{0}", "{1}"
// in an entry stand for the values `Format` puts in, in whatever order the language needs.
enum class TextKey {
  GameTitle,
  ChooseLevel,
  HowToPlay,
  LevelNumber, // {0}: the level's number
  TargetCaption,
  JellyCaption,
  MovesCaption,
  TimeCaption,
  ScoreCaption,
  PauseGlyph,
  PauseTitle,
  Resume,
  Quit,
  OutOfMoves,
  MoreMovesQuestion,
  MoreMovesButton,
  OutOfTime,
  MoreTimeQuestion,
  MoreTimeButton,
  GiveUp,
  WinTitle,
  LoseTitle,
  LoseClose,
  NextLevel,
  PlayAgain,
  LevelsButton,
  Retry,
  QuitGameQuestion,
  KeepPlaying,
  // The booster bar's captions, and the instructions of the booster pages.
  BoosterCut,
  BoosterFinger,
  BoosterFreeBombs,
  BoosterShake,
  BoosterSwitch,
  BoosterCutHint,
  BoosterFingerHint,
  BoosterSwitchHint,
  Cancel,
  // The level list's pages ({0} of {1}) and the page after the last level.
  PageNumber,
  PreviousPageGlyph,
  NextPageGlyph,
  AllLevelsDoneTitle,
  AllLevelsDoneText,

  SettingsButton,
  SettingsTitle,
  MusicOn,
  MusicOff,
  SoundOn,
  SoundOff,
  VolumePercent,
  VolumeDown,
  VolumeUp,
  LanguageName,
  Back,
  GoalScore,
  GoalJelly,
  GoalTimer,
  GoalDrop,
  GoalDropInTime,
  NewBest,
  LoseTryAgain,
  // A Collect target: {0} the orders ("20 red, 4 blockers"), {1} the moves.
  GoalCollect,
  GoalCollectInTime,
  // One count of a target: {0} the number, {1} the thing ("20 red", "2 red left").
  TargetAmount,
  TargetLeft,
  TargetMet,      // {0} the thing
  TargetDoneMark, // a target's count once met
  GoalLines,      // {0}: the lines of several targets' goals
  // The things a target counts.
  ThingRed,
  ThingGreen,
  ThingBlue,
  ThingYellow,
  ThingPurple,
  ThingOrange,
  ThingSimpleBomb,
  ThingCrossBomb,
  ThingColorBomb,
  ThingBlocker,
  ThingItem,
  ThingJelly,
  ThingPoints,

  Count // not a text: the number of keys
};

} // namespace chipfall
