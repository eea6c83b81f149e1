#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Component;

// The argument of a message; empty when the sender gives none.
using MessageArg = std::any;

// The operations a component type answers by name. Built once per type, so sending a
// message costs one hash lookup per component.
class OperationTable {
public:
  using Operation = std::function<void(Component&, const MessageArg&)>;

  const Operation* Find(std::string_view name) const {
    const auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
  }
  void Add(std::string name, Operation op) { operations_.insert_or_assign(std::move(name), std::move(op)); }

private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Operation, Hash, std::equal_to<>> operations_;
};

// Typed builder: Operations<Block>().On("BlockCrush", &Block::BlockCrush).
template <class T> class Operations {
public:
  Operations& On(std::string name, void (T::*fn)()) {
    table_.Add(std::move(name), [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); });
    return *this;
  }
  Operations& On(std::string name, void (T::*fn)(const MessageArg&)) {
    table_.Add(std::move(name), [fn](Component& c, const MessageArg& a) { (static_cast<T&>(c).*fn)(a); });
    return *this;
  }
  operator OperationTable() const { return table_; }

private:
  OperationTable table_;
};

} // namespace engine
