/*
 * Calls PT_Initialize, PT_ProcessMessage and PT_Finalize and checks their return values, result
 * codes and log text, along with the object manager and form they create and free. What a start
 * does depends on the registration, so a test that needs its own form factory, hook or handler
 * calls RegisterPaymentType before the entry point. Even a failed start leaves state behind that
 * PT_Finalize has to clear. The last test enters these functions again from a host callback while
 * a command is still running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PluginFixture.h"
#include "frame/BlankForm.h"
#include "frame/ObjectManager.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

using EntryPointsTest = PluginTest;

// Returns the value field of the answer and hands the result code out through rc; the entry
// point's own return value is dropped.
int32_t ClassValue(int32_t& rc) {
  Block block(PT_MIN_pmGetClassValue);
  PT_ProcessMessage(0, pmGetClassValue, block.data(), &rc);
  return block.view().i32(9);
}

TEST_F(EntryPointsTest, InitializeReportsTheBlankTypeAndCreatesTheFormHidden) {
  RegisterPaymentType(
      &BlankClassOf<TestBlank>(), [] { return std::unique_ptr<BlankForm>(new TestForm); }, nullptr, nullptr,
      nullptr);
  int32_t typeId = 0;
  const char* typeName = nullptr;
  int32_t rc = -1;
  ASSERT_EQ(PT_Initialize(0x77, &typeId, &typeName, TestHost::Callback(), &rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(typeId, 12);
  ASSERT_NE(typeName, nullptr);
  // The name is handed to the host as ANSI text, so it is decoded before the comparison with the
  // UTF-8 literal.
  EXPECT_EQ(FromAnsi(typeName), "Внеш.ДРВ");
  ASSERT_NE(Form(), nullptr);
  EXPECT_FALSE(Form()->IsVisible());
  // HideForm as the single recorded call shows that the form was not shown even briefly during the
  // start.
  EXPECT_EQ(Form()->calls, std::vector<std::string>{"HideForm"});
  EXPECT_EQ(Finalize(&rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(Form(), nullptr);
}

TEST_F(EntryPointsTest, InitializeWithoutABlankClassFailsWithCode2) {
  int32_t rc = -1;
  EXPECT_EQ(PT_Initialize(0, nullptr, nullptr, TestHost::Callback(), &rc), 0);
  EXPECT_EQ(rc, PT_ERR_NO_BLOCK);
  // The object manager exists although the start failed, so PT_Finalize is still needed and
  // succeeds.
  EXPECT_NE(ObjectManager(), nullptr);
  EXPECT_EQ(PT_Finalize(&rc), 1);
}

TEST_F(EntryPointsTest, AFailingFormIsLoggedAndLeavesTheCallbackStored) {
  RegisterPaymentType(
      &BlankClassOf<TestBlank>(),
      []() -> std::unique_ptr<BlankForm> { throw std::runtime_error("нет экрана"); }, nullptr, nullptr,
      nullptr);
  int32_t rc = -1;
  EXPECT_EQ(PT_Initialize(0, nullptr, nullptr, TestHost::Callback(), &rc), 0);
  EXPECT_EQ(rc, PT_ERR_EXCEPTION);
  // The failed start does not undo itself: the callback stays registered until PT_Finalize clears
  // it below.
  EXPECT_EQ(PTRegistration().HostCallback, TestHost::Callback());
  EXPECT_NE(LogText().find("PT_Initialize -> FAIL Message:нет экрана\r\n"), std::string::npos) << LogText();
  EXPECT_EQ(PT_Finalize(&rc), 1);
  EXPECT_EQ(PTRegistration().HostCallback, nullptr);
}

TEST_F(EntryPointsTest, TheInitHookDecidesTheResult) {
  RegisterPaymentType(
      &BlankClassOf<TestBlank>(), nullptr,
      [](int32_t* resultOut) {
        *resultOut = 55;
        // False makes PT_Initialize return 0, and the 55 set by the hook reaches the caller
        // unchanged as the result code.
        return false;
      },
      nullptr, nullptr);
  int32_t rc = -1;
  EXPECT_EQ(PT_Initialize(0, nullptr, nullptr, TestHost::Callback(), &rc), 0);
  EXPECT_EQ(rc, 55);
  PT_Finalize(nullptr);
}

TEST_F(EntryPointsTest, RegistrationWithoutAHandlerIsServedByTheDefaultHandler) {
  ASSERT_TRUE(Initialize());
  int32_t rc = -1;
  // The default handler writes -1 and still reports PT_OK, so the code alone does not tell that no
  // handler was registered.
  EXPECT_EQ(ClassValue(rc), -1);
  EXPECT_EQ(rc, PT_OK);
}

TEST_F(EntryPointsTest, AFailureEscapingACustomHandlerAnswersCode1) {
  RegisterPaymentType(
      &BlankClassOf<TestBlank>(), nullptr, nullptr,
      [](uint32_t, uint32_t, void*, int32_t*) -> bool { throw std::runtime_error("boom"); }, nullptr);
  int32_t rc = -1;
  // The exception must end at the entry point and become a code instead of unwinding into the
  // host. A null block will do, because the handler throws before touching its arguments.
  EXPECT_EQ(PT_ProcessMessage(0, pmGetClassValue, nullptr, &rc), 0);
  EXPECT_EQ(rc, PT_ERR_EXCEPTION);
}

TEST_F(EntryPointsTest, FinalizeFreesHangingBlanksLogsTheirNumberAndSendsNothing) {
  ASSERT_TRUE(Initialize());
  ASSERT_NE(CreateBlank(101, 1, 0), 0u);
  ASSERT_NE(CreateBlank(102, 2, 0), 0u);
  // Counts as a hanging object too: two blanks and this proxy make the 3 expected in the log.
  ObjectManager()->GetSessionProxy(0x5E55); // would say goodbye to the host if it still could
  const int destroyedBefore = TestBlank::destroyed;
  // Drops the messages sent so far, so that the check for none covers the shutdown alone.
  host.ClearMessages();
  int32_t rc = -1;
  EXPECT_EQ(Finalize(&rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(TestBlank::destroyed - destroyedBefore, 2);
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_NE(LogText().find("Зависших объектов: 3\r\n"), std::string::npos) << LogText();
}

TEST_F(EntryPointsTest, FinalizeWithNothingLeftLogsNoHangingObjects) {
  ASSERT_TRUE(Initialize());
  const uint32_t blank = CreateBlank(101, 1, 0);
  int32_t rc = -1;
  PT_ProcessMessage(blank, pmReleaseObject, nullptr, &rc);
  Finalize();
  // The search leaves out the number, so a line reporting 0 objects would fail as well.
  EXPECT_EQ(LogText().find("Зависших объектов"), std::string::npos);
}

TEST_F(EntryPointsTest, InitializeAfterFinalizeStartsAfresh) {
  ASSERT_TRUE(Initialize());
  const uint32_t first = CreateBlank(101, 1, 0);
  Finalize();
  ASSERT_TRUE(Initialize());
  EXPECT_EQ(ObjectManager()->Count(), 0);
  ASSERT_NE(Form(), nullptr);
  Block block(13);
  int32_t rc = -1;
  // The identity comes from the previous run and must not resolve in the new one; the last check
  // adds that the next blank gets a different identity, so an old one cannot reach it by accident.
  EXPECT_EQ(Process(first, pmCanArchive, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_NOT_FOUND);
  EXPECT_NE(CreateBlank(101, 1, 0), first);
}

// The host shuts the plug-in down from inside the callback a blank command makes, tries to
// start it again there and sends it another message: the shutdown waits for the command, the
// rest is refused, and once the command has returned everything is freed as by PT_Finalize.
TEST_F(EntryPointsTest, AShutdownInsideACallbackWaitsForTheOutermostCall) {
  ASSERT_TRUE(Initialize());
  const uint32_t blank = CreateBlank(101, 1, 0);
  ASSERT_NE(blank, 0u);
  const int destroyedBefore = TestBlank::destroyed;
  // Each starting value is the opposite of what is expected, or -1 for a code, so the checks fail
  // if the callback does not run.
  struct tInside {
    uint8_t finalized = 0, initialized = 1, processed = 1;
    int32_t finalizeCode = -1, initializeCode = -1, processCode = -1;
    bool blankAlive = false, managerAlive = false;
  } inside;
  // Archiving the blank sends this message to the host, so the lambda runs while the outer
  // PT_ProcessMessage call is still on the stack.
  host.Serve(hmArchiveBlank, [&](uint32_t, BlockView*) {
    inside.finalized = PT_Finalize(&inside.finalizeCode);
    // The &= keeps 1 only if both calls returned 1.
    inside.finalized &= PT_Finalize(&inside.finalizeCode); // asked twice, done once
    inside.blankAlive = TestBlank::destroyed == destroyedBefore;
    inside.managerAlive = ObjectManager() != nullptr;
    int32_t typeId = 0;
    const char* typeName = nullptr;
    inside.initialized =
        PT_Initialize(0x77, &typeId, &typeName, TestHost::Callback(), &inside.initializeCode);
    Block property(PT_MIN_pmGetProperty + 8);
    // The blank is still alive here, so PT_ERR_NOT_FOUND comes from the pending shutdown and not
    // from a missing object.
    inside.processed = PT_ProcessMessage(blank, pmCanArchive, property.data(), &inside.processCode);
    return true;
  });
  Block block(PT_MIN_BOOL_ANSWER);
  int32_t rc = -1;
  EXPECT_EQ(Process(blank, pmArchive, &block, rc), 1);
  EXPECT_EQ(rc, PT_OK);
  // The answer is written after the callback returned, which is why the blank has to outlive the
  // shutdown request.
  EXPECT_EQ(block.view().i32(9), 1) << "the command's answer is written";

  EXPECT_EQ(inside.finalized, 1);
  EXPECT_EQ(inside.finalizeCode, PT_OK);
  EXPECT_TRUE(inside.blankAlive);
  EXPECT_TRUE(inside.managerAlive);
  EXPECT_EQ(inside.initialized, 0);
  EXPECT_EQ(inside.initializeCode, PT_ERR_EXCEPTION);
  EXPECT_EQ(inside.processed, 0);
  EXPECT_EQ(inside.processCode, PT_ERR_NOT_FOUND);

  // The postponed shutdown has run by the time the outermost call returns; no further PT_Finalize
  // is made.
  EXPECT_EQ(TestBlank::destroyed - destroyedBefore, 1);
  EXPECT_EQ(ObjectManager(), nullptr);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_NE(LogText().find("Зависших объектов: 1\r\n"), std::string::npos) << LogText();
  EXPECT_NE(LogText().find("PT_Initialize -> FAIL Message:"), std::string::npos) << LogText();
  // The served lambda refers to locals of this test, so it is removed before the plug-in starts
  // again.
  host.Unserve(hmArchiveBlank);
  ASSERT_TRUE(Initialize()) << "a later start works";
  EXPECT_NE(CreateBlank(101, 1, 0), 0u);
}

} // namespace
} // namespace pt::test
