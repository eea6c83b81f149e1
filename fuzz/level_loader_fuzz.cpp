// libFuzzer target for the level loader (tools/fuzz.sh builds and runs it). Any bytes
// must give a level or a LevelFileError, nothing else; and a level that loads, saved
// and loaded again, is the same level and saves to the same text.
//
// Byte mutations alone seldom get past the checks (one wrong row length refuses the
// file), so half the mutations edit a level that parses as JSON the way an author
// would: a field set to a telling value, a cell changed, the board resized.

#include "content/level_file.hpp"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace {

using chipfall::LevelProfile;

// Everything a level file stores; cells outside the board are never read.
bool SameLevel(const LevelProfile& a, const LevelProfile& b) {
  if (a.levelID != b.levelID || a.width != b.width || a.height != b.height || a.chipCount != b.chipCount ||
      a.moveCount != b.moveCount || a.target != b.target || a.targets != b.targets ||
      a.goalValues != b.goalValues || a.goalTables != b.goalTables || a.firstStarScore != b.firstStarScore ||
      a.secondStarScore != b.secondStarScore || a.thirdStarScore != b.thirdStarScore ||
      a.duraction != b.duraction)
    return false;
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++)
      if (a.GetSlot(x, y) != b.GetSlot(x, y) || a.GetChip(x, y) != b.GetChip(x, y) ||
          a.GetJelly(x, y) != b.GetJelly(x, y) || a.GetBlock(x, y) != b.GetBlock(x, y) ||
          a.GetPowerup(x, y) != b.GetPowerup(x, y) || a.GetWallV(x, y) != b.GetWallV(x, y) ||
          a.GetWallH(x, y) != b.GetWallH(x, y))
        return false;
  return true;
}

using Json = nlohmann::ordered_json;
using Random = std::minstd_rand;

constexpr const char* kScalars[] = {"levelID",   "width",          "height",          "chipCount",
                                    "moveCount", "firstStarScore", "secondStarScore", "thirdStarScore",
                                    "duraction", "dropCount",      "dropOnBoard",     "dropEvery"};
constexpr const char* kLayers[] = {"slot",  "chip",  "jelly", "block", "powerup",
                                   "wallV", "wallH", "exit",  "drop"};
constexpr long long kValues[] = {-1,   0,    1,    2,          3,          4,       5,        6,
                                 7,    9,    10,   11,         12,         13,      100,      999,
                                 1000, 3600, 3601, 10'000'000, 10'000'001, INT_MAX, 1LL << 32};
constexpr char kCellChars[] = "#.0123456789-|_xv@";

template <class T, size_t N> const T& Pick(const T (&items)[N], Random& random) {
  return items[random() % N];
}

// The board's width or height; 0 when absent or outside what a board can be.
int Size(const Json& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer())
    return 0;
  const auto size = it->get<long long>();
  return size >= 1 && size <= 12 ? static_cast<int>(size) : 0;
}

// Sets one cell of a layer, making the layer (all '0', '#' for cells) when absent.
void ChangeCell(Json& doc, Random& random) {
  const int width = Size(doc, "width");
  const int height = Size(doc, "height");
  if (width == 0 || height == 0)
    return;
  const std::string key = Pick(kLayers, random);
  Json& layer = doc[key];
  if (!layer.is_array() || static_cast<int>(layer.size()) != height) {
    const bool dotted = key == "wallV" || key == "wallH" || key == "exit" || key == "drop";
    const char fill = key == "slot" ? '#' : dotted ? '.' : '0';
    layer = Json::array();
    for (int y = 0; y < height; y++)
      layer.push_back(std::string(static_cast<size_t>(width), fill));
  }
  Json& row = layer[random() % static_cast<size_t>(height)];
  if (!row.is_string())
    return;
  auto text = row.get<std::string>();
  if (!text.empty())
    text[random() % text.size()] = kCellChars[random() % (sizeof kCellChars - 1)];
  row = text;
}

// One step of width or height, every layer grown or cut to match.
void Resize(Json& doc, Random& random) {
  const bool wide = random() % 2 == 0;
  const int step = random() % 2 == 0 ? 1 : -1;
  const char* key = wide ? "width" : "height";
  const int size = Size(doc, key) + step;
  if (size < 1 || size > 12)
    return;
  doc[key] = size;
  for (const char* name : kLayers) {
    const auto it = doc.find(name);
    if (it == doc.end() || !it->is_array() || it->empty() || !it->back().is_string())
      continue;
    if (!wide) {
      if (step > 0)
        it->push_back(it->back());
      else
        it->erase(it->size() - 1);
      continue;
    }
    for (Json& row : *it)
      if (row.is_string()) {
        auto text = row.get<std::string>();
        if (step > 0)
          text += text.empty() ? '0' : text.back();
        else if (!text.empty())
          text.pop_back();
        row = text;
      }
  }
}

void MutateLevel(Json& doc, Random& random) {
  switch (random() % 7) {
  case 0:
    doc[Pick(kScalars, random)] = Pick(kValues, random);
    break;
  case 1: {
    const char* targets[] = {"Score", "Timer", "Jelly", "Collect", "Drop", "Moves"};
    // One target, or a list of two (maybe the same twice, maybe the clock second).
    if (random() % 3 == 0)
      doc["target"] = Json::array({Pick(targets, random), Pick(targets, random)});
    else
      doc["target"] = Pick(targets, random);
    break;
  }
  case 2: {
    const char* entries[] = {"red", "green", "orange", "crossBomb", "blocker", "pink"};
    // A byte mutation may have made it something else than an object.
    if (!doc["collect"].is_object())
      doc["collect"] = Json::object();
    doc["collect"][Pick(entries, random)] = Pick(kValues, random);
    break;
  }
  case 3:
    doc.erase(random() % 2 == 0 ? Pick(kScalars, random) : Pick(kLayers, random));
    break;
  case 4:
    Resize(doc, random);
    break;
  default:
    ChangeCell(doc, random);
  }
}

[[noreturn]] void Found(const char* what, const std::string& text) {
  std::fprintf(stderr, "level loader fuzz: %s\n--- saved text ---\n%s\n", what, text.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  LevelProfile level;
  try {
    level = chipfall::content::ParseLevel(input, "fuzz.json");
  } catch (const chipfall::content::LevelFileError&) {
    return 0; // refused with a message: what the loader is for
  }
  // From here every failure is a finding: an accepted level must save and load again.
  std::string saved;
  try {
    saved = chipfall::content::LevelToText(level);
  } catch (const chipfall::content::LevelFileError& e) {
    Found(e.what(), "");
  }
  LevelProfile again;
  try {
    again = chipfall::content::ParseLevel(saved, "saved.json");
  } catch (const chipfall::content::LevelFileError& e) {
    Found(e.what(), saved);
  }
  if (!SameLevel(level, again))
    Found("the saved level loads as another level", saved);
  if (chipfall::content::LevelToText(again) != saved)
    Found("the saved level saves to other text", saved);
  return 0;
}

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  Random random(seed);
  if (random() % 2 == 0)
    return LLVMFuzzerMutate(data, size, maxSize);
  Json doc = Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return LLVMFuzzerMutate(data, size, maxSize);
  MutateLevel(doc, random);
  // A changed cell may have cut a multi-byte letter of a row in two; such bytes are
  // replaced rather than refused.
  const std::string text = doc.dump(random() % 2 == 0 ? -1 : 2, ' ', false, Json::error_handler_t::replace);
  if (text.size() > maxSize)
    return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}
