// The base form when the host comes back into the plug-in while the form is at work: a
// command's question is up and the host releases the blank (and puts another one in the
// form), or the host shows a blank from inside the hmFormHidden of a hide. The plug-in runs
// as a host has it: through its entry points, with blanks from the object manager's pool.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "FormFixture.h"
#include "ModalDriver.h"
#include "frame/BlankPool.h"
#include "frame/ObjectManager.h"
#include "log/Log.h"

namespace pt::test {
namespace {

// Freed blanks wait this long before their memory serves another blank, so that a use of a
// released blank is a use of poisoned memory under the address sanitizer.
constexpr std::size_t kReuseDelay = 64;

class FormReentry : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pt_reentry_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    logEnvironment_.emplace(LogEnvironment{(folder_ / "pt-host").string(), "pt_Dorvan.so"});
    blank_pool::SetReuseDelay(kReuseDelay);
    RegisterPaymentType(&BlankClassOf<FormTestBlank>(), &MakeQtBlankForm<TfmCustomMTF>, nullptr, nullptr,
                        nullptr);
    int32_t typeId = 0;
    const char* typeName = nullptr;
    int32_t rc = -1;
    ASSERT_EQ(PT_Initialize(0, &typeId, &typeName, TestHost::Callback(), &rc), 1);
    for (uint32_t code : {hmPostponeBlank, hmArchiveBlank, hmAnnulBlank, hmExecuteBlank, hmFormShown,
                          hmFormHidden, hmKeyPressed, hmIsHostBusy})
      host.ServeEmpty(code);
  }
  void TearDown() override {
    int32_t rc = -1;
    EXPECT_EQ(PT_Finalize(&rc), 1);
    RegisterPaymentType(nullptr, nullptr, nullptr, nullptr, nullptr);
    blank_pool::SetReuseDelay(0);
    logEnvironment_.reset();
    std::filesystem::remove_all(folder_);
  }

  uint32_t Create(uint32_t hostHandle) {
    Block block(PT_MIN_pmCreateBlank);
    block.view().setU32(9, hostHandle);
    block.view().setI32(17, static_cast<int32_t>(hostHandle));
    block.view().setI32(21, 0);
    int32_t rc = -1;
    PT_ProcessMessage(0, pmCreateBlank, block.data(), &rc);
    return block.view().u32(33);
  }
  void Release(uint32_t blank) {
    int32_t rc = -1;
    PT_ProcessMessage(blank, pmReleaseObject, nullptr, &rc);
  }
  // The window handle pmShowInForm answers (0: no form bound).
  uint32_t ShowInForm(uint32_t blank) {
    Block block(PT_MIN_BOOL_ANSWER);
    int32_t rc = -1;
    EXPECT_EQ(PT_ProcessMessage(blank, pmShowInForm, block.data(), &rc), 1);
    return block.view().u32(9);
  }
  // Property 6, "shown", as the host reads it.
  int32_t IsShown(uint32_t blank) {
    Block block(PT_MIN_pmGetProperty + 8);
    block.view().setI32(9, 6);
    block.view().setI32(13, 4);
    block.view().setI32(17, PT_MIN_pmGetProperty);
    int32_t rc = -1;
    PT_ProcessMessage(blank, pmGetProperty, block.data(), &rc);
    return block.view().i32(PT_MIN_pmGetProperty);
  }
  tRMTBlank* Object(uint32_t blank) { return dynamic_cast<tRMTBlank*>(ObjectManager()->FindBlank(blank)); }
  QtBlankForm& Form() { return static_cast<QtBlankForm&>(*PTRegistration().Form); }
  // A key as the operator types it into the form.
  void Type(Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused != nullptr && focused->window() == Form().Widget() ? focused : Form().Widget();
    QTest::keyClick(target, key);
  }
  // Messages the plug-in sent about `blank` (its host handle) with `code`.
  size_t Sent(uint32_t code) const { return host.MessagesWith(code).size(); }

  // The form and the blanks agree: the form's blank points back at the form, and no other
  // blank points at it.
  void ExpectBoundBothWays(std::initializer_list<uint32_t> blanks) {
    for (uint32_t handle : blanks) {
      tRMTBlank* blank = Object(handle);
      ASSERT_NE(blank, nullptr);
      const bool formShowsIt = Form().Blank() == blank;
      EXPECT_EQ(blank->Form() != nullptr, formShowsIt) << "blank " << handle;
      EXPECT_EQ(IsShown(handle), formShowsIt && Form().IsVisible() ? 1 : 0) << "blank " << handle;
    }
  }

  TestHost host;

private:
  std::filesystem::path folder_;
  std::optional<ScopedLogEnvironment> logEnvironment_;
};

// While the command's question is up the host releases the shown blank, creates another and
// shows it in the form; the operator then answers OK. The command belonged to the blank
// that went away: nothing is done, to either. Each case runs with the pool handing a freed
// block straight to the next blank (the new blank then sits where the old one was) and with
// the reuse delayed (a touch of the old blank is then a touch of poisoned memory).
TEST_F(FormReentry, ACommandWhoseBlankWentAwayDuringTheQuestionDoesNothing) {
  struct tCase {
    const char* name;
    Qt::Key key;
    uint32_t told; // what the command tells the host
    bool showAnother;
  };
  const tCase cases[] = {
      {"postpone, another blank shown", Qt::Key_Home, hmPostponeBlank, true},
      {"archive, another blank shown", Qt::Key_End, hmArchiveBlank, true},
      {"annul, another blank shown", Qt::Key_Delete, hmAnnulBlank, true},
      {"duplicate, another blank shown", Qt::Key_Insert, hmDuplicateBlank, true},
      {"postpone, the form left empty", Qt::Key_Home, hmPostponeBlank, false},
  };
  uint32_t hostHandle = 0x100;
  for (const std::size_t reuseDelay : {std::size_t{0}, kReuseDelay})
    for (const tCase& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(reuseDelay == 0 ? "freed blocks reused at once" : "reuse of freed blocks delayed");
      blank_pool::SetReuseDelay(reuseDelay);
      const uint32_t first = Create(++hostHandle);
      ASSERT_NE(first, 0u);
      ShowInForm(first);
      ASSERT_EQ(Form().Blank(), Object(first));
      uint32_t second = 0;
      host.ClearMessages();
      ModalDriver driver([&](QWidget& dialog) {
        Release(first);
        if (c.showAnother) {
          second = Create(++hostHandle);
          ShowInForm(second);
        }
        QTest::keyClick(&dialog, Qt::Key_Return);
      });
      Type(c.key);
      EXPECT_EQ(driver.Opened(), 1);
      EXPECT_EQ(Sent(c.told), 0u);
      if (c.showAnother) {
        EXPECT_EQ(Form().Blank(), Object(second));
        ExpectBoundBothWays({second});
        Release(second);
      } else {
        EXPECT_EQ(Form().Blank(), nullptr);
      }
    }
}

// The same commands with the blank left alone still do their work: the test above fails
// for the right reason.
TEST_F(FormReentry, ACommandWhoseBlankStaysIsCarriedOut) {
  const uint32_t blank = Create(0x200);
  ShowInForm(blank);
  host.ClearMessages();
  ModalDriver driver([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  Type(Qt::Key_Home);
  EXPECT_EQ(Sent(hmPostponeBlank), 1u);
}

// A is shown; the host hides it, and from inside hmFormHidden shows B. Whichever way the
// hide came, the show inside it is refused and says so; nothing points one way only, and
// shutting down afterwards touches no freed form.
TEST_F(FormReentry, AShowInsideAHideIsRefusedAndSaysSo) {
  struct tCase {
    const char* name;
    std::function<void(uint32_t shown)> hide;
  };
  const tCase cases[] = {
      {"pmHideFromForm",
       [](uint32_t shown) {
         int32_t rc = -1;
         PT_ProcessMessage(shown, pmHideFromForm, nullptr, &rc);
       }},
      {"pmHideForm",
       [](uint32_t) {
         int32_t rc = -1;
         PT_ProcessMessage(0, pmHideForm, nullptr, &rc);
       }},
      {"Esc", [this](uint32_t) { Type(Qt::Key_Escape); }},
  };
  uint32_t hostHandle = 0x300;
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t a = Create(++hostHandle);
    const uint32_t b = Create(++hostHandle);
    ASSERT_NE(ShowInForm(a), 0u);
    uint32_t answered = 0xFFFFFFFF;
    bool shownInside = false;
    host.Serve(hmFormHidden, [&](uint32_t, BlockView*) {
      if (!shownInside) {
        shownInside = true;
        answered = ShowInForm(b);
      }
      return true;
    });
    c.hide(a);
    host.ServeEmpty(hmFormHidden);
    EXPECT_TRUE(shownInside);
    EXPECT_EQ(answered, 0u) << "no form bound to B";
    EXPECT_FALSE(Form().IsVisible());
    EXPECT_EQ(Form().Blank(), nullptr);
    ExpectBoundBothWays({a, b});
    // Shown afterwards, B is shown as usual.
    EXPECT_NE(ShowInForm(b), 0u);
    ExpectBoundBothWays({a, b});
    EXPECT_EQ(IsShown(b), 1);
    Release(a);
    Release(b);
  }
}

// A saved blank asked for from inside hmFormHidden is refused with its failure code.
TEST_F(FormReentry, ASavedBlankShownInsideAHideFailsWithItsCode) {
  const uint32_t a = Create(0x400);
  ShowInForm(a);
  int32_t savedCode = -1;
  host.Serve(hmFormHidden, [&](uint32_t, BlockView*) {
    if (savedCode == -1) {
      const std::string state = "1=4711\r\n";
      Block block(static_cast<uint32_t>(PT_MIN_pmShowSavedBlank + state.size()));
      block.view().setI32(13, static_cast<int32_t>(state.size()));
      block.view().setI32(17, PT_MIN_pmShowSavedBlank);
      block.view().copyIn(PT_MIN_pmShowSavedBlank,
                          std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
      PT_ProcessMessage(0, pmShowSavedBlank, block.data(), &savedCode);
    }
    return true;
  });
  int32_t rc = -1;
  PT_ProcessMessage(a, pmHideFromForm, nullptr, &rc);
  host.ServeEmpty(hmFormHidden);
  EXPECT_EQ(savedCode, PT_ERR_SHOW_SAVED);
  EXPECT_FALSE(Form().IsVisible());
  ExpectBoundBothWays({a});
}

} // namespace
} // namespace pt::test
