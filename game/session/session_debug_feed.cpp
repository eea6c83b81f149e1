/*
 * Looks the current session up afresh on each update and logs three of its readings to the debug
 * panel, or nothing while no session exists.
 */
#include "game/session/session_debug_feed.hpp"

#include "game/debug/debug_panel.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

void SessionDebugFeed::OnUpdate() {
  const SessionAssistant* session = SessionAssistant::main.Get();
  if (!session)
    return;
  DebugPanel::Log("Animate", "Session", session->animate());
  DebugPanel::Log("Gravity", "Session", session->gravity());
  DebugPanel::Log("Matching", "Session", session->matching());
}

} // namespace chipfall
