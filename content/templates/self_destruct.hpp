#pragma once

#include "engine/scene/scene.hpp"

namespace chipfall::content {

// Removes its object after lifetime seconds of scaled time; effects made from templates
// carry it so that nobody has to track them.
class SelfDestruct : public engine::ComponentOf<SelfDestruct> {
public:
  SelfDestruct() = default;
  explicit SelfDestruct(float seconds) : lifetime(seconds) {}
  float lifetime = 0.5f;

protected:
  void OnStart() override;

private:
  engine::Routine Run();
};

} // namespace chipfall::content
