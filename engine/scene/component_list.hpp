#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Components in creation order. Each component keeps its position in the list in the
// member At, so removing one is O(1): it leaves a hole (null) that Compact closes at a
// safe moment, the end of the frame. Walks by index stay valid while items are added.
template <class Item, uint32_t Item::*At> class ComponentList {
public:
  static constexpr uint32_t kUnlisted = UINT32_MAX;

  void Add(Item& item) {
    item.*At = static_cast<uint32_t>(items_.size());
    items_.push_back(&item);
  }
  void Remove(Item& item) {
    if (item.*At == kUnlisted)
      return;
    items_[item.*At] = nullptr;
    item.*At = kUnlisted;
    holes_ = true;
  }
  void Compact() {
    if (!holes_)
      return;
    size_t kept = 0;
    for (Item* item : items_)
      if (item) {
        item->*At = static_cast<uint32_t>(kept);
        items_[kept++] = item;
      }
    items_.resize(kept);
    holes_ = false;
  }

  size_t Size() const { return items_.size(); }
  Item* operator[](size_t i) const { return items_[i]; }
  const std::vector<Item*>& Items() const { return items_; }
  Item* First() const {
    for (Item* item : items_)
      if (item)
        return item;
    return nullptr;
  }

private:
  std::vector<Item*> items_;
  bool holes_ = false;
};

} // namespace engine
