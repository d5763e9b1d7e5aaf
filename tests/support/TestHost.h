#pragma once
// The host application's double for tests: answers outbound messages as programmed (one
// answer per message code; an unprogrammed code is not served) and records every message
// with its block as sent and as answered.
//
// Constructing a TestHost installs it as the host callback of the plug-in descriptor; its
// destructor restores the previous callback. Callback() is the plain C callback to hand to
// PT_Initialize.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <pt/plugin_api.h>

#include "frame/Block.h"

namespace pt::test {

class TestHost {
public:
  // Fills the answer fields of `block` (null for block-less messages); returns served.
  using Answer = std::function<bool(uint32_t handle, BlockView* block)>;

  struct Message {
    int32_t typeId = 0;
    uint32_t handle = 0;
    uint32_t code = 0;
    bool hadBlock = false;
    std::vector<uint8_t> sent;     // block bytes when the callback was entered
    std::vector<uint8_t> answered; // block bytes when it returned
    bool served = false;
  };

  TestHost();
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  static tHostCallback Callback();

  void Serve(uint32_t code, Answer answer);
  // Served, with the block left as sent.
  void ServeEmpty(uint32_t code);
  // Served with a 32-bit value written at `offset`.
  void ServeInt(uint32_t code, uint32_t offset, int32_t value);
  void Unserve(uint32_t code);
  // Called on entry of every message, before its answer (empty: none).
  void OnEveryMessage(std::function<void(uint32_t code)> observer) { observer_ = std::move(observer); }

  const std::vector<Message>& Messages() const { return messages_; }
  std::vector<Message> MessagesWith(uint32_t code) const;
  // The key codes the plug-in offered through hmKeyPressed, in order.
  std::vector<uint16_t> OfferedKeys() const;
  void ClearMessages() { messages_.clear(); }

private:
  static uint8_t PT_CALL Receive(int32_t typeId, uint32_t handle, uint32_t code, void* block,
                                 int32_t* resultOut);

  std::map<uint32_t, Answer> answers_;
  std::function<void(uint32_t code)> observer_;
  std::vector<Message> messages_;
  tHostCallback previousCallback_;
  TestHost* previousHost_;
};

} // namespace pt::test
