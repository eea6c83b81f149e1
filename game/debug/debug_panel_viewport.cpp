/*
 * Draws the panel's entries as an overlay on its own canvas, with buttons to lock, filter and
 * clear them. OnCreate builds the fixed widgets and sets the lock state. While the overlay is
 * shown, updates compare the panel's entries and categories with the rows and buttons made so far,
 * create or destroy the difference and mark the list as changed. A marked change starts
 * OrderFields, which calls Layout one frame later; ordering_ keeps a second such routine from
 * starting meanwhile. Lock does not wait and lays out at once.
 */
#include "game/debug/debug_panel_viewport.hpp"

#include "engine/runtime.hpp"
#include "game/debug/debug_panel.hpp"

#include <algorithm>

namespace chipfall {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Sizes in canvas units (960 to the screen's height).
constexpr float kPanelWidth = 360.0f;
constexpr float kPad = 8.0f;
constexpr float kGap = 6.0f;
// 360 - 2 * 8 = 344 units are left between the side margins.
constexpr float kInner = kPanelWidth - 2.0f * kPad;
constexpr float kControlHeight = 44.0f;
// Divides the row into button widths, so it must equal the number of control() calls in Build.
constexpr int kControlCount = 5;
constexpr float kCategoryHeight = 28.0f;
constexpr int kCategoriesPerRow = 4;
constexpr int kOverEverything = 1000; // the canvas draws after the game's own

const Color kButtonColor{1.0f, 1.0f, 1.0f, 0.5f};
const Color kLabelColor{0.04f, 0.04f, 0.12f, 1.0f};
const Color kHiddenCategory{0.35f, 0.35f, 0.4f, 0.6f};

// A node hung from its parent's upper-left corner, for rows laid out top down.
engine::RectTransform* TopLeft(SceneObject* o, Vec2 position, Vec2 size) {
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->Place({0.0f, 1.0f}, position, size);
  // With anchor and pivot both in the upper-left corner, a position is the offset between the two
  // corners, and moving down takes a negative y.
  rect->pivot = {0.0f, 1.0f};
  return rect;
}

engine::Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& label,
                           Vec2 position, Vec2 size) {
  SceneObject* o = parent->GetScene().CreateObject(name, parent);
  TopLeft(o, position, size);
  o->AddComponent<engine::Image>()->color = kButtonColor;
  auto* button = o->AddComponent<engine::Button>();
  SceneObject* textObject = parent->GetScene().CreateObject("Text", o);
  auto* rect = textObject->AddComponent<engine::RectTransform>();
  // The label stretches over the whole button, so it follows when Layout gives a category button
  // its width.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->SetOffsets({}, {});
  auto* text = textObject->AddComponent<engine::Text>();
  text->text = label;
  text->fontSize = 13.0f;
  text->bold = true;
  text->color = kLabelColor;
  return button;
}

} // namespace

void DebugPanelViewport::OnCreate() {
  // Comes first because Lock and PaintIgnoreButton act on the widgets made here; without them they
  // would change nothing.
  Build();
  Lock(DebugPanel::main()->hideOnAwake);
  PaintIgnoreButton();
}

void DebugPanelViewport::PaintIgnoreButton() {
  if (auto* img = ignoreButtonImg.Get())
    img->color = DebugPanel::main()->ignoreDefLog ? systemColor : kButtonColor;
}

void DebugPanelViewport::Build() {
  engine::Scene& scene = Object().GetScene();
  SceneObject* canvas = scene.CreateObject("ViewportDebugPanel", &Object());
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kOverEverything;
  rootGroup = canvas->AddComponent<engine::CanvasGroup>();
  canvas_ = canvas;

  SceneObject* panel = scene.CreateObject("Panel", canvas);
  // The height of 100 is provisional; Layout replaces it with one that fits the content.
  panelRect_ = TopLeft(panel, {kPad, -kPad}, {kPanelWidth, 100.0f});
  panel->AddComponent<engine::Image>()->color = DebugPanel::main()->bgColor;
  panelGroup = panel->AddComponent<engine::CanvasGroup>();

  SceneObject* controls = scene.CreateObject("Controls", panel);
  TopLeft(controls, {kPad, -kPad}, {kInner, kControlHeight});
  // (344 - 4 * 6) / 5 = 64 units for each button.
  const float width = (kInner - (kControlCount - 1) * kGap) / kControlCount;
  int column = 0;
  // Captures column by reference and advances it, so the order of calls is the order from left to
  // right: the third button starts at 2 * (64 + 6) = 140.
  auto control = [&](const char* name, const char* label, auto action) {
    engine::Button* b =
        MakeButton(controls, name, label, {column++ * (width + kGap), 0.0f}, {width, kControlHeight});
    b->AddListener(action);
    return b;
  };
  // The listeners hold a reference they check on each press, not a bare this, so a press after the
  // viewport is gone finds nothing to act on.
  const engine::Ref<DebugPanelViewport> self(this);
  lockButton = control("Lock", "LOCK", [self] {
    if (DebugPanelViewport* v = self.Get())
      v->Lock(!v->uiLock);
  });
  // The lock stays in reach while the rest of the panel lets presses through.
  auto* lockGroup = lockButton->Object().AddComponent<engine::CanvasGroup>();
  lockGroup->ignoreParentGroups = true;
  clearButton = control("Clear", "CLEAR", [] { DebugPanel::Clear(); });
  ignoreButton = control("IgnoreDefLog", "IGNORE\nDEFLOG", [self] {
    DebugPanel::IngorDefLog(!DebugPanel::main()->ignoreDefLog);
    if (DebugPanelViewport* v = self.Get())
      v->PaintIgnoreButton();
  });
  ignoreButtonImg = ignoreButton->Object().GetComponent<engine::Image>();
  showAllButton = control("ShowAll", "SHOW\nALL", [] { DebugPanel::TurnAll(true); });
  hideAllButton = control("HideAll", "HIDE\nALL", [] { DebugPanel::TurnAll(false); });

  // Both areas start with no height and no vertical place; Layout sets these from the number of
  // buttons and rows.
  categoriesRect = TopLeft(scene.CreateObject("Categories", panel), {kPad, 0.0f}, {kInner, 0.0f});
  fieldsRect = TopLeft(scene.CreateObject("Fields", panel), {kPad, 0.0f}, {kInner, 0.0f});
}

void DebugPanelViewport::Lock(bool l) {
  uiLock = l;
  // A locked overlay keeps just the lock button and the list of values.
  for (const auto* ref : {&clearButton, &ignoreButton, &showAllButton, &hideAllButton})
    if (engine::Button* b = ref->Get())
      b->Object().SetActive(!l);
  if (engine::RectTransform* r = categoriesRect.Get())
    r->Object().SetActive(!l);
  const float alpha = l ? DebugPanel::main()->lockAlphaMultiplier : 1.0f;
  if (engine::CanvasGroup* g = panelGroup.Get())
    g->blocksRaycasts = !l;
  if (engine::CanvasGroup* g = rootGroup.Get())
    g->alpha = alpha;
  // The lock button ignores the groups above it, so it takes their opacity itself.
  if (engine::Button* b = lockButton.Get())
    if (auto* g = b->Object().GetComponent<engine::CanvasGroup>())
      g->alpha = alpha;
  // The category rows take up space only while unlocked, so the list below them has to move now.
  Layout();
}

void DebugPanelViewport::Show(bool shown) {
  if (SceneObject* canvas = canvas_.Get()) {
    canvas->SetActive(shown);
    // Updates skip their work while hidden, so the rows may be out of date when the overlay
    // returns.
    fieldsListChanged = true;
  }
}

bool DebugPanelViewport::Shown() const {
  const SceneObject* canvas = canvas_.Get();
  return canvas && canvas->ActiveSelf();
}

Color DebugPanelViewport::CategoryColor(const std::string& category) const {
  if (category == "System")
    return systemColor;
  if (category == "Warning")
    return warningColor;
  if (category == "Error")
    return errorColor;
  const DebugPanel* panel = DebugPanel::mMain.Get();
  return panel ? panel->defaultColor : Color{};
}

void DebugPanelViewport::OnUpdate() {
  const engine::Input& input = World().input;
  if (input.GetKeyDown(engine::GameKey::DebugOverlay))
    Show(!Shown());
  const DebugPanel* panel = DebugPanel::mMain.Get();
  if (!panel || !Shown())
    return;
  FollowEntries();
  // While locked the category buttons are hidden and may fall behind; the first unlocked update
  // catches up.
  if (!uiLock)
    FollowCategories();
  // Catches what the two steps above don't mark, such as a category switched on or off, which
  // changes the visible names but no row or button. Testing ordering_ first saves the sort while a
  // layout is already due.
  if (!ordering_ && panel->OrderedKeys(false) != keys)
    fieldsListChanged = true;
  if (fieldsListChanged && !ordering_) {
    // Cleared before the routine starts, so a change that arrives during its wait sets the flag
    // again and gets a layout of its own afterwards.
    fieldsListChanged = false;
    ordering_ = true;
    StartRoutine(OrderFields());
  }
}

void DebugPanelViewport::FollowEntries() {
  // Not checked here: OnUpdate calls this only after it has found the panel.
  const DebugPanel* panel = DebugPanel::mMain.Get();
  engine::RectTransform* area = fieldsRect.Get();
  if (!area)
    return;
  engine::Scene& scene = Object().GetScene();
  for (auto it = fields.begin(); it != fields.end();) {
    if (panel->parameters.contains(it->first)) {
      ++it;
      continue;
    }
    if (DebugPanelField* field = it->second.Get())
      scene.Destroy(&field->Object());
    // erase returns the next element, so the loop advances without touching the removed one.
    it = fields.erase(it);
    fieldsListChanged = true;
  }
  for (const auto& [name, entry] : panel->parameters) {
    engine::Ref<DebugPanelField>& ref = fields[name];
    if (!ref) {
      // Shown once the ordering has given it its row.
      SceneObject* o = scene.CreateObject(name, &area->Object());
      o->SetActive(false);
      TopLeft(o, {}, {kInner, DebugPanelField::kRowHeight});
      DebugPanelField* field = o->AddComponent<DebugPanelField>();
      field->name = name;
      ref = field;
      fieldsListChanged = true;
    }
    // Set on each pass, not just at creation, because an entry can be published again under
    // another category.
    ref->color = CategoryColor(entry.category);
  }
}

void DebugPanelViewport::FollowCategories() {
  const DebugPanel* panel = DebugPanel::mMain.Get();
  engine::RectTransform* area = categoriesRect.Get();
  if (!area)
    return;
  engine::Scene& scene = Object().GetScene();
  for (auto it = categories.begin(); it != categories.end();) {
    if (panel->categories.contains(it->first)) {
      ++it;
      continue;
    }
    if (engine::Button* b = it->second.Get())
      scene.Destroy(&b->Object());
    it = categories.erase(it);
    fieldsListChanged = true;
  }
  for (const auto& [category, shown] : panel->categories) {
    engine::Ref<engine::Button>& ref = categories[category];
    if (!ref) {
      // Entries published without a category fall under the empty name, which would leave a blank
      // button.
      const std::string label = category.empty() ? "-" : category;
      // Position and width stay zero until Layout places the button in its row.
      ref = MakeButton(&area->Object(), "Category " + label, label, {}, {0.0f, kCategoryHeight});
      // Looks the category up by name at each press, with find and not [], so pressing a button
      // whose category has just been removed does not bring it back.
      ref->AddListener([name = category] {
        auto& all = DebugPanel::main()->categories;
        if (auto it = all.find(name); it != all.end())
          it->second = !it->second;
      });
      fieldsListChanged = true;
    }
    StyleCategoryButton(category, shown);
  }
}

void DebugPanelViewport::StyleCategoryButton(const std::string& category, bool shown) {
  engine::Button* b = categories[category].Get();
  if (!b)
    return;
  if (auto* img = b->Object().GetComponent<engine::Image>()) {
    img->color = shown ? CategoryColor(category) : kHiddenCategory;
    // A shown category takes its colour's red, green and blue but a fixed opacity; a hidden one is
    // grey with its own.
    img->color.a = shown ? 0.85f : kHiddenCategory.a;
  }
}

engine::Routine DebugPanelViewport::OrderFields() {
  // Waiting a frame gathers the changes made in the meantime into one layout.
  co_await engine::NextFrame{};
  ordering_ = false;
  Layout();
}

void DebugPanelViewport::Layout() {
  const DebugPanel* panel = DebugPanel::mMain.Get();
  engine::RectTransform* panelRect = panelRect_.Get();
  engine::RectTransform* categoryArea = categoriesRect.Get();
  engine::RectTransform* fieldArea = fieldsRect.Get();
  if (!panel || !panelRect || !categoryArea || !fieldArea)
    return;
  // Distance down from the panel's top, negated when used as a position. It starts below the
  // controls, at 8 + 44 + 6 = 58.
  float y = kPad + kControlHeight + kGap;

  if (!uiLock) {
    // Category buttons in rows, in the order their entries are shown.
    std::vector<std::string> order;
    for (const auto& [category, button] : categories)
      order.push_back(category);
    std::stable_sort(order.begin(), order.end(), DebugPanel::CategoryBefore);
    const float width = (kInner - (kCategoriesPerRow - 1) * kGap) / kCategoriesPerRow;
    int i = 0;
    for (const std::string& category : order)
      if (engine::Button* b = categories[category].Get()) {
        auto* rect = b->Object().GetComponent<engine::RectTransform>();
        // The remainder gives the column and the quotient the row: button 5 is in column 1 of row
        // 1, at x = 81.5 + 6 = 87.5 and y = -34.
        rect->anchoredPosition = {(i % kCategoriesPerRow) * (width + kGap),
                                  -(i / kCategoriesPerRow) * (kCategoryHeight + kGap)};
        rect->sizeDelta = {width, kCategoryHeight};
        // Counts only buttons that exist, so a missing one leaves no gap in the grid.
        ++i;
      }
    // Rounds up to whole rows: 5 buttons give (5 + 3) / 4 = 2 rows, which are 2 * 34 - 6 = 62
    // high, as no gap follows the last.
    const int rows = (i + kCategoriesPerRow - 1) / kCategoriesPerRow;
    const float height = rows > 0 ? rows * (kCategoryHeight + kGap) - kGap : 0.0f;
    categoryArea->anchoredPosition = {kPad, -y};
    categoryArea->sizeDelta = {kInner, height};
    if (rows > 0)
      y += height + kGap;
  }

  // Also the record that OnUpdate compares with to notice that the visible entries have changed.
  keys = panel->OrderedKeys(false);
  // Hides all rows first, so those whose category is now hidden disappear; the loop below brings
  // back the ones listed.
  for (auto& [name, ref] : fields)
    if (DebugPanelField* field = ref.Get())
      field->Object().SetActive(false);
  for (size_t row = 0; row < keys.size(); ++row)
    if (auto it = fields.find(keys[row]); it != fields.end() && it->second) {
      DebugPanelField* field = it->second.Get();
      field->Object().SetActive(true);
      // The position comes from the index in keys, so a name that has no row object yet leaves its
      // place empty.
      field->Object().GetComponent<engine::RectTransform>()->anchoredPosition = {
          0.0f, -static_cast<float>(row) * DebugPanelField::kRowHeight};
    }
  const float listHeight = static_cast<float>(keys.size()) * DebugPanelField::kRowHeight;
  fieldArea->anchoredPosition = {kPad, -y};
  fieldArea->sizeDelta = {kInner, listHeight};
  // Locked with three entries, the height is 58 + 3 * 22 + 8 = 132.
  panelRect->sizeDelta = {kPanelWidth, y + listHeight + kPad};
}

} // namespace chipfall
