/*
 * Stands in for the host at the end of the plug-in's callback. A message arrives in Receive, which
 * snapshots its block, tells the observer, lets the answer programmed for that code fill the
 * block, snapshots it again and files both copies for the tests to search. Hosts may nest: the
 * newest one gets the messages until it is destroyed.
 */
#include "TestHost.h"

#include <cstring>

#include "frame/Registration.h"

namespace pt::test {

namespace {

// The C callback has no parameter for an object, so Receive finds its host here.
TestHost* activeHost = nullptr;

// A block begins with its own 32-bit size, which tells how many bytes to copy.
std::vector<uint8_t> Snapshot(const uint8_t* block) {
  if (!block)
    return {};
  uint32_t size = 0;
  std::memcpy(&size, block, sizeof size);
  return std::vector<uint8_t>(block, block + size);
}

} // namespace

TestHost::TestHost() : previousCallback_(PTRegistration().HostCallback), previousHost_(activeHost) {
  activeHost = this;
  PTRegistration().HostCallback = &TestHost::Receive;
}

// Nested hosts must go in the reverse order of their creation, or a dead one is put back.
TestHost::~TestHost() {
  activeHost = previousHost_;
  PTRegistration().HostCallback = previousCallback_;
}

tHostCallback TestHost::Callback() { return &TestHost::Receive; }

void TestHost::Serve(uint32_t code, Answer answer) { answers_[code] = std::move(answer); }

void TestHost::ServeEmpty(uint32_t code) {
  Serve(code, [](uint32_t, BlockView*) { return true; });
}

void TestHost::ServeInt(uint32_t code, uint32_t offset, int32_t value) {
  Serve(code, [offset, value](uint32_t, BlockView* block) {
    block->setI32(offset, value);
    return true;
  });
}

void TestHost::Unserve(uint32_t code) { answers_.erase(code); }

std::vector<uint16_t> TestHost::OfferedKeys() const {
  std::vector<uint16_t> keys;
  for (const Message& message : MessagesWith(hmKeyPressed)) {
    uint16_t key = 0;
    std::memcpy(&key, message.sent.data() + 9, sizeof key);
    keys.push_back(key);
  }
  return keys;
}

std::vector<TestHost::Message> TestHost::MessagesWith(uint32_t code) const {
  std::vector<Message> found;
  for (const Message& message : messages_)
    if (message.code == code)
      found.push_back(message);
  return found;
}

uint8_t PT_CALL TestHost::Receive(int32_t typeId, uint32_t handle, uint32_t code, void* block,
                                  int32_t* resultOut) {
  TestHost* host = activeHost;
  if (!host)
    return 0;
  auto* bytes = static_cast<uint8_t*>(block);
  Message message{typeId, handle, code, bytes != nullptr, Snapshot(bytes), {}, false};
  if (host->observer_)
    host->observer_(code);
  const auto answer = host->answers_.find(code);
  if (answer != host->answers_.end()) {
    // The host writes only inside the block's own size.
    BlockView view(bytes, bytes ? static_cast<uint32_t>(message.sent.size()) : 0);
    message.served = answer->second(handle, bytes ? &view : nullptr);
  }
  message.answered = Snapshot(bytes);
  const bool served = message.served;
  // Filed after the answer ran, so a message sent from within an answer is recorded before the one
  // it answers.
  host->messages_.push_back(std::move(message));
  if (resultOut)
    *resultOut = PT_OK;
  return served ? 1 : 0;
}

} // namespace pt::test
