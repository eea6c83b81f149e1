#include "content/level_file.hpp"

#include "engine/core/data_files.hpp"
#include "engine/core/printable_text.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/level/board_layers.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace chipfall::content {

namespace {

using nlohmann::json;

constexpr const char* kScalarKeys[] = {"levelID",        "width",    "height",         "chipCount",
                                       "moveCount",      "target",   "firstStarScore", "secondStarScore",
                                       "thirdStarScore", "duraction"};

// The file name and the field may come from outside (a key is the author's text), so
// both are quoted printably; what is our own text with anything quoted already made so.
[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& what) {
  using engine::PrintableText;
  throw LevelFileError(PrintableText(source) + ": " + (field.empty() ? "" : PrintableText(field) + ": ") +
                       what);
}

std::string Cell(const char* layer, int row, int column) {
  return std::string(layer) + " row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

std::string Printable(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7f)
    return std::string("'") + c + "'";
  return engine::PrintableText(std::string(1, c));
}

// Reads a whole number in [lo, hi]; `field` names it in a message.
int ReadWhole(const json& value, const std::string& source, const std::string& field, int lo, int hi) {
  // A whole number past 64 bits is read as a double; it is out of range, not a fraction.
  if (value.is_number_float() && std::abs(value.get<double>()) >= 0x1p63)
    Fail(source, field,
         "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + value.dump());
  if (!value.is_number_integer())
    Fail(source, field,
         std::string("must be a whole number, not ") +
             (value.is_number() ? "a fraction" : value.type_name()));
  // Non-negative numbers come in as unsigned, negative ones as signed.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) &&
                                 (lo <= 0 || value.get<std::uint64_t>() >= static_cast<std::uint64_t>(lo))
                           : value.get<int64_t>() >= lo && value.get<int64_t>() <= hi;
  if (!inRange)
    Fail(source, field,
         "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + value.dump());
  return static_cast<int>(value.get<int64_t>());
}

// Reads an optional whole number in [lo, hi]; fallback when the key is absent.
int ReadInt(const json& doc, const std::string& source, const char* key, int lo, int hi,
            std::optional<int> fallback) {
  const auto it = doc.find(key);
  if (it == doc.end()) {
    if (!fallback)
      Fail(source, key, "is required");
    return *fallback;
  }
  return ReadWhole(*it, source, key, lo, hi);
}

// The rows of one layer, checked for count and length; empty when the layer is absent.
std::vector<std::string> ReadLayer(const json& doc, const std::string& source, const char* key, int width,
                                   int height) {
  const auto it = doc.find(key);
  if (it == doc.end())
    return {};
  const std::string shape = std::to_string(height) + " strings of " + std::to_string(width) + " characters";
  if (!it->is_array())
    Fail(source, key, "must be an array of " + shape + ", not " + it->type_name());
  if (static_cast<int>(it->size()) != height)
    Fail(source, key,
         "has " + std::to_string(it->size()) + " rows, expected " + std::to_string(height) + " (the height)");
  std::vector<std::string> rows;
  for (int r = 0; r < height; r++) {
    const json& row = (*it)[static_cast<size_t>(r)];
    const std::string field = std::string(key) + " row " + std::to_string(r + 1);
    if (!row.is_string())
      Fail(source, field, std::string("must be a string, not ") + row.type_name());
    const auto& text = row.get_ref<const std::string&>();
    // Checked before the length, which counts bytes.
    for (size_t i = 0; i < text.size(); i++)
      if (static_cast<unsigned char>(text[i]) >= 0x80)
        Fail(source, Cell(key, r, static_cast<int>(i)), "only ASCII characters are allowed in a layer");
    if (static_cast<int>(text.size()) != width)
      Fail(source, field,
           "has " + std::to_string(text.size()) + " characters, expected " + std::to_string(width) +
               " (the width)");
    rows.push_back(text);
  }
  return rows;
}

// Reads every cell of one layer. Cells outside width x height keep the constructor's
// values; they are never read.
template <class T>
void ReadCells(const json& doc, const std::string& source, const BoardLayer<T>& layer, LevelProfile& p) {
  const auto rows = ReadLayer(doc, source, layer.name, p.width, p.height);
  for (int y = 0; y < static_cast<int>(rows.size()); y++)
    for (int x = 0; x < p.width; x++) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      const std::optional<int> code = layer.chars.read(c);
      if (!code)
        Fail(source, Cell(layer.name, y, x),
             Printable(c) + " is not allowed here (use " + layer.chars.allowed + ")");
      const T value = static_cast<T>(*code);
      // Only the wall layers have an edge.
      if (value != T{} && layer.OnEdge(x, y, p.width, p.height))
        Fail(source, Cell(layer.name, y, x), "a wall here faces no cell (it is on the edge of the board)");
      layer.At(p, x, y) = value;
    }
}

bool IsLayerKey(const std::string& key) {
  bool found = false;
  ForEachLayer([&](const auto& layer) { found = found || key == layer.name; });
  return found;
}

// The library's message without its "[json.exception.kind.N] " tag, printable: it may
// quote the bytes last read.
std::string LibraryMessage(const json::exception& e) {
  std::string what = e.what();
  const auto bracket = what.find("] ");
  if (bracket != std::string::npos)
    what = what.substr(bracket + 2);
  // The library quotes the input it stopped at, which may be thousands of digits.
  return engine::ShortPrintableText(what, 160);
}

// Parses with a check for keys given twice, which plain parsing would silently merge.
// Every failure of the library is a LevelFileError: a number too large for a double is
// well-formed JSON that the library still refuses (out_of_range), and a bad level file
// must never end the program.
json ParseJson(std::string_view text, const std::string& source) {
  std::vector<std::set<std::string>> keys;
  std::optional<std::string> duplicate;
  std::string topKey; // the level field being read, for a number the library refuses
  json::parser_callback_t callback = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start)
      keys.emplace_back();
    else if (event == json::parse_event_t::object_end && !keys.empty())
      keys.pop_back();
    else if (event == json::parse_event_t::key && !keys.empty()) {
      const auto key = parsed.get<std::string>();
      if (keys.size() == 1)
        topKey = key;
      if (!keys.back().insert(key).second && !duplicate)
        duplicate = key;
    }
    return true;
  };
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), callback);
  } catch (const json::parse_error& e) {
    Fail(source, "", "not valid JSON (" + LibraryMessage(e) + ")");
  } catch (const json::exception& e) {
    Fail(source, topKey, "cannot be read (" + LibraryMessage(e) + ")");
  }
  if (duplicate)
    Fail(source, *duplicate, "is given twice");
  return doc;
}

// A random cell whose present neighbours already take every colour group can never be
// drawn. That is certain with one colour and two neighbouring random cells, or when
// authored groups around a random cell cover all the groups. Other dead ends depend
// on the draw order and are left to the game's fallback.
void CheckColourDraw(const LevelProfile& p, const std::string& source) {
  auto chipCell = [&](int x, int y) { return p.GetSlot(x, y) && p.GetBlock(x, y) <= 0; };
  for (int y = 0; y < p.height; y++)
    for (int x = 0; x < p.width; x++) {
      if (!chipCell(x, y) || p.GetChip(x, y) != 0)
        continue;
      std::set<int> taken;
      bool randomNeighbour = false;
      const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      for (const auto& s : steps) {
        const int nx = x + s[0];
        const int ny = y + s[1];
        if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height || !chipCell(nx, ny))
          continue;
        const int code = p.GetChip(nx, ny);
        if (code == 0)
          randomNeighbour = true;
        else if (code >= 1)
          taken.insert(code);
      }
      if (p.chipCount == 1 && randomNeighbour)
        Fail(source, Cell("chip", y, x),
             "with chipCount 1 two neighbouring random chips ('0') always get the same colour; make one of "
             "them a "
             "colour group, an empty cell or a blocker");
      bool allTaken = true;
      for (int g = 1; g <= p.chipCount; g++)
        allTaken = allTaken && taken.count(g) > 0;
      if (allTaken)
        Fail(source, Cell("chip", y, x),
             "this random chip ('0') can never get a colour: its neighbours' colour groups take all " +
                 std::to_string(p.chipCount) + " colours");
    }
}

// With one or two colours the chips that refill a board line up by themselves so often
// that a chain of matches hardly ever ends, and the player waits minutes for the next
// swap. Only the top row's cells refill, so a board without one may use any count.
void CheckRefillColours(const LevelProfile& p, const std::string& source) {
  if (p.chipCount > 2)
    return;
  for (int x = 0; x < p.width; x++)
    if (p.GetSlot(x, 0))
      Fail(source, "chipCount",
           "must be at least 3 on a board that refills (one with a cell in its top row): with " +
               std::to_string(p.chipCount) +
               " the new chips line up by themselves so often that a chain of matches hardly ever ends");
}

// One goal key that holds a whole number for each entry it names: {"red": 20}.
void ReadGoalTable(const json& doc, const std::string& source, const GoalTable& table, LevelProfile& p) {
  const auto it = doc.find(table.name);
  if (it == doc.end())
    return;
  if (!it->is_object())
    Fail(source, table.name, std::string("must be an object of whole numbers, not ") + it->type_name());
  std::map<std::string, int32_t>& values = p.goalTables[table.name];
  for (const auto& [entry, value] : it->items()) {
    if (std::find(table.entries.begin(), table.entries.end(), entry) == table.entries.end()) {
      std::string allowed;
      for (const std::string& name : table.entries)
        allowed += (allowed.empty() ? "\"" : ", \"") + name + "\"";
      Fail(source, table.name,
           "\"" + engine::PrintableText(entry) + "\" is not one of its entries (use " + allowed + ")");
    }
    values[entry] =
        ReadWhole(value, source, std::string(table.name) + "." + entry, table.lowest, table.highest);
  }
}

// "Jelly" and "Collect": the names of a level's goals, as a message quotes them.
std::string QuotedNames(const std::vector<const Goal*>& goals) {
  std::string out;
  for (size_t i = 0; i < goals.size(); ++i) {
    if (i > 0)
      out += i + 1 == goals.size() ? " and " : ", ";
    out += std::string("\"") + goals[i]->Name() + "\"";
  }
  return out;
}

// The keys the level's goals add; a key of another goal has no meaning here.
void ReadGoalKeys(const json& doc, const std::string& source, const std::vector<const Goal*>& goals,
                  LevelProfile& p) {
  for (const Goal* goal : goals) {
    for (const GoalKey& key : goal->Keys())
      p.goalValues[key.name] = ReadInt(doc, source, key.name, key.lowest, key.highest, key.fallback);
    for (const GoalTable& table : goal->Tables())
      ReadGoalTable(doc, source, table, p);
  }
  for (const auto& [key, value] : doc.items())
    if (const Goal* owner = GoalRegistry::OwnerOfKey(key);
        owner && std::find(goals.begin(), goals.end(), owner) == goals.end())
      Fail(source, key,
           std::string("is a key of a \"") + owner->Name() + "\" level, not of a " + QuotedNames(goals) +
               " one");
}

// The goal a name gives, or the one error that lists the goals there are.
const Goal& NamedGoal(const json& name, const std::string& source, const std::string& field) {
  if (!name.is_string())
    Fail(source, field, "must be " + GoalRegistry::NameList() + ", not " + name.type_name());
  const auto& text = name.get_ref<const std::string&>();
  const Goal* goal = GoalRegistry::Find(text);
  if (!goal)
    Fail(source, field,
         "must be " + GoalRegistry::NameList() + ", not \"" + engine::PrintableText(text) + "\"");
  return *goal;
}

// The level's targets: one goal's name, or a list of names that share one budget, the
// first target's (so a goal that runs on time comes first, and only there).
std::vector<const Goal*> ReadTargets(const json& target, const std::string& source) {
  if (!target.is_array())
    return {&NamedGoal(target, source, "target")};
  if (target.empty())
    Fail(source, "target", "must name at least one goal");
  std::vector<const Goal*> goals;
  for (size_t i = 0; i < target.size(); ++i) {
    const Goal& goal = NamedGoal(target[i], source, "target " + std::to_string(i + 1));
    if (std::find(goals.begin(), goals.end(), &goal) != goals.end())
      Fail(source, "target", std::string("names \"") + goal.Name() + "\" twice");
    if (!goals.empty() && goal.Budget() == BudgetKind::Time && goals.front()->Budget() != BudgetKind::Time)
      Fail(source, "target",
           std::string("\"") + goal.Name() +
               "\" runs on time, so it must be the first target (the targets share the first one's budget)");
    goals.push_back(&goal);
  }
  return goals;
}

// A layer of one goal (BoardLayer::goal) has no meaning on a level without it among its targets.
void CheckGoalLayers(const json& doc, const std::string& source, const std::vector<const Goal*>& goals) {
  ForEachLayer([&](const auto& layer) {
    if (!layer.goal || !doc.contains(layer.name))
      return;
    const auto named = [&](const Goal* goal) { return layer.goal == std::string_view(goal->Name()); };
    if (std::none_of(goals.begin(), goals.end(), named))
      Fail(source, layer.name,
           std::string("is a key of a \"") + layer.goal + "\" level, not of a " + QuotedNames(goals) +
               " one");
  });
}

LevelProfile FromJson(const json& doc, const std::string& source) {
  if (!doc.is_object())
    Fail(source, "", std::string("must hold a JSON object, not ") + doc.type_name());
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    const bool known =
        std::find(std::begin(kScalarKeys), std::end(kScalarKeys), key) != std::end(kScalarKeys) ||
        IsLayerKey(key) || GoalRegistry::OwnerOfKey(key);
    if (key == "level")
      Fail(source, key,
           "is not stored in a level file (the level number is the file's place in the level list)");
    if (!known)
      Fail(source, key, "is not a level field");
  }

  const LevelProfile defaults;
  LevelProfile p;
  p.levelID = ReadInt(doc, source, "levelID", 0, std::numeric_limits<int32_t>::max(), defaults.levelID);
  p.width = ReadInt(doc, source, "width", 1, LevelProfile::maxSize, std::nullopt);
  p.height = ReadInt(doc, source, "height", 1, LevelProfile::maxSize, std::nullopt);
  p.chipCount = ReadInt(doc, source, "chipCount", 1, 6, std::nullopt);
  p.moveCount = ReadInt(doc, source, "moveCount", 0, LevelLimits::maxMoves, defaults.moveCount);
  p.firstStarScore =
      ReadInt(doc, source, "firstStarScore", 1, LevelLimits::maxScore, defaults.firstStarScore);
  p.secondStarScore =
      ReadInt(doc, source, "secondStarScore", 1, LevelLimits::maxScore, defaults.secondStarScore);
  p.thirdStarScore =
      ReadInt(doc, source, "thirdStarScore", 1, LevelLimits::maxScore, defaults.thirdStarScore);
  p.duraction = ReadInt(doc, source, "duraction", 0, LevelLimits::maxDuraction, defaults.duraction);

  std::vector<const Goal*> goals = {&GoalRegistry::Of(p.target)};
  if (const auto it = doc.find("target"); it != doc.end())
    goals = ReadTargets(*it, source);
  p.target = goals.front()->Target();
  // A goal beyond the profile's three, or several, the level names itself.
  if (goals.size() > 1 || &GoalRegistry::Of(p.target) != goals.front())
    for (const Goal* goal : goals)
      p.targets.emplace_back(goal->Name());
  const auto fail = [&source](const std::string& key, const std::string& what) { Fail(source, key, what); };
  ReadGoalKeys(doc, source, goals, p);
  CheckGoalLayers(doc, source, goals);

  if (p.secondStarScore <= p.firstStarScore)
    Fail(source, "secondStarScore",
         "must be above firstStarScore (" + std::to_string(p.secondStarScore) +
             " <= " + std::to_string(p.firstStarScore) + ")");
  if (p.thirdStarScore <= p.secondStarScore)
    Fail(source, "thirdStarScore",
         "must be above secondStarScore (" + std::to_string(p.thirdStarScore) +
             " <= " + std::to_string(p.secondStarScore) + ")");
  for (const Goal* goal : goals)
    goal->Check(p, fail);

  ForEachLayer([&](const auto& layer) { ReadCells(doc, source, layer, p); });

  // Cross-layer checks: things that would be silently dropped or are unplayable.
  bool anyCell = false;
  for (int y = 0; y < p.height; y++)
    for (int x = 0; x < p.width; x++) {
      if (!p.GetSlot(x, y)) {
        if (p.GetJelly(x, y) > 0)
          Fail(source, Cell("jelly", y, x), "jelly on a position without a cell (slot '.')");
        if (p.GetBlock(x, y) > 0)
          Fail(source, Cell("block", y, x), "a blocker on a position without a cell (slot '.')");
        if (p.GetPowerup(x, y) > 0)
          Fail(source, Cell("powerup", y, x), "a power-up on a position without a cell (slot '.')");
        continue;
      }
      anyCell = true;
      if (p.GetPowerup(x, y) > 0 && p.GetBlock(x, y) > 0)
        Fail(source, Cell("powerup", y, x),
             "a power-up on a blocker cell (a blocker cell starts without a chip)");
    }
  if (!anyCell)
    Fail(source, "slot", "the board has no cells");
  for (const Goal* goal : goals)
    goal->CheckBoard(p, fail);
  CheckColourDraw(p, source);
  CheckRefillColours(p, source);
  return p;
}

// The character of the profile's cell (x, y) of one layer; a cell on the layer's edge
// faces no cell and is left out.
template <class T> char CellChar(const LevelProfile& p, const BoardLayer<T>& layer, int x, int y) {
  const int code = layer.OnEdge(x, y, p.width, p.height) ? 0 : static_cast<int>(layer.At(p, x, y));
  const std::optional<char> c = layer.chars.write(code);
  if (!c)
    throw LevelFileError(Cell(layer.name, y, x) + ": " + layer.chars.valueName + " " + std::to_string(code) +
                         " has no character (" + layer.chars.written + ")");
  return *c;
}

// The bytes of a level file or of the level index, through the installed data reader;
// each way it can fail is one message naming the file.
std::string ReadDataFile(const std::filesystem::path& path, const std::string& source, const char* kind,
                         const std::string& missing = "no such file") {
  using Outcome = engine::DataFileRead::Outcome;
  engine::DataFileRead file = engine::DataFiles().Read(path, LevelLimits::maxFileBytes);
  switch (file.outcome) {
  case Outcome::Read:
    break;
  case Outcome::Missing:
    Fail(source, "", missing);
  case Outcome::NotAFile:
    Fail(source, "", "not a regular file");
  case Outcome::TooLarge:
    Fail(source, "",
         std::string("too large for ") + kind + " (" + std::to_string(file.size) + " bytes, at most " +
             std::to_string(LevelLimits::maxFileBytes) + ")");
  case Outcome::Unreadable:
    Fail(source, "", "cannot be read" + (file.reason.empty() ? "" : " (" + file.reason + ")"));
  }
  return std::move(file.bytes);
}

// The level files named by folder/index.txt, one a line: the level list of a folder
// that cannot be listed (an Android app's assets). Each must be a NAME.json of that
// folder, named once; an index that names a file the folder lacks is out of date.
std::vector<std::string> ReadLevelIndex(const std::filesystem::path& folder) {
  const std::filesystem::path indexPath = folder / "index.txt";
  const std::string source = indexPath.string();
  const engine::DataReader& reader = engine::DataFiles();
  std::istringstream lines(
      ReadDataFile(indexPath, source, "a level index",
                   "no such file; the level files of " + engine::PrintableText(folder.string()) +
                       " cannot be listed here, so this index must name them, one a line"));
  std::vector<std::string> names;
  std::set<std::string> seen;
  std::string name;
  for (int number = 1; std::getline(lines, name); ++number) {
    if (!name.empty() && name.back() == '\r')
      name.pop_back();
    if (name.empty())
      continue;
    const std::string line = "line " + std::to_string(number);
    const std::filesystem::path file(name);
    if (file.has_parent_path() || file.filename() != file || file.extension() != ".json")
      Fail(source, line, "\"" + engine::PrintableText(name) + "\" is not a level file name (NAME.json)");
    if (!seen.insert(name).second)
      Fail(source, line, engine::PrintableText(name) + " is named twice");
    if (!reader.Has(folder / file))
      Fail(source, line,
           engine::PrintableText(name) + " is not in " + engine::PrintableText(folder.string()) +
               " (the index is out of date)");
    names.push_back(name);
  }
  return names;
}

} // namespace

LevelProfile ParseLevel(std::string_view text, const std::string& source) {
  return FromJson(ParseJson(text, source), source);
}

LevelProfile LoadLevelFile(const std::filesystem::path& path) {
  const std::string source = path.string();
  return ParseLevel(ReadDataFile(path, source, "a level file"), source);
}

std::string LevelToText(const LevelProfile& p) {
  if (p.width < 1 || p.width > LevelProfile::maxSize || p.height < 1 || p.height > LevelProfile::maxSize)
    throw LevelFileError("width and height must be from 1 to 12, not " + std::to_string(p.width) + " x " +
                         std::to_string(p.height));
  nlohmann::ordered_json doc;
  if (p.levelID != 0)
    doc["levelID"] = p.levelID;
  doc["width"] = p.width;
  doc["height"] = p.height;
  doc["chipCount"] = p.chipCount;
  doc["moveCount"] = p.moveCount;
  if (p.targets.size() > 1)
    doc["target"] = p.targets;
  else
    doc["target"] = p.targets.empty() ? GoalRegistry::NameOf(p.target) : p.targets.front();
  doc["firstStarScore"] = p.firstStarScore;
  doc["secondStarScore"] = p.secondStarScore;
  doc["thirdStarScore"] = p.thirdStarScore;
  doc["duraction"] = p.duraction;
  for (const auto& [key, value] : p.goalValues)
    doc[key] = value;
  for (const auto& [key, entries] : p.goalTables)
    for (const auto& [entry, value] : entries)
      doc[key][entry] = value;

  ForEachLayer([&](const auto& layer) {
    auto rows = nlohmann::ordered_json::array();
    bool marked = false;
    for (int y = 0; y < p.height; y++) {
      std::string row;
      for (int x = 0; x < p.width; x++) {
        row += CellChar(p, layer, x, y);
        marked = marked || layer.At(p, x, y) != layer.initial;
      }
      rows.push_back(row);
    }
    if (marked || !layer.goal)
      doc[layer.name] = rows;
  });
  return doc.dump(2) + "\n";
}

void SaveLevelFile(const LevelProfile& profile, const std::filesystem::path& path) {
  const std::string source = path.string();
  std::string text;
  try {
    text = LevelToText(profile);
    ParseLevel(text, source);
  } catch (const LevelFileError& e) {
    throw LevelFileError(source + ": not saved: " + e.what());
  }
  auto temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      Fail(source, "", "cannot be written");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Fail(source, "", "cannot be written (" + ec.message() + ")");
  }
}

std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder) {
  if (folder.empty())
    return {};
  std::vector<std::string> names;
  if (std::optional<std::vector<std::string>> listed = engine::DataFiles().List(folder)) {
    for (std::string& name : *listed)
      if (std::filesystem::path(name).extension() == ".json")
        names.push_back(std::move(name));
  } else {
    names = ReadLevelIndex(folder);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::filesystem::path> files;
  for (const std::string& name : names)
    files.push_back(folder / name);
  return files;
}

} // namespace chipfall::content
