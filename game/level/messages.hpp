#pragma once

#include "game/level/module.hpp"

// The names of the messages the game's parts send each other (SceneObject::SendMessage)
// and answer (engine::Operations<T>().On). A name misspelt on either side makes the
// message silently do nothing, so both sides use these.
namespace chipfall::messages {

// A blocker takes one hit (Block).
inline constexpr char kBlockCrush[] = "BlockCrush";
// A jelly layer takes one hit (Jelly).
inline constexpr char kJellyCrush[] = "JellyCrush";
// A chip starts its destruction (ChipKind, BombMixEffect).
inline constexpr char kDestroyChipFunction[] = "DestroyChipFunction";
// A cell looks for a chip to take or hand on (SlotGravity).
inline constexpr char kGravityReaction[] = "GravityReaction";
// A chip cross-fades to the clip named by the argument, a string (ChipAnimationEvent).
inline constexpr char kPlayAnimation[] = "PlayAnimation";
// A booster button of the message kind starts its booster (BoosterFreeBombs, BoosterShake).
inline constexpr char kBoosterActivate[] = "BoosterActivate";
// The platform service's replies to the object "Platform", each with a string argument
// (PlatformComponent): an advertisement's result, a status report, the login result.
inline constexpr char kOnVideoAdReward[] = "OnVideoAdReward";
inline constexpr char kAdStatusListen[] = "AdStatusListen";
inline constexpr char kLoginData[] = "LoginData";

} // namespace chipfall::messages
