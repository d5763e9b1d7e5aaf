#pragma once
// The workstation's telephony as the module sees it: calls dialled from the blank's own
// dial lists, answered, connected, talked on the virtual clock and hung up, with every
// event reported to the blank through its commands. With checkpoints on, the blank's state
// goes to the database when a talk starts, every few seconds of it and when it ends, so a
// process that dies mid-talk loses at most those seconds.

#include <cstdint>
#include <string>

namespace pthost {

class Host;
struct OpenBlank;

struct TalkOutcome {
  int32_t seconds = 0;       // seconds talked in this step
  bool limitReached = false; // the money ran out: the host ended the talk
};

// The seconds between a seat's checkpoints: the setting "checkpoint_seconds", 5 when the
// database sets none (0 turns them off).
int32_t CheckpointSetting(Host& host);

class Switchboard {
public:
  explicit Switchboard(Host& host) : host_(host) {}

  // Stores the talking blank's state every `seconds` of talk and at its start and end;
  // 0 (the default) stores nothing on the switch's own account.
  void SetCheckpointSeconds(int32_t seconds) { checkpointSeconds_ = seconds; }

  // Dials the side's dial address `index` (the first by default) and attaches the call;
  // throws when the blank has nothing to dial there or refuses the side.
  void Dial(OpenBlank& blank, char side, int index = 0);
  // A call comes in from `number` and the switch attaches it to the blank as `side`.
  void Incoming(OpenBlank& blank, char side, const std::string& number);
  // The called party answers. False when the module does not let the talk go on; once
  // both sides answered the calls are connected and the talk is checked.
  bool Answer(OpenBlank& blank, char side);
  // Whether both calls are connected and talking.
  [[nodiscard]] bool Talking(const OpenBlank& blank);
  TalkOutcome Talk(OpenBlank& blank, int32_t seconds);
  // One side hangs up: the talk ends, then both calls are released.
  void HangUp(OpenBlank& blank, char side);
  // The connection breaks down (a fault on the line).
  void Break(OpenBlank& blank);
  // Forgets the blank's calls after it was closed.
  void Clear(OpenBlank& blank);

private:
  bool Connect(OpenBlank& blank);
  void FinishTalk(OpenBlank& blank, int32_t kind);
  void ReleaseCall(OpenBlank& blank, uint32_t call);
  void SetTalkDuration(OpenBlank& blank, int32_t seconds);
  int32_t AllowedDuration(OpenBlank& blank);
  void Checkpoint(OpenBlank& blank);

  Host& host_;
  int32_t checkpointSeconds_ = 0;
};

} // namespace pthost
