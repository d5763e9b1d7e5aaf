#pragma once
// An object manager installed as the library's instance, the test blank class registered
// and the test host answering: what the host-side units need without the entry points.
#include <gtest/gtest.h>

#include <memory>

#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "support/TestBlank.h"
#include "support/TestHost.h"

namespace pt::test {

class ManagerTest : public ::testing::Test {
protected:
  ManagerTest() {
    RegisterPaymentType(&BlankClassOf<TestBlank>(), nullptr, nullptr, nullptr, nullptr);
    ExchangeObjectManager(std::make_unique<tObjectManager>());
  }
  ~ManagerTest() override {
    ExchangeObjectManager(nullptr);
    RegisterPaymentType(nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  tObjectManager& manager() { return *ObjectManager(); }

  // The only message sent so far.
  TestHost::Message OnlyMessage() const {
    EXPECT_EQ(host.Messages().size(), 1u);
    return host.Messages().empty() ? TestHost::Message{} : host.Messages().back();
  }

  TestHost host;
};

} // namespace pt::test
