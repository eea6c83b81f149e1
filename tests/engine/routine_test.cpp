/*
 * Checks the coroutine routines that components start and the scene resumes frame by frame. The
 * routines at the top write to logs, counters and Trackers owned by the test, which then steps the
 * Runtime and reads them to see what ran, in which frame, and whether locals were released. The
 * first tests cover waiting, awaiting and stopping of single routines; the RoutineChains tests
 * cover routines that await each other, where a stop or an exception has to reach every level. The
 * expected frame numbers rest on a default Step of 1/60 s.
 */
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Routine;
using engine::Runtime;

namespace {

// Adds nothing to a component; it is there to own routines, since they are started, stopped and
// ended through their owner.
class Host : public engine::ComponentOf<Host> {};

// Counts its instances so tests can see a routine's locals released.
struct Tracker {
  // Meant as a plain local of a routine: a copy would be counted down when destroyed but never
  // counted up.
  explicit Tracker(int* alive) : alive_(alive) { ++*alive_; }
  ~Tracker() { --*alive_; }
  int* alive_;
};

Routine Steps(std::vector<std::string>* log) {
  log->push_back("a");
  co_await engine::NextFrame{};
  log->push_back("b");
  co_await engine::NextFrame{};
  log->push_back("c");
}

// Stores the frame in which the wait ended. Callers preset endFrame to -1, so that value means the
// wait is still going on.
Routine WaitScaled(float seconds, long* endFrame) {
  co_await engine::Seconds{seconds};
  *endFrame = engine::TheTime().frameCount;
}

Routine WaitUnscaled(float seconds, long* endFrame) {
  co_await engine::UnscaledSeconds{seconds};
  *endFrame = engine::TheTime().frameCount;
}

// Never returns by itself, so the Tracker goes only when the coroutine frame is destroyed from
// outside. The first tick is counted inside StartRoutine, before any Step.
Routine Forever(int* alive, int* ticks) {
  Tracker t(alive);
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame{};
  }
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child start");
  // 0.05 s is three frames of 1/60 s.
  co_await engine::Seconds{0.05f};
  log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent start");
  co_await Child(log);
  log->push_back("parent after child");
}

// Throws only after a wait, so the exception appears while the scene resumes routines and not
// inside StartRoutine.
Routine Throws(std::vector<std::string>* log) {
  log->push_back("before");
  co_await engine::NextFrame{};
  throw std::runtime_error("lookup failed");
}

Routine Immediate(int* count) {
  ++*count;
  // Makes the function a coroutine; without it or a co_await it would be a plain function that
  // returns no Routine.
  co_return;
}

Routine CallsImmediate(int* count, std::vector<std::string>* log) {
  co_await Immediate(count);
  log->push_back("same frame");
}

Routine OneFrame(int* ends) {
  co_await engine::NextFrame{};
  ++*ends;
}

// Awaits one short child after another, the way a loop awaits a quiet-board wait.
Routine ChildAfterChild(int* ends) {
  for (;;)
    co_await OneFrame(ends);
}

} // namespace

// The parent goes on inside the child's end and starts the next child at once, in the
// slot the child has just left: that slot must be listed once, not once per child.
TEST(Routines, ChildAfterChildKeepsTheRunningCount) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  int ends = 0;
  host->StartRoutine(ChildAfterChild(&ends));
  rt.Step();
  // The parent and its current child, each counted once.
  EXPECT_EQ(rt.scene.Routines().RunningCount(), 2u);
  for (int i = 0; i < 50; ++i)
    rt.Step();
  // The start already runs the first child to its wait. Each Step then ends one child and starts
  // the next: 1 + 50 = 51.
  EXPECT_EQ(ends, 51) << "each child is resumed once a frame";
  EXPECT_EQ(rt.scene.Routines().RunningCount(), 2u);
}

TEST(Routines, StartRunsToFirstWaitThenOnePerFrame) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  std::vector<std::string> log;
  // The body runs inside this call up to its first wait, which is why "a" is in the log before any
  // Step.
  auto ref = host->StartRoutine(Steps(&log));
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_TRUE(ref.IsRunning());
  rt.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  rt.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(ref.IsRunning());
}

TEST(Routines, ScaledSecondsStandStillAtTimeScaleZeroUnscaledRunOn) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  long scaledEnd = -1, unscaledEnd = -1;
  // Set before the start, so the scaled wait does not use up any time during the first 60 frames.
  rt.time.timeScale = 0.0f;
  host->StartRoutine(WaitScaled(0.2f, &scaledEnd));
  host->StartRoutine(WaitUnscaled(0.2f, &unscaledEnd));
  for (int i = 0; i < 60; ++i)
    rt.Step();
  EXPECT_EQ(scaledEnd, -1);
  EXPECT_EQ(unscaledEnd, 12) << "0.2 s at 1/60 s per frame ends on frame 12";
  rt.time.timeScale = 1.0f;
  for (int i = 0; i < 12; ++i)
    rt.Step();
  // The wait still had its whole 0.2 s to go after frame 60, so it needs 12 more frames.
  EXPECT_EQ(scaledEnd, 72);
}

TEST(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  std::vector<std::string> log;
  auto ref = host->StartRoutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // The child's wait ends in the third frame, and the parent goes on and ends within the same
  // Step.
  for (int i = 0; i < 3; ++i)
    rt.Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
  EXPECT_FALSE(ref.IsRunning());

  int count = 0;
  log.clear();
  host->StartRoutine(CallsImmediate(&count, &log));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(log, std::vector<std::string>{"same frame"}) << "a child that ends at once does not cost a frame";
}

TEST(Routines, AwaitingARoutineRef) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  long end = -1;
  auto inner = host->StartRoutine(WaitScaled(0.1f, &end));
  std::vector<std::string> log;
  // Everything comes in as a parameter because parameters are copied into the coroutine frame,
  // while captures would stay in the lambda object and be lost if that went first.
  auto outer = [](engine::RoutineRef r, std::vector<std::string>* out) -> Routine {
    co_await r;
    out->push_back("done");
  };
  host->StartRoutine(outer(inner, &log));
  // The inner wait of 0.1 s needs six frames, so after five the outer routine must still be
  // waiting.
  for (int i = 0; i < 5; ++i)
    rt.Step();
  EXPECT_TRUE(log.empty());
  // Frame 6 ends the inner routine. The second Step leaves room for the waiter to be resumed one
  // frame later.
  for (int i = 0; i < 2; ++i)
    rt.Step();
  EXPECT_EQ(end, 6);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST(Routines, StopAllReleasesLocals) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  int alive = 0, ticks = 0;
  host->StartRoutine(Forever(&alive, &ticks));
  host->StartRoutine(Forever(&alive, &ticks));
  EXPECT_EQ(alive, 2);
  rt.Step();
  // The locals must be gone when this call returns, not at the next Step.
  host->StopAllRoutines();
  EXPECT_EQ(alive, 0);
  const int before = ticks;
  rt.Step();
  EXPECT_EQ(ticks, before);
}

TEST(Routines, EndOnDeactivateAndOnDestroy) {
  Runtime rt;
  int alive = 0, ticks = 0;
  auto* a = rt.scene.CreateObject("A");
  a->AddComponent<Host>()->StartRoutine(Forever(&alive, &ticks));
  auto* parent = rt.scene.CreateObject("P");
  auto* b = rt.scene.CreateObject("B", parent);
  b->AddComponent<Host>()->StartRoutine(Forever(&alive, &ticks));
  EXPECT_EQ(alive, 2);
  // B itself is not touched; its routine ends because its object is no longer active in the
  // hierarchy. A's routine is left for the Destroy below.
  parent->SetActive(false);
  EXPECT_EQ(alive, 1) << "deactivating an ancestor ends the routine";
  // The check follows a Step, so the test does not depend on the object being gone as soon as
  // Destroy returns.
  rt.scene.Destroy(a);
  rt.Step();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(rt.scene.Routines().RunningCount(), 0u);
}

TEST(Routines, StoppingItselfWhileRunningIsSafe) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  int alive = 0;
  std::vector<std::string> log;
  auto selfStop = [](Host* h, int* live, std::vector<std::string>* out) -> Routine {
    Tracker t(live);
    co_await engine::NextFrame{};
    // A coroutine may be destroyed only while it is suspended, so the routine that is running now
    // can merely be marked here. Its frame goes when it reaches the next co_await.
    h->StopAllRoutines(); // as a level restart does from inside a routine
    out->push_back("continues to its next wait");
    co_await engine::NextFrame{};
    out->push_back("never");
  };
  host->StartRoutine(selfStop(host, &alive, &log));
  rt.Step();
  // The extra frame shows that the stopped routine is not resumed and "never" stays out of the
  // log.
  rt.Step();
  EXPECT_EQ(log, std::vector<std::string>{"continues to its next wait"});
  EXPECT_EQ(alive, 0);
}

TEST(Routines, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  Runtime rt;
  // Set up before the routines start, so that it sees whatever they log.
  engine::LogCapture capture(rt.log);
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  std::vector<std::string> log, other;
  auto bad = host->StartRoutine(Throws(&log));
  // Runs beside the failing routine and must not miss a frame: its three entries after two Steps
  // show that it was resumed in both.
  host->StartRoutine(Steps(&other));
  rt.Step();
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "lookup failed"));
  rt.Step();
  EXPECT_EQ(other, (std::vector<std::string>{"a", "b", "c"}));
}

namespace {

// A chain of three: Outer awaits Middle awaits Inner, each holding a Tracker and writing
// what it does to the journal. Inner waits a frame (none if throwAtOnce), then throws
// if innerThrows, else waits for ever.
struct Chain {
  int alive = 0;
  std::vector<std::string> journal;
  bool innerThrows = false;
  bool throwAtOnce = false;

  // These are member coroutines: their frames hold only a pointer to the Chain, which must
  // therefore stay in place for as long as they run.
  Routine Inner() {
    Tracker t(&alive);
    journal.push_back("inner");
    // Without the wait the exception is thrown while Outer is still being started, inside
    // StartRoutine.
    if (!throwAtOnce)
      co_await engine::NextFrame{};
    if (innerThrows)
      throw std::runtime_error("inner failed");
    for (;;)
      co_await engine::NextFrame{};
  }
  Routine Middle() {
    Tracker t(&alive);
    co_await Inner();
    // This entry and the one in Outer show a level running on past its co_await. The tests expect
    // a journal with "inner" alone, so neither may appear.
    journal.push_back("middle after inner");
  }
  Routine Outer() {
    Tracker t(&alive);
    co_await Middle();
    journal.push_back("outer after middle");
  }
};

// The awaiter comes as a pointer because its RoutineRef is assigned only when StartRoutine
// returns. The wait before StopRoutine makes sure that it has been filled in by then.
Routine StopsItsAwaiter(Host* h, engine::RoutineRef* awaiter, int* alive, std::vector<std::string>* log) {
  Tracker t(alive);
  co_await engine::NextFrame{};
  h->StopRoutine(*awaiter);
  log->push_back("child after stop");
  co_await engine::NextFrame{};
  log->push_back("never");
}

Routine AwaitsChildThatStopsIt(Host* h, engine::RoutineRef* self, int* alive, std::vector<std::string>* log) {
  Tracker t(alive);
  co_await StopsItsAwaiter(h, self, alive, log);
  log->push_back("never");
}

// Counts the entries that are errors and also contain the fragment; each match adds one, as true
// becomes 1.
int ErrorsMentioning(const engine::LogCapture& capture, const std::string& fragment) {
  int n = 0;
  for (const engine::LogEntry& e : capture.Entries())
    n += e.level == engine::LogLevel::Error && e.text.find(fragment) != std::string::npos;
  return n;
}

} // namespace

// However the outer routine is ended, the routines it awaits end with it: their frames
// are destroyed at once and none of them is resumed again.
TEST(RoutineChains, EndingTheOuterRoutineEndsTheWholeChain) {
  // Each way to end a routine gets the same arguments and uses those it needs, so one loop can
  // check them all by the same rules.
  struct Case {
    const char* how;
    std::function<void(Runtime&, Host&, const engine::RoutineRef&)> end;
  };
  const Case cases[] = {
      {"StopRoutine", [](Runtime&, Host& h, const engine::RoutineRef& r) { h.StopRoutine(r); }},
      {"StopAllRoutines", [](Runtime&, Host& h, const engine::RoutineRef&) { h.StopAllRoutines(); }},
      {"deactivate", [](Runtime&, Host& h, const engine::RoutineRef&) { h.Object().SetActive(false); }},
      {"destroy", [](Runtime& rt, Host& h, const engine::RoutineRef&) {
         rt.scene.Destroy(&h);
         rt.Step();
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Runtime rt;
    auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
    // Sits on an object of its own, so neither StopAllRoutines on the host nor a change to the
    // host's object may reach it.
    auto* bystander = rt.scene.CreateObject("B")->AddComponent<Host>();
    Chain chain;
    int bystanderAlive = 0, bystanderTicks = 0;
    bystander->StartRoutine(Forever(&bystanderAlive, &bystanderTicks));
    const engine::RoutineRef outer = host->StartRoutine(chain.Outer());
    // Takes Inner past its first wait into its endless loop, so the chain is ended while all three
    // levels are suspended.
    rt.Step();
    ASSERT_EQ(chain.alive, 3);
    c.end(rt, *host, outer);
    EXPECT_EQ(chain.alive, 0) << "every level's locals are released";
    EXPECT_EQ(rt.scene.Routines().RunningCount(), 1u) << "only the other owner's routine is left";
    // Read only after the chain has ended, because the destroy case makes a Step of its own that
    // already adds a tick.
    const int ticks = bystanderTicks;
    rt.Step();
    EXPECT_EQ(bystanderTicks, ticks + 1) << "another owner's routines go on";
    EXPECT_EQ(bystanderAlive, 1);
    EXPECT_EQ(chain.journal, std::vector<std::string>{"inner"});
  }
}

// The inner routine stops the outer one while it runs: it is itself on the stack, so it
// keeps running to its next wait and is destroyed there, like a routine stopping itself.
TEST(RoutineChains, ChildThatStopsItsAwaiterEndsAtItsNextWait) {
  Runtime rt;
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  int alive = 0;
  std::vector<std::string> log;
  // Declared first so that its address can be handed to the routine that it will refer to once
  // StartRoutine has returned.
  engine::RoutineRef parentRef;
  parentRef = host->StartRoutine(AwaitsChildThatStopsIt(host, &parentRef, &alive, &log));
  // Both the parent and its child hold a Tracker and have run to their first waits.
  EXPECT_EQ(alive, 2);
  // One Step does it all: the child stops its awaiter, writes its line and reaches its next wait,
  // where both frames are destroyed.
  rt.Step();
  EXPECT_EQ(log, std::vector<std::string>{"child after stop"});
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(rt.scene.Routines().RunningCount(), 0u);
}

// A child's exception ends every awaiting level (none runs past its co_await) and is
// logged once, whether the child throws in a later frame or before its first wait.
TEST(RoutineChains, ExceptionEndsTheChainAndIsLoggedOnce) {
  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "throws before its first wait" : "throws in a later frame");
    Runtime rt;
    engine::LogCapture capture(rt.log);
    auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
    Chain chain;
    chain.innerThrows = true;
    chain.throwAtOnce = atOnce;
    // If the child throws at once, the exception is raised and dealt with inside this call, and
    // the reference comes back already ended.
    const engine::RoutineRef outer = host->StartRoutine(chain.Outer());
    rt.Step();
    // Gives an ended level the chance to be resumed, or the error to be logged again, if the
    // clean-up had missed something.
    rt.Step();
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(chain.alive, 0);
    EXPECT_EQ(rt.scene.Routines().RunningCount(), 0u);
    EXPECT_EQ(chain.journal, std::vector<std::string>{"inner"});
    EXPECT_EQ(ErrorsMentioning(capture, "inner failed"), 1);
    // The total is checked as well, so an error with other words from Middle or Outer would show
    // up too.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
  }
}

// The exception reaches the awaiting routine as an ordinary one: caught there, it ends
// nothing more and nothing is logged.
TEST(RoutineChains, AwaiterCanCatchTheChildsException) {
  Runtime rt;
  engine::LogCapture capture(rt.log);
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  std::vector<std::string> log;
  auto catching = [](std::vector<std::string>* out) -> Routine {
    try {
      co_await Throws(out);
    } catch (const std::runtime_error& e) {
      out->push_back(std::string("caught ") + e.what());
    }
    // Stands after the handler because co_await is not allowed inside a catch block.
    co_await engine::NextFrame{};
    out->push_back("goes on");
  };
  host->StartRoutine(catching(&log));
  // The child throws in this Step, and the handler runs in it too; "goes on" follows in the next
  // one.
  rt.Step();
  rt.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "caught lookup failed", "goes on"}));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

// A routine that waits on a RoutineRef is no part of that routine's chain: it sees the
// routine end (by error or by a stop) and goes on, and stopping it leaves that routine
// running.
TEST(RoutineChains, RoutineRefWaiterIsNotPartOfTheChain) {
  Runtime rt;
  engine::LogCapture capture(rt.log);
  auto* host = rt.scene.CreateObject("H")->AddComponent<Host>();
  auto waiter = [](engine::RoutineRef r, std::vector<std::string>* out) -> Routine {
    co_await r;
    out->push_back("saw it end");
  };
  std::vector<std::string> log;
  const engine::RoutineRef bad = host->StartRoutine(Throws(&log));
  // The exception is not passed on to this waiter, which simply goes on. With no awaiting routine
  // to catch it, the error is logged once.
  host->StartRoutine(waiter(bad, &log));
  rt.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "saw it end"})) << "in the frame the routine ended";
  EXPECT_EQ(ErrorsMentioning(capture, "lookup failed"), 1);

  int alive = 0, ticks = 0;
  const engine::RoutineRef target = host->StartRoutine(Forever(&alive, &ticks));
  const engine::RoutineRef stopped = host->StartRoutine(waiter(target, &log));
  // Stops only the waiter. Had it stayed behind, it would add a second "saw it end" when the
  // target is stopped below.
  host->StopRoutine(stopped);
  rt.Step();
  EXPECT_TRUE(target.IsRunning());
  EXPECT_EQ(alive, 1);

  // Drops the earlier entries, so that the last check sees only what the new waiter writes.
  log.clear();
  host->StartRoutine(waiter(target, &log));
  host->StopRoutine(target);
  rt.Step();
  EXPECT_EQ(log, std::vector<std::string>{"saw it end"}) << "a stopped routine also reads as ended";
}
