#pragma once
// The calls into the plug-in that are on the stack: the entry points, the host callbacks the
// plug-in makes, and the toolkit's calls of the plug-in's windows. A host may shut the
// plug-in down from inside a callback (on its own exit path, say); freeing then what the
// running calls still use would pull memory from under them, so the shutdown waits until
// the outermost call has returned.

namespace pt {

class tRunningCall {
public:
  enum class tKind {
    // PT_Initialize, PT_ProcessMessage, PT_Finalize: nothing of the plug-in is left on the
    // stack when the outermost one returns, so waiting work runs right then.
    EntryPoint,
    // A host callback, or a window event the toolkit delivers: the toolkit may still use the
    // window after the handler returns, so waiting work goes to the event loop.
    Event,
  };

  explicit tRunningCall(tKind kind);
  ~tRunningCall();
  tRunningCall(const tRunningCall&) = delete;
  tRunningCall& operator=(const tRunningCall&) = delete;

private:
  bool outermost_;
};

// Whether any call into the plug-in is running.
bool IsCallRunning();

// Runs `work` now when no call is running, otherwise once the outermost call has returned.
// Only one piece of work waits at a time (the shutdown); a second request while one waits
// is dropped.
void RunWhenCallsReturn(void (*work)());
// Whether work is waiting for the running calls.
bool IsWorkWaiting();
// Drops the waiting work (the process is exiting and does it another way); false when none
// waited.
bool DropWaitingWork();

// Runs `sweep` once, when the outermost call returns (for a window event, when the event loop
// next runs), before any waiting work: what was left for that moment (objects the host
// released while calls were running). Asking again before then changes nothing.
void SweepWhenCallsReturn(void (*sweep)());

// Hands work to the event loop, to run once the current event has been dealt with. Set by
// the layer that owns the windows; without one, the work runs when the outermost call ends.
using tEventLoopPoster = void (*)(void (*work)());
void SetEventLoopPoster(tEventLoopPoster post);

} // namespace pt
