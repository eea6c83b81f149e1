#include "game/level/chip_type.hpp"

#include <array>
#include <ostream>

namespace chipfall {

namespace {

constexpr std::array<std::string_view, 5> kNames{"None", "SimpleChip", "SimpleBomb", "CrossBomb",
                                                 "ColorBomb"};

} // namespace

std::string_view ChipTypeName(ChipType type) { return kNames.at(static_cast<size_t>(type)); }

std::optional<ChipType> ChipTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name)
      return static_cast<ChipType>(i);
  return std::nullopt;
}

ChipType ChipTypeOf(Powerup powerup) {
  switch (powerup) {
  case Powerup::SimpleBomb:
    return ChipType::SimpleBomb;
  case Powerup::CrossBomb:
    return ChipType::CrossBomb;
  case Powerup::ColorBomb:
    return ChipType::ColorBomb;
  }
  return ChipType::None;
}

std::optional<Powerup> PowerupOf(ChipType type) {
  switch (type) {
  case ChipType::SimpleBomb:
    return Powerup::SimpleBomb;
  case ChipType::CrossBomb:
    return Powerup::CrossBomb;
  case ChipType::ColorBomb:
    return Powerup::ColorBomb;
  case ChipType::None:
  case ChipType::SimpleChip:
    break;
  }
  return std::nullopt;
}

int32_t PowerupCode(Powerup powerup) {
  switch (powerup) {
  case Powerup::CrossBomb:
    return 1;
  case Powerup::SimpleBomb:
    return 2;
  case Powerup::ColorBomb:
    return 3;
  }
  return 0;
}

std::optional<Powerup> PowerupFromCode(int32_t code) {
  switch (code) {
  case 1:
    return Powerup::CrossBomb;
  case 2:
    return Powerup::SimpleBomb;
  case 3:
    return Powerup::ColorBomb;
  default:
    return std::nullopt;
  }
}

int32_t PowerId(ChipType type) {
  const std::optional<Powerup> powerup = PowerupOf(type);
  return powerup ? PowerupCode(*powerup) : 0;
}

std::ostream& operator<<(std::ostream& out, ChipType type) { return out << ChipTypeName(type); }

} // namespace chipfall
