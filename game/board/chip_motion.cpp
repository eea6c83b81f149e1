#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/chip.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/messages.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall {

bool Chip::Coincide(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

void Chip::OnUpdate() {
  const SessionState* session = SessionState::main.Get();
  if (!session || !session->isPlaying)
    return;
  const float dt = World().time.deltaTime;
  // A push runs once it has an anchor, or when there is a cell to anchor it to.
  if (!IsZero(impuls) && (impulsParent.z != noAnchor || parentSlot)) {
    PushStep(dt);
    return;
  }
  CellStep(dt);
}

void Chip::CellStep(float dt) {
  SessionState& session = *SessionState::main.Get();
  if (!session.CanIGravity())
    return;
  if (destroing)
    return;
  // While chips are being destroyed a resting chip stays put; a moving one goes on.
  if (session.matching() >= 1 && !move)
    return;
  moveVector.x = 0.0f;
  moveVector.y = 0.0f;

  engine::SceneObject& self = Object();
  const SlotForChip* holder = parentSlot.Get();
  engine::Vec3 position = self.Position();
  // Arrival; a chip whose cell was taken away while it moved stops where it is.
  if (!holder || Coincide(position, holder->Object().Position())) {
    if (move) {
      SetMoving(false);
      velocity = 0.0f;
      movementID = session.GetMovementID();
      AudioAssistant::Shot("ChipHit");
    }
    return;
  }
  // Setting off.
  if (!move) {
    SetMoving(true);
    velocity = startVelocity;
  }
  velocity = std::min(velocity + acceleration * dt, velocityLimit);
  lastPosition = position;

  engine::Vec3 cell = holder->Object().Position();
  const float reach = velocity * dt;
  // Snap one axis at a time; zVector is the working copy of the position.
  zVector = position;
  if (std::fabs(zVector.x - cell.x) < reach)
    zVector.x = cell.x;
  if (std::fabs(zVector.y - cell.y) < reach)
    zVector.y = cell.y;
  position = zVector;
  self.SetPosition(position);

  // Hand-over: the cell's gravity may give the chip on at once, and the chip then goes
  // on from where it was this frame instead of stopping at the cell it passed.
  if (Coincide(position, cell)) {
    holder->Object().SendMessage(messages::kGravityReaction);
    holder = parentSlot.Get();
    if (!holder)
      return;
    cell = holder->Object().Position();
    if (!Coincide(position, cell)) {
      position = lastPosition;
      self.SetPosition(position);
    }
  }

  // Eight directions only: along an axis or at exactly 45 degrees.
  const float dx = position.x < cell.x ? 10.0f : (position.x > cell.x ? -10.0f : 0.0f);
  const float dy = position.y < cell.y ? 10.0f : (position.y > cell.y ? -10.0f : 0.0f);
  const engine::Vec3 direction{dx, dy, 0.0f};
  moveVector = direction.Magnitude() > 0.0f ? direction * (velocity / direction.Magnitude())
                                            : engine::Vec3{0.0f, 0.0f, 0.0f};
  position += moveVector * dt;
  self.SetPosition(position);
}

void Chip::PushStep(float dt) {
  engine::SceneObject& self = Object();
  // Anchor at the cell; the entry test guarantees a cell when there is no anchor yet.
  if (impulsParent.z == noAnchor) {
    SetMoving(true);
    impulsParent = parentSlot->Object().Position();
  }
  engine::Vec3 position = self.Position();
  position += impuls * dt;
  position += (impulsParent - position) * dt;
  impuls -= impuls * dt;
  // The spring term is applied once a frame, not scaled by the frame time.
  impuls -= (position - impulsParent);
  impuls = impuls * (1.0f - pushDamping * dt);
  if ((position - impulsParent).Magnitude() < 2.0f * dt && impuls.Magnitude() < pushSettleSpeed) {
    impuls = {0.0f, 0.0f, 0.0f};
    position = impulsParent;
    impulsParent.z = noAnchor;
    if (move)
      AudioAssistant::Shot("ChipHit");
    SetMoving(false);
  }
  self.SetPosition(position);
}

} // namespace chipfall
