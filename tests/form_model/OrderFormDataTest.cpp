// The order form's data rules on a view without windows: the blank into the controls and back,
// the rules that open and close the fields, and the cost line with its colours.

#include "forms/model/OrderFormData.h"

#include <gtest/gtest.h>

#include <functional>

#include "FakeFormView.h"
#include "forms/model/BlankMenu.h"
#include "forms/model/FormDesign.h"
#include "forms/model/KeyboardLayout.h"
#include "frame/DialAddress.h"
#include "order/CategoryList.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"
#include "rtl/StringList.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

// The fixture plays the form around the data rules: data_ writes the controls into view_ and calls
// back into the overrides below, which record the calls for the tests to compare. The order itself
// comes from the host scene of OrderTest.
class OrderData : public OrderTest, public tOrderDataForm {
protected:
  // The tariff and the session have to be served before an order asks for them. The two cost
  // labels get a real size because UpdateCostInfo leaves a label that cannot be seen empty.
  OrderData() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    for (const char* label : {"lblOrderPayment", "lblMaxDuration"}) {
      view_.At(label);
      view_.rects[label] = {0, 88, 125, 17};
    }
  }
  // The category list is shared by the whole program, so entries left here would turn up in the
  // next test.
  ~OrderData() override {
    form_.ShowBlank(nullptr);
    CategoryList().Clear();
  }

  void PaintAddInfo(const std::string& text) override { painted_.push_back(text); }
  // A fixed answer that matches the "Счет 1" stored in the round-trip test; with another text,
  // storing back would change the blank there.
  [[nodiscard]] std::string AddInfoText() const override { return "Счет 1"; }
  void ClearModified() override { ++modifiedCleared_; }
  void UpdateControlStates() override { ++statesUpdated_; }

  // A fresh order with both parties' numbers, shown.
  std::unique_ptr<tPINCodeMTF> ShownOrder() {
    // Takes the previous order off the form before a new one goes on. The caller owns the blank
    // returned and has to keep it for as long as the form shows it.
    form_.ShowBlank(nullptr);
    auto blank = std::make_unique<tPINCodeMTF>(kHostHandle, 0, kKeyHigh, kKeyLow);
    blank->SetDestCode("495");
    blank->SetDestPhones("1234567");
    blank->SetLocPhones("2345678");
    form_.ShowBlank(blank.get());
    return blank;
  }

  FakeForm form_;
  tFakeFormView view_;
  // Built from view_ and the fixture itself, so it has to be declared after view_.
  tOrderFormData data_{view_, *this};
  std::vector<std::string> painted_;
  int modifiedCleared_ = 0;
  int statesUpdated_ = 0;
};

TEST_F(OrderData, EveryFieldShownAndStoredBackLeavesTheBlankAsItWas) {
  CategoryList().Add("ОБЫЧН");
  CategoryList().Add("СРОЧН");
  auto blank = ShownOrder();
  // Categories count from zero, so 1 is the second entry, СРОЧН.
  blank->SetCategory(1);
  blank->SetDestPlace("Москва");
  blank->SetDestName("ИВАНОВ");
  blank->SetDestAddress("УЛ. ЛЕНИНА, 1");
  blank->SetLocName("ПЕТРОВ");
  blank->SetMessage("Первая строка\r\nВторая строка");
  blank->SetProcTime(EncodeDateTime(2024, 2, 3, 7, 5, 0));
  // 605 seconds are the 10 minutes and 5 seconds expected below. In the notes the quotes hold ПО
  // ВЫЗОВУ together, and the comma outside them splits the text into two items.
  blank->StoreFormFields(FieldsOf(*blank, 605, "Счет 1", "\"ПО ВЫЗОВУ\",СРОЧНО", "УВЕДОМЛЕНИЕ"));
  // The whole saved text is the yardstick, so a saved field that Load or Store drops or reformats
  // shows up without a check of its own.
  const std::string before = blank->SaveToText();
  data_.Load(*blank);

  // Every field's text is the Qt form's test; here what only the model's texts show.
  EXPECT_EQ(view_.Text("edCategType"), "СРОЧН");
  EXPECT_EQ(view_.Text("meZakDur"), " 10м. 5с.");
  EXPECT_EQ(view_.Text("mmNotes"), "Первая строка\r\nВторая строка") << "the blank's own line breaks";
  EXPECT_EQ(view_.Items("lbxSLNotes"), (std::vector<std::string>{"ПО ВЫЗОВУ", "СРОЧНО"}));
  EXPECT_EQ(view_.Items("lbxServices"), (std::vector<std::string>{"УВЕДОМЛЕНИЕ"}));
  EXPECT_EQ(view_.CurrentItem("lbxSLNotes"), -1) << "no selection where the operator is not";
  EXPECT_EQ(painted_, (std::vector<std::string>{"Счет 1"}));
  EXPECT_EQ(modifiedCleared_, 1);

  data_.Store(*blank);
  EXPECT_EQ(blank->SaveToText(), before);
}

// The list has the focus and its third entry, index 2, is selected. The reload leaves two entries,
// so the selection has to move to index 1, the last one, and not be lost.
TEST_F(OrderData, TheListTheOperatorWorksInKeepsItsSelectionThroughAReload) {
  auto blank = ShownOrder();
  blank->SetServices("А,Б,В");
  view_.SetItems("lbxServices", {"А", "Б", "В"});
  view_.SetCurrentItem("lbxServices", 2);
  view_.focused = "lbxServices";
  blank->SetServices("А,Б");
  data_.Load(*blank);
  EXPECT_EQ(view_.CurrentItem("lbxServices"), 1) << "kept inside the shorter list";
}

TEST_F(OrderData, StoringTheFieldsFollowsTheirRules) {
  CategoryList().Add("ОБЫЧН");
  // Chosen to differ from the test clock, which stands at 31.01.2024 09:30. A fallback is then
  // visible, and it replaces one half only: a bad date keeps 07:05, a bad time keeps 3 February.
  const TDateTime ordered = EncodeDateTime(2024, 2, 3, 7, 5, 0);
  const struct {
    const char* name;
    std::function<void(tPINCodeMTF&)> arrange;
    // nullptr types nothing, so the row stores just what Load has shown.
    const char* control;
    const char* typed;
    std::function<void(tPINCodeMTF&)> expect;
  } cases[] = {
      {"a date that is none falls back to today",
       {},
       "meOrderDate",
       "31.02.2024",
       [&](tPINCodeMTF& b) { EXPECT_EQ(b.GetProcTime(), EncodeDateTime(2024, 1, 31, 7, 5, 0)); }},
      {"a blank date falls back to today",
       {},
       "meOrderDate",
       "  .  .    ",
       [&](tPINCodeMTF& b) { EXPECT_EQ(b.GetProcTime(), EncodeDateTime(2024, 1, 31, 7, 5, 0)); }},
      {"a time that is none falls back to now",
       {},
       "meOrderTime",
       "25:00",
       [&](tPINCodeMTF& b) { EXPECT_EQ(b.GetProcTime(), EncodeDate(2024, 2, 3) + TimeOf(TestNow())); }},
      {"a date and time typed are stored",
       {},
       "meOrderTime",
       " 9:15",
       [&](tPINCodeMTF& b) { EXPECT_EQ(b.GetProcTime(), EncodeDateTime(2024, 2, 3, 9, 15, 0)); }},
      {"a duration shorter than the talk is not stored", [](tPINCodeMTF& b) { b.SetTalkDuration(120); },
       "meZakDur", "  1м.30с.", [](tPINCodeMTF& b) { EXPECT_EQ(b.GetOrderDuration(), 300); }},
      {"a duration as long as the talk is stored", [](tPINCodeMTF& b) { b.SetTalkDuration(120); }, "meZakDur",
       "  2м. 0с.", [](tPINCodeMTF& b) { EXPECT_EQ(b.GetOrderDuration(), 120); }},
      {"a blank duration is no seconds",
       {},
       "meZakDur",
       "   м.  с.",
       [](tPINCodeMTF& b) { EXPECT_EQ(b.GetOrderDuration(), 0); }},
      {"a category outside the list shows nothing and stays", [](tPINCodeMTF& b) { b.SetCategory(5); },
       nullptr, nullptr, [](tPINCodeMTF& b) { EXPECT_EQ(b.GetCategory(), 5); }},
      {"phones are stored trimmed",
       {},
       "edDestPhones",
       "  7654321  ",
       [](tPINCodeMTF& b) { EXPECT_EQ(b.GetDestPhones(), "7654321"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto blank = ShownOrder();
    blank->SetProcTime(ordered);
    // The value that must survive a refused duration. With 120 seconds talked, 1:30 is 90 and is
    // dropped, leaving 300, while 2:00 is exactly 120 and is accepted.
    blank->SetOrderDuration(300);
    // Rows written with {} hold an empty std::function, and calling one would throw.
    if (c.arrange) {
      c.arrange(*blank);
    }
    // Load comes before the typing because Store reads the other controls as well; they must hold
    // this blank's values, not those of the previous row.
    data_.Load(*blank);
    if (c.control != nullptr) {
      view_.Type(c.control, c.typed);
    }
    data_.Store(*blank);
    c.expect(*blank);
  }
  // The table proved that category 5 survives a store; this checks what the field shows for it,
  // which is an empty text.
  auto outside = ShownOrder();
  outside->SetCategory(5);
  data_.Load(*outside);
  EXPECT_EQ(view_.Text("edCategType"), "");
}

// The states of the fields the rules decide: category, place and code, called phones
// writable, calling phones writable, date and time, duration, lists.
struct FieldStates {
  // The digits in each row of the rules test follow this order, so a new field has to be added at
  // the same place in every row.
  bool category, destPlace, destPhones, locPhones, orderTime, duration, lists;
  bool operator==(const FieldStates&) const = default;
};

// Lets a failed comparison print the states as seven digits, in the same form as the table rows.
std::ostream& operator<<(std::ostream& out, const FieldStates& s) {
  return out << s.category << s.destPlace << s.destPhones << s.locPhones << s.orderTime << s.duration
             << s.lists;
}

// The handle picks the channel, and the number is the same for both legs. An empty address stands
// for a call whose dial address is not known.
FakeCall Call(uint32_t handle, bool incoming, std::optional<tDialAddress> address, uint8_t talkState) {
  FakeCall call{handle, handle == kCallA ? kChannelA : kChannelB, "84951234567", incoming,
                std::move(address)};
  call.talkState = talkState;
  return call;
}

TEST_F(OrderData, EachRuleOpensAndClosesItsFields) {
  const tDialAddress subscriber = DialAddressOf("84951234567");
  // The returned function runs long after attach has ended, so it captures by value; references to
  // these parameters would dangle.
  const auto attach = [](char letter, bool incoming, std::optional<tDialAddress> address, uint8_t talkState) {
    return [=](OrderHost& h, tPINCodeMTF&) {
      h.Attach(letter, Call(letter == 'A' ? kCallA : kCallB, incoming, address, talkState));
    };
  };
  const auto connect = [](int32_t state) {
    return [=](OrderHost& h, tPINCodeMTF&) { h.SetConnection(kConnection, state); };
  };
  // Same digits as the subscriber, so rows that differ in the address alone show that its kind
  // decides, not the number.
  const tDialAddress service = DialAddressOf("84951234567", true);
  const struct {
    const char* name;
    bool authorised;
    std::function<void(OrderHost&, tPINCodeMTF&)> arrange;
    // 1 is open and 0 closed. In {1, 0, 0, 1, 1, 1, 1} the place, the code and the called phones
    // are closed and the rest stays open.
    FieldStates states;
  } cases[] = {
      {"no account: the duration and the lists wait for one", false, {}, {1, 1, 1, 1, 1, 0, 0}},
      {"an authorised account opens them", true, {}, {1, 1, 1, 1, 1, 1, 1}},
      // A talk or money taken also ends what the order may still execute: no duration.
      {"a talk held closes what was ordered",
       true,
       [](OrderHost&, tPINCodeMTF& b) { b.SetTalkDuration(30); },
       {0, 0, 0, 0, 0, 0, 1}},
      {"B dialled to a subscriber and answering locks the called party",
       true,
       attach('B', false, subscriber, 2),
       {1, 0, 0, 1, 1, 1, 1}},
      {"B dialled to a subscriber but not answering leaves place and code",
       true,
       attach('B', false, subscriber, 0),
       {1, 1, 0, 1, 1, 1, 1}},
      {"B dialled to a service number leaves the called party free",
       true,
       attach('B', false, service, 2),
       {1, 1, 1, 1, 1, 1, 1}},
      {"an incoming B call leaves the called party free",
       true,
       attach('B', true, subscriber, 2),
       {1, 1, 1, 1, 1, 1, 1}},
      {"a B call without a dial address counts as dialled to a subscriber",
       true,
       attach('B', false, std::nullopt, 2),
       {1, 0, 0, 1, 1, 1, 1}},
      {"money on B locks both parties and the time",
       true,
       [](OrderHost&, tPINCodeMTF& b) { b.SetBSum(10000); },
       {1, 0, 0, 0, 0, 0, 1}},
      {"money on A locks the calling phones and the time",
       true,
       [](OrderHost&, tPINCodeMTF& b) { b.SetASum(10000); },
       {1, 1, 1, 0, 0, 0, 1}},
      {"A dialled out locks the calling phones",
       true,
       attach('A', false, subscriber, 0),
       {1, 1, 1, 0, 1, 1, 1}},
      {"an incoming A call leaves them", true, attach('A', true, subscriber, 0), {1, 1, 1, 1, 1, 1, 1}},
      {"an idle connection locks the calling phones only", true, connect(0), {1, 1, 1, 0, 1, 1, 1}},
      {"a talking connection locks time, duration and lists", true, connect(1), {1, 1, 1, 0, 0, 0, 0}},
      {"a connection in another state locks the time", true, connect(2), {1, 1, 1, 0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto blank = ShownOrder();
    if (c.authorised) {
      // A PIN is what makes the account count as authorised in these rows.
      blank->SetPIN("1234");
    }
    if (c.arrange) {
      c.arrange(host_, *blank);
    }
    data_.ApplyFieldStates(*blank);
    // Phone fields are judged by readOnly, the others by enabled. A pair counts as open when both
    // controls are, so one left closed by mistake fails the open rows.
    const FieldStates shown{view_.At("edCategType").enabled,
                            view_.At("edDestPlace").enabled && view_.At("edDestCode").enabled,
                            !view_.At("edDestPhones").readOnly,
                            !view_.At("edLocPhones").readOnly,
                            view_.At("meOrderDate").enabled && view_.At("meOrderTime").enabled,
                            view_.At("meZakDur").enabled,
                            view_.At("lbxSLNotes").enabled && view_.At("lbxServices").enabled};
    EXPECT_EQ(shown, c.states);
    // Phone lists closed to changes show their numbers in grey.
    EXPECT_EQ(view_.At("edDestPhones").textColour,
              (c.states.destPhones ? tRgb{0, 0, 0} : tRgb{128, 128, 128}));
    // The host is shared by all rows, so both calls and the connection are removed here; otherwise
    // the next row would inherit their locks.
    host_.Detach('A');
    host_.Detach('B');
    host_.SetConnection(0, -1);
  }
}

TEST_F(OrderData, TheMaximumDurationShowsOnRedWhenNoSecondIsLeftAndOnlyWhereItCanBeSeen) {
  const struct {
    int32_t seconds;
    const char* shown;
    // At zero seconds the label turns white on red. Otherwise both colours must be unset, so that
    // it keeps its normal look.
    bool alarm;
  } cases[] = {{605, " Макс.длит.:   10:05с.", false}, {0, " Макс.длит.:    0:00с.", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The tariff's limit is set before the order is created and priced. 605 seconds show as 10:05,
    // with the minutes padded on the left.
    host_.Tariff().maxSeconds = c.seconds;
    auto blank = ShownOrder();
    blank->SetPIN("1234");
    data_.UpdateCostInfo(*blank);
    EXPECT_EQ(view_.Text("lblMaxDuration"), c.shown);
    EXPECT_EQ(view_.At("lblMaxDuration").colour,
              c.alarm ? std::optional<tRgb>(tRgb{255, 0, 0}) : std::nullopt);
    EXPECT_EQ(view_.At("lblMaxDuration").textColour,
              c.alarm ? std::optional<tRgb>(tRgb{255, 255, 255}) : std::nullopt);
  }
  // A label too small to show anything is not asked for.
  view_.rects["lblMaxDuration"] = {0, 0, 2, 17};
  // The two labels are hidden in different ways, one by a width of 2 and one by its visible flag.
  // The loop left a text in lblMaxDuration, so it has to be emptied and not just skipped.
  view_.At("lblOrderPayment").visible = false;
  auto blank = ShownOrder();
  blank->SetPIN("1234");
  data_.UpdateCostInfo(*blank);
  EXPECT_EQ(view_.Text("lblMaxDuration"), "");
  EXPECT_EQ(view_.Text("lblOrderPayment"), "");
}

TEST_F(OrderData, MoneyTakenShowsInRedAndTheCostSoFarInGreen) {
  auto blank = ShownOrder();
  blank->SetPIN("1234");
  data_.UpdateCostInfo(*blank);
  EXPECT_EQ(view_.Text("edFullSumm"), "0.00");
  EXPECT_EQ(view_.At("edFullSumm").textColour, (tRgb{0, 128, 0}));
  EXPECT_TRUE(view_.At("edFullSumm").readOnly);
  // Sums are kept in ten-thousandths, so 25000 shows as 2.50. The colour changes because money is
  // now taken on the order, not because of the amount.
  blank->SetBSum(25000);
  data_.UpdateCostInfo(*blank);
  EXPECT_EQ(view_.Text("edFullSumm"), "2.50");
  EXPECT_EQ(view_.At("edFullSumm").textColour, (tRgb{255, 0, 0}));
}

TEST_F(OrderData, PrintIsOfferedOnlyWithAnOperatorSignedIn) {
  tBlankMenu menu;
  tOrderFormData::AddMenuItems(menu);
  ASSERT_NE(menu.Find("miPrint"), nullptr);
  EXPECT_EQ(menu.Find("miPrint")->caption, "Печать");
  auto blank = ShownOrder();
  // Operator 0 is a valid one; a negative number alone means that nobody is signed in.
  for (int32_t oper : {-1, 0, 7}) {
    SCOPED_TRACE(oper);
    host_.SetParam(PT_PARAM_OPERATOR, oper);
    tOrderFormData::ShowMenuStates(menu, *blank);
    EXPECT_EQ(menu.Find("miPrint")->enabled, oper >= 0);
    EXPECT_EQ(menu.Find("miPrint")->visible, oper >= 0);
  }
  // Runs after the row for operator 7, so the item starts out visible and has to stay so when the
  // commands are hidden.
  menu.ShowCommands(false);
  EXPECT_TRUE(menu.Find("miPrint")->visible) << "a closed order may still be printed";
}

TEST_F(OrderData, ClearingEmptiesTheFieldsAndShowsTodayAndNoDuration) {
  auto blank = ShownOrder();
  // Fills the controls first, so the empty texts below are the work of Clear.
  data_.Load(*blank);
  data_.Clear();
  for (const char* edit : {"edDestCode", "edDestPhones", "edLocPhones", "edFullSumm", "mmNotes"}) {
    EXPECT_EQ(view_.Text(edit), "") << edit;
  }
  EXPECT_EQ(view_.Text("meOrderDate"), "31.01.2024");
  EXPECT_EQ(view_.Text("meOrderTime"), "09:30");
  // A cleared duration shows blanks, not zeros, though both would be read back as 0 seconds.
  EXPECT_EQ(view_.Text("meZakDur"), "   м.  с.");
  // Load and Clear together ask the form for one update of its control states.
  EXPECT_EQ(statesUpdated_, 1);
}

// Field 1 is the calling phones, 2 the called phones and 3 the duration. The duration alone is
// shown passing a refused focus on to the next tab stop, here lbxSLNotes, which is why the layout
// is handed in.
TEST_F(OrderData, AFocusRequestForTheDurationFallsToTheNextTabStopWhenItCannotTakeIt) {
  const tKeyboardLayout layout = KeyboardLayoutOf(DorvanFormDesign());
  data_.FocusField(3, layout);
  EXPECT_EQ(view_.focused, "meZakDur");
  view_.At("meZakDur").enabled = false;
  data_.FocusField(3, layout);
  EXPECT_EQ(view_.focused, "lbxSLNotes");
  data_.FocusField(1, layout);
  EXPECT_EQ(view_.focused, "edLocPhones");
  data_.FocusField(2, layout);
  EXPECT_EQ(view_.focused, "edDestPhones");
  // The focus is already here; the point is that it does not move on to a neighbour as it did from
  // the disabled duration.
  view_.At("edDestPhones").enabled = false;
  data_.FocusField(2, layout);
  EXPECT_EQ(view_.focused, "edDestPhones") << "nothing moves to a control that cannot take the focus";
  // A number that stands for no field leaves the focus where it is.
  data_.FocusField(7, layout);
  EXPECT_EQ(view_.focused, "edDestPhones");
}

} // namespace
} // namespace pt::test
