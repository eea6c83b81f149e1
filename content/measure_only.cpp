/*
 * Keeps one flag per thread, raised while a guard object lives.
 */
#include "content/measure_only.hpp"

namespace chipfall::content {

namespace {
thread_local bool measuring = false;
}

MeasureOnly::MeasureOnly() : outer_(measuring) { measuring = true; }
// Restoring the saved value, not false, keeps measuring on after a nested guard ends.
MeasureOnly::~MeasureOnly() { measuring = outer_; }
bool MeasureOnly::Active() { return measuring; }

} // namespace chipfall::content
