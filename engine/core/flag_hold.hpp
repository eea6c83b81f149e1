#pragma once

namespace engine {

// Raises a flag for as long as it lives (or until released): a routine's frame that owns
// one lowers the flag on every way out, a routine stopped half-way included.
class FlagHold {
public:
  explicit FlagHold(bool& flag) : flag_(&flag) { flag = true; }
  FlagHold(const FlagHold&) = delete;
  FlagHold& operator=(const FlagHold&) = delete;
  ~FlagHold() { Release(); }

  void Release() {
    if (flag_)
      *flag_ = false;
    flag_ = nullptr;
  }

private:
  bool* flag_;
};

} // namespace engine
