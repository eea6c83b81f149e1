#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// A cache of values that each take some bytes, holding at most `capacity` bytes in all:
// putting a value in drops the least recently used ones until it fits, and a value
// larger than the whole capacity is not kept at all. Every value leaves through
// `drop` (evicted, erased or at destruction), so it can free what it holds.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class ByteLru {
public:
  using Drop = std::function<void(Value&)>;

  explicit ByteLru(size_t capacity, Drop drop = {}) : capacity_(capacity), drop_(std::move(drop)) {}
  ~ByteLru() { Clear(); }
  ByteLru(const ByteLru&) = delete;
  ByteLru& operator=(const ByteLru&) = delete;

  // The value of that key, now the most recently used; null when there is none.
  Value* Find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end())
      return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->value;
  }

  // Keeps the value under that key (replacing an old one) as the most recently used,
  // after dropping the least recently used values it does not fit beside. Null, with
  // the value dropped at once, when it is larger than the capacity.
  Value* Put(const Key& key, Value value, size_t bytes) {
    Erase(key);
    if (bytes > capacity_) {
      if (drop_)
        drop_(value);
      return nullptr;
    }
    while (bytes_ + bytes > capacity_)
      Evict(std::prev(entries_.end()));
    entries_.push_front({key, std::move(value), bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    return &entries_.front().value;
  }

  void Erase(const Key& key) {
    if (const auto it = index_.find(key); it != index_.end())
      Evict(it->second);
  }

  // Drops every value for which pred(key, value) holds.
  template <typename Pred> void EraseIf(Pred pred) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      const auto next = std::next(it);
      if (pred(it->key, it->value))
        Evict(it);
      it = next;
    }
  }

  void Clear() {
    while (!entries_.empty())
      Evict(entries_.begin());
  }

  // A smaller capacity drops the least recently used values until the rest fit.
  void SetCapacity(size_t capacity) {
    capacity_ = capacity;
    while (bytes_ > capacity_)
      Evict(std::prev(entries_.end()));
  }

  size_t Bytes() const { return bytes_; }
  size_t Capacity() const { return capacity_; }
  size_t Size() const { return entries_.size(); }

private:
  struct Entry {
    Key key;
    Value value;
    size_t bytes;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void Evict(Iterator it) {
    if (drop_)
      drop_(it->value);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    entries_.erase(it);
  }

  size_t capacity_;
  size_t bytes_ = 0;
  Drop drop_;
  std::list<Entry> entries_; // most recently used first
  std::unordered_map<Key, Iterator, Hash> index_;
};

} // namespace engine
