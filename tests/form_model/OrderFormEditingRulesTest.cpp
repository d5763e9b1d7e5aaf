// The order form's editing rules on a view without windows: what the look-ups ask (the pick
// list's lines and place), what an answer or a cancel does to the fields and the blank, the
// check lists of notes and services, the category's list, the ordered time and the duration.

#include "forms/model/OrderFormEditing.h"

#include <gtest/gtest.h>

#include "FakeFormView.h"
#include "forms/model/VirtualKeyCodes.h"
#include "order/CategoryList.h"
#include "order/OrderDirectory.h"
#include "order/PINCodeMTF.h"
#include "rtl/StringList.h"

namespace pt::test {
namespace {

// Pads the directory columns expected below. The count must not be negative, since the cast to
// size_t would turn it into a huge length.
std::string Spaces(int count) { return std::string(static_cast<size_t>(count), ' '); }

// The fixture plays the form for the rules it tests: it is handed to tOrderFormEditing as the
// callback side, so the rules ask it for the editable blank and give it the new texts of the two
// lists. Input goes in through the fake view, and results are read from the view, the blank and
// the host's messages.
class OrderEditing : public OrderTest, public tOrderEditingForm {
protected:
  OrderEditing() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    form_.ShowBlank(&blank_);
    editing_.RegisterExitProcs(procs_);
    // Each rectangle is left, top, width, height. Place and code together run from 82 to 334 + 100
    // = 434, which makes the width of 352 expected of the settlement list.
    view_.rects["edDestPlace"] = {82, 18, 250, 20};
    view_.rects["edDestCode"] = {334, 18, 100, 20};
    view_.rects["edDestName"] = {82, 66, 353, 21};
  }
  ~OrderEditing() override {
    // Members are destroyed only after this body, so the form lets go of the blank while both
    // still exist. The category list is not a member and has to be emptied by hand, or its entries
    // would reach the next test.
    form_.ShowBlank(nullptr);
    CategoryList().Clear();
  }

  [[nodiscard]] tCustomMTF5* EditableOrderBlank() const override {
    // Null stands for an order that may not be changed: either the form no longer shows this blank
    // or the test has cleared editable_. The cast is needed because the method is const while the
    // rules write through the result; blank_ itself is not a const object.
    return form_.blank == &blank_ && editable_ ? const_cast<tPINCodeMTF*>(&blank_) : nullptr;
  }
  [[nodiscard]] const tRMTBlank* ShownBlank() const override { return form_.blank; }
  // Each call is appended rather than overwriting the last, so a test can tell "never called" from
  // "called with an empty list".
  void SetNotesText(const std::string& commaText) override { notesTexts_.push_back(commaText); }
  void SetServicesText(const std::string& commaText) override { servicesTexts_.push_back(commaText); }

  // The operator's text in a field, then its exit procedure; the control it names next.
  std::string TypeAndLeave(const char* field, const char* typed, tExitReason reason) {
    view_.Type(field, typed);
    // Starts empty, so an empty result means that the exit procedure named no control to go to.
    std::string next;
    procs_.Run(field, reason, next);
    return next;
  }

  tPINCodeMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
  FakeForm form_;
  bool editable_ = true;
  tFakeFormView view_;
  // Handed view_ on construction, so it has to stay declared below it.
  tOrderFormEditing editing_{view_, *this};
  tExitProcs procs_;
  Directory directory_{host_};
  std::vector<std::string> notesTexts_;
  std::vector<std::string> servicesTexts_;
};

TEST_F(OrderEditing, ASettlementNobodyKnowsIsReportedAndItsCodeEmptied) {
  // The old code is put into both the blank and its field, because a code left in either would
  // belong to another place than the one typed. The directory stays empty, so the look-up finds
  // nothing.
  blank_.SetDestCode("495");
  view_.SetText("edDestCode", "495");
  TypeAndLeave("edDestPlace", "ХОЛМЫ", erNavigate);
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Город не найден в базе данных!"});
  EXPECT_EQ(blank_.GetDestPlace(), "ХОЛМЫ");
  EXPECT_EQ(blank_.GetDestCode(), "");
  EXPECT_EQ(view_.Text("edDestCode"), "");
  EXPECT_TRUE(view_.pickLists.empty());
}

TEST_F(OrderEditing, TheOnlySettlementFoundIsTakenWithoutAListForEitherReason) {
  directory_.settlements = {kTver};
  for (tExitReason reason : {erNavigate, erLeave}) {
    SCOPED_TRACE(reason);
    // Both values are emptied for each reason; otherwise the second round could pass on what the
    // first one stored.
    blank_.SetDestPlace({});
    blank_.SetDestCode({});
    view_.SetText("edDestCode", {});
    TypeAndLeave("edDestPlace", "ТВЕ", reason);
    EXPECT_TRUE(view_.pickLists.empty());
    EXPECT_EQ(blank_.GetDestPlace(), "ТВЕРЬ");
    EXPECT_EQ(blank_.GetDestCode(), "4822") << "the long-distance prefix is not part of the code";
    EXPECT_EQ(view_.Text("edDestPlace"), "ТВЕРЬ");
    EXPECT_FALSE(view_.IsModified("edDestPlace"));
  }
}

TEST_F(OrderEditing, SeveralSettlementsArePickedUnderThePlaceAsWideAsPlaceAndCode) {
  directory_.settlements = {kMoscow, kMoscowRegion};
  // Answers are zero-based: 2 takes the third line, the region with code 496.
  view_.pickAnswers = {2};
  EXPECT_EQ(TypeAndLeave("edDestPlace", "МОСК", erNavigate), "");
  ASSERT_EQ(view_.pickLists.size(), 1u);
  const tPickListAsk& asked = view_.pickLists[0];
  // The name column is 25 characters wide: МОСКВА has 6 and gets 19 spaces, МОСКВА Г. has 9 and
  // gets 16. The region's name is cut to 25 in the line, yet the blank receives it whole, so the
  // answer must lead back to the entry found and not to the text of the line.
  EXPECT_EQ(asked.lines,
            (std::vector<std::string>{"МОСКВА" + Spaces(19) + " 495", "МОСКВА Г." + Spaces(16) + " 495",
                                      "МОСКОВСКАЯ ОБЛАСТНАЯ ТЕРР 496"}));
  // The offset of 20 is the height of edDestPlace, which puts the list right under the field.
  EXPECT_EQ(asked.placement, (tListPlacement{"edDestPlace", 20, 0, 352, 0, {}}));
  EXPECT_EQ(asked.preselected, -1);
  EXPECT_EQ(blank_.GetDestPlace(), "МОСКОВСКАЯ ОБЛАСТНАЯ ТЕРРИТОРИЯ");
  EXPECT_EQ(blank_.GetDestCode(), "496");
  EXPECT_EQ(view_.Text("edDestCode"), "496");
}

TEST_F(OrderEditing, CancellingThePickListKeepsTheFocusWithTheCaretAtTheEnd) {
  // This entry alone already gives a choice, since it brings both МОСКВА and МОСКВА Г., so a list
  // is asked for.
  directory_.settlements = {kMoscow};
  view_.pickAnswers = {-1};
  // Naming the field just left is how the exit procedure keeps the focus there. The four letters
  // take eight bytes in UTF-8, so a caret counted in bytes would land at 8.
  EXPECT_EQ(TypeAndLeave("edDestPlace", "МОСК", erNavigate), "edDestPlace");
  EXPECT_EQ(view_.At("edDestPlace").caret, 4) << "characters, not bytes";
  EXPECT_EQ(view_.Text("edDestPlace"), "МОСК");
  EXPECT_EQ(blank_.GetDestPlace(), "МОСК") << "the typed place is kept";
  EXPECT_EQ(blank_.GetDestCode(), "");
}

// With erLeave the focus is already moving on, so no list may open. The typed place is still
// stored, but with several matches no code can be chosen and the old 812 stays.
TEST_F(OrderEditing, LeavingWithoutNavigatingNeverAsksAndTakesNothingOfSeveral) {
  directory_.settlements = {kMoscow};
  blank_.SetDestCode("812");
  view_.SetText("edDestCode", "812");
  TypeAndLeave("edDestPlace", "МОСКВА", erLeave);
  EXPECT_TRUE(view_.pickLists.empty());
  EXPECT_EQ(blank_.GetDestPlace(), "МОСКВА");
  EXPECT_EQ(blank_.GetDestCode(), "812");
  EXPECT_EQ(view_.At("edDestPlace").caret, -1) << "the caret is left alone when the focus moves on";
}

TEST_F(OrderEditing, ACodeNamesItsSettlementAndAnUnknownOneIsReportedWithAnEight) {
  directory_.settlements = {kTver};
  TypeAndLeave("edDestCode", "4822", erNavigate);
  EXPECT_EQ(blank_.GetDestPlace(), "ТВЕРЬ");
  EXPECT_EQ(view_.Text("edDestPlace"), "ТВЕРЬ");
  EXPECT_TRUE(host_.ShownMessages().empty());
  // The setting is changed to show that it has no part in the message: the code is still reported
  // as 8999 and not as 0999.
  host_.SetTextParam(PT_PARAM_LONG_DISTANCE_PREFIX, "0");
  TypeAndLeave("edDestCode", "999", erNavigate);
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Код \"8999\"не найден в базе данных!"});
  // An unknown code empties nothing, unlike an unknown place, which clears the code beside it.
  EXPECT_EQ(blank_.GetDestCode(), "999");
  EXPECT_EQ(blank_.GetDestPlace(), "ТВЕРЬ");
}

TEST_F(OrderEditing, SeveralSubscribersArePickedAndFillTheCalledParty) {
  directory_.subscribers = {{"1234567", "Иванов Иван Иванович", "ул. Тверская", "7", "12"},
                            {"2223344", "Иванова Мария", "", "", ""}};
  view_.pickAnswers = {0};
  TypeAndLeave("edDestName", "ИВАНОВ", erNavigate);
  ASSERT_EQ(view_.pickLists.size(), 1u);
  // Phones are padded to 12 characters and names to 25, with a tab after each. The address is
  // joined from street, house and flat, with "кв." before the flat; a subscriber without an
  // address ends at the tab.
  EXPECT_EQ(view_.pickLists[0].lines, (std::vector<std::string>{
                                          "1234567     \t Иванов Иван Иванович     \t ул. Тверская 7 кв. 12",
                                          "2223344     \t Иванова Мария            \t",
                                      }));
  // 21 is the height of edDestName, so this list opens under its field as well, but takes its
  // width from its lines and not from the field.
  EXPECT_EQ(view_.pickLists[0].placement, (tListPlacement{"edDestName", 21, 0, plFitLines, 0, {}}));
  EXPECT_EQ(blank_.GetDestPhones(), "1234567");
  EXPECT_EQ(blank_.GetDestName(), "Иванов Иван Иванович");
  EXPECT_EQ(blank_.GetDestAddress(), "ул. Тверская 7 кв. 12");
  EXPECT_EQ(view_.Text("edDestPhones"), "1234567");
}

TEST_F(OrderEditing, APhoneListLeftChangedGoesIntoTheBlank) {
  view_.Type("edLocPhones", "2345678,5");
  editing_.PhoneListLeft("edLocPhones", "2345678,5", true);
  EXPECT_EQ(blank_.GetLocPhones(), "2345678,5");
  EXPECT_FALSE(view_.IsModified("edLocPhones"));
  // The last argument alone decides: 999 differs from the blank's empty list and is still not
  // stored while the flag is false.
  editing_.PhoneListLeft("edDestPhones", "999", false);
  EXPECT_EQ(blank_.GetDestPhones(), "") << "unmodified: the blank keeps its list";
  editing_.PhoneListLeft("edDestPhones", "999", true);
  EXPECT_EQ(blank_.GetDestPhones(), "999");
}

TEST_F(OrderEditing, NothingIsStoredOrAskedForAClosedOrder) {
  directory_.settlements = {kMoscow, kMoscowRegion};
  // From here EditableOrderBlank answers null. The directory does hold matches, so the missing
  // pick list can only come from the closed order. The key handlers return false, which leaves the
  // key untaken.
  editable_ = false;
  TypeAndLeave("edDestPlace", "МОСК", erNavigate);
  TypeAndLeave("edLocName", "ПЕТРОВ", erNavigate);
  EXPECT_TRUE(view_.pickLists.empty());
  EXPECT_EQ(blank_.GetDestPlace(), "");
  EXPECT_EQ(blank_.GetLocName(), "");
  EXPECT_FALSE(view_.IsModified("edLocName")) << "the flag is cleared all the same";
  EXPECT_FALSE(editing_.ListKeyDown("lbxServices", {vkSpace, 0, U' '}));
  EXPECT_FALSE(editing_.CategoryKeyDown({vkSpace, 0, U' '}));
}

TEST_F(OrderEditing, SpaceOrAltDownAsksForNamesToAddAndBackspaceDeletesTheSelectedOne) {
  const struct {
    const char* name;
    tKeyInput key;
    bool taken;
  } keys[] = {
      {"Space", {vkSpace, 0, U' '}, true},
      {"Shift+Space", {vkSpace, ssShift, U' '}, true},
      {"Alt+Down", {vkDown, ssAlt, 0}, true},
      {"Ctrl+Space", {vkSpace, ssCtrl, U' '}, false},
      {"Shift+Alt+Down", {vkDown, ssAlt | ssShift, 0}, false},
  };
  // Shift makes no difference to Space, but Alt+Down has to come with Alt alone. Recorded lists
  // and answers are cleared every round, so the count belongs to this key and an answer left over
  // by an untaken key does not reach the next one.
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    view_.checkLists.clear();
    // An empty optional is the operator cancelling the check list.
    view_.checkAnswers = {std::nullopt};
    EXPECT_EQ(editing_.ListKeyDown("lbxServices", k.key), k.taken);
    ASSERT_EQ(view_.checkLists.size(), k.taken ? 1u : 0u);
    if (k.taken) {
      EXPECT_EQ(view_.checkLists[0].placement,
                (tListPlacement{"lbxServices", 0, 0, plAnchorWidth, plUpward, {}}));
    }
    view_.checkAnswers.clear();
  }
  EXPECT_TRUE(servicesTexts_.empty()) << "a cancelled list adds nothing";
}

TEST_F(OrderEditing, TheTickedNamesAreAppendedAndBackspaceDeletesTheSelectedOne) {
  // The account's allowed names come with its authorisation: two notes and a service.
  host_.ServeServiceList({{1001, "ПО ВЫЗОВУ", ""}, {1002, "СРОЧНО", ""}, {20, "УВЕДОМЛЕНИЕ", ""}});
  // Setting the PIN brings the authorisation that loads the allowed names, so the service list has
  // to be served before it.
  blank_.SetPIN("1234");
  view_.SetItems("lbxSLNotes", {"СРОЧНО"});
  view_.SetCurrentItem("lbxSLNotes", 0);
  view_.checkAnswers = {std::vector<int32_t>{0}};
  EXPECT_TRUE(editing_.ListKeyDown("lbxSLNotes", {vkSpace, 0, U' '}));
  ASSERT_EQ(view_.checkLists.size(), 1u);
  // The notes list offers 1001 and 1002 but not the service 20. СРОЧНО is offered although the
  // order has it already, and its tick does not reflect that.
  EXPECT_EQ(view_.checkLists[0].items, (std::vector<tCheckItem>{{"ПО ВЫЗОВУ", false}, {"СРОЧНО", false}}))
      << "offered unticked";
  EXPECT_EQ(view_.Items("lbxSLNotes"), (std::vector<std::string>{"СРОЧНО", "ПО ВЫЗОВУ"}));
  EXPECT_EQ(view_.CurrentItem("lbxSLNotes"), 0) << "the selection stays where it was";
  // The form gets the whole list as comma text, in which a name holding a space is quoted and a
  // single word is not.
  EXPECT_EQ(notesTexts_, (std::vector<std::string>{"СРОЧНО,\"ПО ВЫЗОВУ\""}));

  // Deleting the last of two names leaves index 1 outside the list, so the selection has to move
  // back to 0.
  view_.SetCurrentItem("lbxSLNotes", 1);
  EXPECT_TRUE(editing_.ListKeyDown("lbxSLNotes", {vkBack, 0, 0}));
  EXPECT_EQ(view_.Items("lbxSLNotes"), (std::vector<std::string>{"СРОЧНО"}));
  EXPECT_EQ(view_.CurrentItem("lbxSLNotes"), 0) << "the selection stays in the list";
  EXPECT_EQ(notesTexts_.back(), "СРОЧНО");
  view_.SetCurrentItem("lbxSLNotes", -1);
  EXPECT_FALSE(editing_.ListKeyDown("lbxSLNotes", {vkBack, 0, 0})) << "nothing selected";
}

TEST_F(OrderEditing, NamesTickedForAnOrderReleasedMeanwhileGoNowhere) {
  struct Releasing final : tFakeFormView {
    FakeForm* form = nullptr;
    // Stands for an order released while the check list is open: the blank goes away first, and
    // then every name comes back ticked and confirmed. The rules must therefore ask for the
    // editable blank again after the list returns, and drop the names when there is none.
    bool CheckList(tCheckListAsk& ask) override {
      form->ShowBlank(nullptr);
      for (tCheckItem& item : ask.items) {
        item.ticked = true;
      }
      return true;
    }
  };
  Releasing view;
  view.form = &form_;
  tOrderFormEditing editing(view, *this);
  editing.ListKeyDown("lbxServices", {vkSpace, 0, U' '});
  EXPECT_TRUE(view.Items("lbxServices").empty());
  EXPECT_TRUE(servicesTexts_.empty());
}

TEST_F(OrderEditing, SpaceOnTheCategoryOffersTheListWithTheCurrentOneSelected) {
  // The list may hold entries from elsewhere, and both the preselected line and the stored number
  // depend on its order.
  CategoryList().Clear();
  for (const char* category : {"ОБЫЧНЫЙ", "СРОЧНЫЙ", "ЛЮКС"}) {
    CategoryList().Add(category);
  }
  view_.SetText("edCategType", "СРОЧНЫЙ");
  view_.pickAnswers = {2};
  EXPECT_TRUE(editing_.CategoryKeyDown({vkSpace, 0, U' '}));
  ASSERT_EQ(view_.pickLists.size(), 1u);
  EXPECT_EQ(view_.pickLists[0].lines, (std::vector<std::string>{"ОБЫЧНЫЙ", "СРОЧНЫЙ", "ЛЮКС"}));
  EXPECT_EQ(view_.pickLists[0].preselected, 1);
  EXPECT_EQ(view_.pickLists[0].placement, (tListPlacement{"edCategType", 0, 0, plAnchorWidth, 0, {}}));
  EXPECT_EQ(view_.Text("edCategType"), "ЛЮКС");
  // The pick has to count as the operator's own change, so that leaving the field stores it.
  EXPECT_TRUE(view_.IsModified("edCategType"));
  std::string next;
  procs_.Run("edCategType", erNavigate, next);
  // The blank keeps the category as its zero-based place in the list, so ЛЮКС becomes 2.
  EXPECT_EQ(blank_.GetCategory(), 2);
  EXPECT_FALSE(editing_.CategoryKeyDown({'A', 0, U'a'}));
}

TEST_F(OrderEditing, TheOrderedTimeIsNeverEarlierThanTheOrderItself) {
  view_.SetText("meOrderDate", "31.01.2024");
  view_.Type("meOrderTime", "08:00");
  std::string next;
  procs_.Run("meOrderTime", erNavigate, next);
  // Only the bound is checked, because the order's own time comes from the fixture and not from
  // this test.
  EXPECT_GE(blank_.GetProcTime(), blank_.GetOrderTime());
  // A time late enough is stored exactly as typed, together with the date from the field beside
  // it.
  view_.Type("meOrderTime", "11:15");
  procs_.Run("meOrderTime", erNavigate, next);
  EXPECT_EQ(FormatDateTime("DD.MM.YYYY HH:NN", blank_.GetProcTime()), "31.01.2024 11:15");
}

TEST_F(OrderEditing, TheDurationIsSelectedOnEntryAndStoredOnExit) {
  editing_.DurationEntered();
  EXPECT_TRUE(view_.At("meZakDur").allSelected);
  TypeAndLeave("meZakDur", "  5м. 3с.", erLeave);
  // Minutes and seconds are stored as seconds: 5 * 60 + 3 = 303. Without the seconds the text does
  // not count as a duration, so the blank keeps 303 and does not become 300.
  EXPECT_EQ(blank_.GetOrderDuration(), 303);
  TypeAndLeave("meZakDur", "  5м.", erLeave);
  EXPECT_EQ(blank_.GetOrderDuration(), 303) << "no duration, nothing stored";
}

TEST_F(OrderEditing, TheNotesAreStoredWhenTheOperatorLeavesThem) {
  view_.Type("mmNotes", "Позвонить\r\nпосле 18");
  editing_.NotesExit();
  // The line break is kept as the two characters CR and LF.
  EXPECT_EQ(blank_.GetMessage(), "Позвонить\r\nпосле 18");
  EXPECT_FALSE(view_.IsModified("mmNotes"));
}

} // namespace
} // namespace pt::test
