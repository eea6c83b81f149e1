// The session's names for the match finder's work (game/match/).
#include "game/match/match_resolution.hpp"
#include "game/match/move.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall {

std::vector<Solution> SessionAssistant::FindSolutions() const { return match::FindSolutions(); }

void SessionAssistant::MatchSolution(const Solution& s) { match::MatchSolution(*this, s); }

std::vector<SessionAssistant::Move> SessionAssistant::FindMoves() { return match::FindMoves(); }

void SessionAssistant::AnalizSwap(const Move& m) { match::AnalizSwap(m); }

} // namespace chipfall
