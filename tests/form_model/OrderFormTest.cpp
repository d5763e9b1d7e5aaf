// The order form's model as one piece, as a back-end drives it: its keys reach the PIN's exit
// procedure and the menu's commands, and its blank operations store the fields.

#include "forms/model/OrderForm.h"

#include <gtest/gtest.h>

#include "FakeFormView.h"
#include "forms/model/FormDesign.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

class OrderFormModel : public OrderTest, public tOrderFormShell {
protected:
  OrderFormModel() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    blank_->SetDestPhones("1234567");
    form_.ShowBlank(blank_.get());
    model_.ShowBlank(*blank_);
  }
  ~OrderFormModel() override { form_.ShowBlank(nullptr); }

  [[nodiscard]] tRMTBlank* ShownBlank() const override { return shown_; }
  [[nodiscard]] bool ShowsSavedState() const override { return savedState_; }
  void ReleaseBlank() override { shown_ = nullptr; }
  void ClickButton(std::string_view /*button*/) override {}
  void PaintAddInfo(const std::string& /*text*/) override {}
  void ClearModified() override {}
  void Activated() override {}
  void HostBusy() override {}

  // A key with nothing held, as the back-end forwards it from the focused control.
  bool Press(std::string_view control, uint16_t key) {
    view_.focused = std::string(control);
    return model_.Input().KeyDown({key, 0, 0});
  }

  FakeForm form_;
  tFakeFormView view_;
  std::unique_ptr<tPINCodeMTF> blank_ = std::make_unique<tPINCodeMTF>(kHostHandle, 0, kKeyHigh, kKeyLow);
  tRMTBlank* shown_ = blank_.get();
  bool savedState_ = false;
  tOrderForm model_{view_, *this, KeyboardLayoutOf(DorvanFormDesign())};
};

TEST_F(OrderFormModel, ANewPINGoesIntoTheBlankAndOnToTheMissingCalledCode) {
  blank_->SetServNotes("\"Не отвечает\"");
  view_.Type("edPIN", "1111");
  EXPECT_TRUE(Press("edPIN", vkTab));
  EXPECT_EQ(blank_->GetPIN(), "1111");
  // The old account's choices go with it.
  EXPECT_EQ(blank_->GetServNotes(), "");
  EXPECT_EQ(view_.focused, "edDestCode");
  EXPECT_FALSE(view_.IsModified("edPIN"));
}

TEST_F(OrderFormModel, StoringTheFieldsTakesThePINTypedAsItStands) {
  view_.Type("edPIN", "2222");
  view_.focused.clear();
  model_.StoreToBlank();
  EXPECT_EQ(blank_->GetPIN(), "2222");
}

// PgUp is the menu's execute: the blank refuses it here (not authorised), which only a command
// that ran can say.
TEST_F(OrderFormModel, PgUpRunsTheExecuteCommandOfALiveBlankButNotOfASavedStateShownForReading) {
  savedState_ = true;
  Press("meOrderDate", vkPrior);
  EXPECT_TRUE(host_.ShownMessages().empty());
  savedState_ = false;
  EXPECT_TRUE(Press("meOrderDate", vkPrior));
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Бланк не авторизован!"});
  EXPECT_EQ(host_.Count(hmExecuteBlank), 0U);
}

} // namespace
} // namespace pt::test
