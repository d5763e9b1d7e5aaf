#include "frame/RunningCalls.h"

#include <utility>

namespace pt {

namespace {

struct tCalls {
  int depth = 0;
  tRunningCall::tKind outermost = tRunningCall::tKind::EntryPoint;
  void (*waiting)() = nullptr;
  void (*sweep)() = nullptr;
  tEventLoopPoster post = nullptr;
};

// Constant-initialised and trivially destroyed: there from the first call to the last exit
// handler, and no guard on every call.
constinit tCalls runningCalls;

tCalls& Calls() { return runningCalls; }

void RunWaiting() {
  tCalls& calls = Calls();
  void (*const work)() = calls.waiting;
  calls.waiting = nullptr;
  if (work)
    work();
}

// What the event loop runs: the work, unless a call started meanwhile (a modal dialog's own
// loop, for instance), whose end then hands it on again.
void RunPosted() {
  if (!IsCallRunning())
    RunWaiting();
}

void RunSweep() {
  if (void (*const sweep)() = std::exchange(Calls().sweep, nullptr))
    sweep();
}

void RunPostedSweep() {
  if (!IsCallRunning())
    RunSweep();
}

// Like the waiting work, what was left for the outermost return of a window event goes to
// the event loop: the handler that made the callback may still hold it.
void Sweep(tRunningCall::tKind kind) {
  tCalls& calls = Calls();
  if (!calls.sweep)
    return;
  if (kind == tRunningCall::tKind::Event && calls.post)
    calls.post(&RunPostedSweep);
  else
    RunSweep();
}

void Hand(tRunningCall::tKind kind) {
  tCalls& calls = Calls();
  if (!calls.waiting)
    return;
  if (kind == tRunningCall::tKind::Event && calls.post)
    calls.post(&RunPosted);
  else
    RunWaiting();
}

} // namespace

tRunningCall::tRunningCall(tKind kind) : outermost_(Calls().depth == 0) {
  tCalls& calls = Calls();
  if (outermost_)
    calls.outermost = kind;
  ++calls.depth;
}

tRunningCall::~tRunningCall() {
  tCalls& calls = Calls();
  --calls.depth;
  if (!outermost_)
    return;
  Sweep(calls.outermost);
  Hand(calls.outermost);
}

bool IsCallRunning() { return Calls().depth > 0; }

void RunWhenCallsReturn(void (*work)()) {
  tCalls& calls = Calls();
  if (calls.waiting)
    return;
  calls.waiting = work;
  if (!IsCallRunning())
    RunWaiting();
}

bool IsWorkWaiting() { return Calls().waiting != nullptr; }

bool DropWaitingWork() {
  const bool waited = IsWorkWaiting();
  Calls().waiting = nullptr;
  return waited;
}

void SweepWhenCallsReturn(void (*sweep)()) { Calls().sweep = sweep; }

void SetEventLoopPoster(tEventLoopPoster post) { Calls().post = post; }

} // namespace pt
