/*
 * Hands out the Chinese words as a view of one constant table that lives as long as the program.
 * `StringsOf` falls back to it for whatever isn't English.
 */
#include "game/text/string_table.hpp"

namespace chipfall {

// 中文: the game's own language and the default.
std::span<const TextEntry> ChineseStrings() {
  // Each row carries its own key, so a text is tied to its key by name and not by its place in the
  // table. A placeholder must keep its number in translation, since the caller passes the same
  // values for both languages: "7" gives "等级 7" here. Line breaks are each language's own: the
  // booster hints run on one line here and on two in English.
  static constexpr TextEntry kTable[] = {
      {TextKey::GameTitle, "Chipfall"},
      {TextKey::ChooseLevel, "选择关卡"},
      {TextKey::HowToPlay, "拖动棋子, 三个同色连成一线"},
      {TextKey::LevelNumber, "等级 {0}"},
      {TextKey::TargetCaption, "目标"},
      {TextKey::JellyCaption, "果冻"},
      {TextKey::MovesCaption, "步数"},
      {TextKey::TimeCaption, "时间"},
      {TextKey::ScoreCaption, "分数"},
      {TextKey::PauseGlyph, "II"},
      {TextKey::PauseTitle, "暂停"},
      {TextKey::Resume, "继续"},
      {TextKey::Quit, "退出"},
      {TextKey::OutOfMoves, "步数用完了"},
      {TextKey::MoreMovesQuestion, "再来 5 步?"},
      {TextKey::MoreMovesButton, "+5 步"},
      {TextKey::OutOfTime, "时间到了"},
      {TextKey::MoreTimeQuestion, "再来 15 秒?"},
      {TextKey::MoreTimeButton, "+15 秒"},
      {TextKey::GiveUp, "放弃"},
      {TextKey::WinTitle, "过关!"},
      {TextKey::LoseTitle, "失败了"},
      {TextKey::LoseClose, "差一点点!"},
      {TextKey::NextLevel, "下一关"},
      {TextKey::PlayAgain, "再玩"},
      {TextKey::LevelsButton, "关卡"},
      {TextKey::Retry, "重试"},
      {TextKey::QuitGameQuestion, "退出游戏?"},
      {TextKey::KeepPlaying, "再玩一会"},
      {TextKey::BoosterCut, "剪除"},
      {TextKey::BoosterFinger, "炸弹"},
      {TextKey::BoosterFreeBombs, "礼包"},
      {TextKey::BoosterShake, "洗牌"},
      {TextKey::BoosterSwitch, "交换"},
      {TextKey::BoosterCutHint, "点一颗棋子, 把它移走"},
      {TextKey::BoosterFingerHint, "点一颗普通棋子, 它变成炸弹"},
      {TextKey::BoosterSwitchHint, "交换两颗相邻棋子, 不用连线"},
      {TextKey::Cancel, "取消"},
  };
  return kTable;
}

} // namespace chipfall
