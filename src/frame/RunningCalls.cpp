#include "frame/RunningCalls.h"

namespace pt {

namespace {

struct tCalls {
  int depth = 0;
  tRunningCall::tKind outermost = tRunningCall::tKind::EntryPoint;
  void (*waiting)() = nullptr;
  void (*onOutermostReturn)() = nullptr;
  tEventLoopPoster post = nullptr;
};

// Never destroyed: an exit handler may still ask.
tCalls& Calls() {
  static tCalls& calls = *new tCalls;
  return calls;
}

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
  if (calls.onOutermostReturn)
    calls.onOutermostReturn();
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

void SetOutermostReturnHook(void (*hook)()) { Calls().onOutermostReturn = hook; }

void SetEventLoopPoster(tEventLoopPoster post) { Calls().post = post; }

} // namespace pt
