// Fields, setters with side effects, derived numbers and the host-facing answers of the order
// blank, seen through the PIN-code blank (the order blank itself is abstract).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "order/CategoryList.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

// Drives a PIN-code blank against a scripted host and checks what its setters store, which
// requests they cause and which answers the host gets back. Tests usually script the host first,
// then change fields or attach calls, and finally compare getters, saved-state values or the
// recorded requests. Order matters where results are cached: a request count is taken after the
// caches are filled, so that the difference belongs to the step under test. The last fixture
// replaces the tariff's limit with a fixed one to check how selections and durations react to it.
constexpr uint32_t kCallA = 0xA1;
constexpr uint32_t kCallB = 0xB1;

// An outgoing call: the fourth value, false, means not incoming. The dial address is built from
// the same number, and the flag marks it as a service number.
FakeCall Dialled(uint32_t handle, int32_t channel, const char* number, bool serviceNumber = false) {
  return {handle, channel, number, false, DialAddressOf(number, serviceNumber)};
}

// The same call marked as incoming, which changes how the blank derives its numbers from it.
FakeCall Incoming(uint32_t handle, int32_t channel, const char* number) {
  return {handle, channel, number, true, DialAddressOf(number)};
}

class CustomMTF5Test : public OrderTest {
protected:
  // The longest talk of both sides, answered with 300 seconds.
  void AnswerMaxDuration() {
    // The blank reads the allowed seconds from offset 64 of the answered record.
    host_.AnswerRequest(PT_REQ_TAR_MAX_DURATION, 0, [](BlockView& record) { record.setI32(64, 300); });
  }

  // The display text of the address the next talk check redials the side's call to; empty when
  // it redials nothing.
  std::string Redialled(char letter) {
    // The three messages need an answer before the talk check can redial. Clearing the log
    // afterwards limits the search below to what this check sends.
    host_.Host().ServeEmpty(hmDropCall);
    host_.Host().ServeEmpty(hmSetDialAddress);
    host_.Host().ServeEmpty(hmSetCallOption);
    host_.Host().ClearMessages();
    blank_.CheckTalkLimit();
    // Any letter other than A selects the B call.
    const uint32_t call = letter == 'A' ? kCallA : kCallB;
    for (TestHost::Message message : host_.Host().MessagesWith(hmSetDialAddress))
      if (message.handle == call) {
        BlockView view(message.sent.data(), static_cast<uint32_t>(message.sent.size()));
        // The address record starts at offset 10 of the message.
        return tDialAddress::FromBytes(view.bytes(10, tDialAddress::kSize)).DisplayText();
      }
    return {};
  }

  // Has a host handle and both key halves. Tests of a view blank build their own with handle 0 and
  // -1 for both halves.
  tPINCodeMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
};

TEST_F(CustomMTF5Test, NewBlankStartsWithItsInitialValues) {
  EXPECT_EQ(blank_.GetCategory(), -1);
  EXPECT_EQ(blank_.GetAccountCurrency(), -1);
  EXPECT_EQ(blank_.GetTalkDuration(), 0);
  EXPECT_FALSE(blank_.GetAccountBound());
  EXPECT_EQ(blank_.GetAuthState(), 0);
  // It has a tariff session, which asks about service type 12.
  AnswerMaxDuration();
  blank_.QueryMaxDuration("1112233", "", "", Now());
  std::vector<std::vector<uint8_t>> asked = host_.Requests(PT_REQ_TAR_MAX_DURATION);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(BlockView(asked[0].data(), static_cast<uint32_t>(asked[0].size())).i32(52), 12);
}

TEST_F(CustomMTF5Test, OnlyABlankWithADatabaseKeyKeepsTheAccountLists) {
  // Opened, a blank reads the directory's currencies and input zones into its lists; a blank
  // without a key has none to fill.
  tPINCodeMTF unkeyed(kHostHandle + 1, 0, -1, -1);
  // This blank has a host handle, so it is the missing key that keeps it from asking.
  unkeyed.AfterOpen(false);
  EXPECT_EQ(host_.RequestCount(PT_REQ_CURRENCIES), 0u);
  EXPECT_EQ(host_.RequestCount(PT_REQ_INPUT_ZONES), 0u);
  blank_.AfterOpen(false);
  EXPECT_EQ(host_.RequestCount(PT_REQ_CURRENCIES), 1u);
  EXPECT_EQ(host_.RequestCount(PT_REQ_INPUT_ZONES), 1u);
  // A key with only one half set still counts: such a blank asks the directory and the tariff.
  tPINCodeMTF halfKeyOpened(kHostHandle + 2, 0, -1, 5);
  halfKeyOpened.AfterOpen(false);
  EXPECT_EQ(host_.RequestCount(PT_REQ_CURRENCIES), 2u);
  // These two differ only in one key half and neither has a host handle, so the key decides
  // whether the tariff is asked.
  tPINCodeMTF view(0, 0, -1, -1);
  tPINCodeMTF halfKey(0, 0, -1, 5);
  AnswerMaxDuration();
  EXPECT_EQ(halfKey.QueryMaxDuration("1112233", "", "", Now()).seconds, 300);
  EXPECT_EQ(view.QueryMaxDuration("1112233", "", "", Now()).seconds, 0);
  // The one request is halfKey's; the view answered 0 seconds without asking.
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), 1u);
}

// ---- Phone setters ---------------------------------------------------------------------------

struct PhoneChange {
  const char* name;
  const char* before;
  const char* text;
  const char* stored;
  const char* redialled; // the first number the change added
};

class DestPhonesTest : public CustomMTF5Test, public ::testing::WithParamInterface<PhoneChange> {};

// The called numbers a change adds are dialled on the next talk check: the first of them.
TEST_P(DestPhonesTest, NormalisesAndRemembersTheAddedNumbers) {
  const PhoneChange& change = GetParam();
  // Redialling needs a call on the side. Its number 000 is in none of the lists, so it can't be
  // mistaken for an added one.
  host_.Attach('B', Dialled(kCallB, 3, "000"));
  blank_.SetDestPhones(change.before);
  // Added means absent from the previous list. NoneAdded expects no redial although the first set
  // had itself added 111 and 222, so a later change replaces what an earlier one left waiting.
  blank_.SetDestPhones(change.text);
  EXPECT_EQ(blank_.GetDestPhones(), change.stored);
  EXPECT_EQ(Redialled('B'), change.redialled);
}

// Items are compared without regard to letter case, but the new spelling is stored. Quotes stay
// only where an item needs them: "12 34" contains a space and keeps them, 56 loses them.
INSTANTIATE_TEST_SUITE_P(
    Changes, DestPhonesTest,
    ::testing::Values(PhoneChange{"FromEmpty", "", "111,222", "111,222", "111"},
                      PhoneChange{"OneAdded", "111,222", "222,333", "222,333", "333"},
                      PhoneChange{"NoneAdded", "111,222", "111", "111", ""},
                      PhoneChange{"LetterCaseIgnored", "abc", "ABC,def", "ABC,def", "def"},
                      PhoneChange{"QuotedItemsNormalised", "", "\"12 34\",\"56\"", "\"12 34\",56", "12 34"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomMTF5Test, LocPhonesRememberAddedNumbers) {
  host_.Attach('A', Dialled(kCallA, 2, "111"));
  blank_.SetLocPhones("111");
  blank_.SetLocPhones("111,222,333");
  EXPECT_EQ(blank_.GetLocPhones(), "111,222,333");
  EXPECT_EQ(Redialled('A'), "222");
  // The talk check uses up the waiting number, and 333 does not move up to take its place.
  EXPECT_EQ(Redialled('A'), "") << "dialled once";
}

struct AccountReread {
  const char* name;
  const char* before;
  const char* after;
  bool aCallAttached;
  // How many account selection requests the change should cause.
  size_t selections;
};

class LocPhonesAccountTest : public CustomMTF5Test, public ::testing::WithParamInterface<AccountReread> {};

TEST_P(LocPhonesAccountTest, ReadsTheAccountOfAChangedFirstNumberWithoutACallA) {
  const AccountReread& change = GetParam();
  blank_.SetLocPhones(change.before);
  if (change.aCallAttached)
    host_.Attach('A', Dialled(kCallA, 1, "5555"));
  FakeForm form;
  form.ShowBlank(&blank_);
  // Showing the blank may already refresh the form, so the test counts from here.
  const int refreshesBefore = form.refreshes;
  // Setting the first list may itself select an account; clearing the log leaves just the requests
  // of the change under test.
  host_.Host().ClearMessages();

  blank_.SetLocPhones(change.after);

  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SELECT_ACCOUNT), change.selections);
  // One refresh is expected per change, whether or not the account was read.
  EXPECT_EQ(form.refreshes, refreshesBefore + 1);
  // Detaches the blank before the form goes out of scope.
  form.ShowBlank(nullptr);
}

// Only the first number counts: in FirstChanged 111 is still in the list but no longer leads it,
// so the account is read. Clearing the list also counts as a change of the first number, and an
// attached A call suppresses the read.
INSTANTIATE_TEST_SUITE_P(Changes, LocPhonesAccountTest,
                         ::testing::Values(AccountReread{"FirstChanged", "111,222", "333,111", false, 1},
                                           AccountReread{"FirstKept", "111,222", "111,333", false, 0},
                                           AccountReread{"FirstChangedWithCallA", "111,222", "333,111", true,
                                                         0},
                                           AccountReread{"FirstCleared", "111", "", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomMTF5Test, ReadingTheAccountSendsTheNumberAndTheHostValue) {
  host_.SetParam(PT_PARAM_TARIFF_4, 9);
  host_.AnswerRequest(PT_REQ_TAR_SELECT_ACCOUNT);
  blank_.ReadAccountByNumber("3334455");
  std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_SELECT_ACCOUNT);
  ASSERT_EQ(sent.size(), 1u);
  // The record is read at fixed byte offsets, so a field that moves or changes size fails here
  // even if the blank's own code agrees with itself.
  BlockView record(sent[0].data(), static_cast<uint32_t>(sent[0].size()));
  EXPECT_EQ(record.i32(60), -1); // call id
  EXPECT_EQ(record.fixedText(64, 32), "3334455");
  EXPECT_EQ(record.i32(101), 9); // host parameter 4
  EXPECT_EQ(record.i32(105), -1);
  EXPECT_EQ(record.i32(56), -1);
  EXPECT_EQ(record.i32(178), 0);
  // The fixture's clock is fixed, so the time in the record can be compared with it directly.
  EXPECT_DOUBLE_EQ(record.f64(48), TestNow());
}

TEST_F(CustomMTF5Test, AChangedInputZoneAsksTheNumberFormsAndTheTariffAnew) {
  host_.AnswerRequest(PT_REQ_CONVERT_NUMBER);
  AnswerMaxDuration();
  for (const bool zoneChanges : {false, true}) {
    SCOPED_TRACE(zoneChanges);
    host_.SetHostZone(3);
    // The zone changes while the host answers the account request, so the blank can notice it only
    // after the answer has come back.
    host_.AnswerRequest(PT_REQ_TAR_SELECT_ACCOUNT, 0, [&](BlockView&) {
      if (zoneChanges)
        host_.SetHostZone(4);
    });
    // These two calls fill the caches for zone 3. The counts are taken after them, so the
    // differences below show just what was asked again.
    blank_.SplitAddress("111");
    blank_.QueryMaxDuration("111", "", "", Now());
    const size_t conversions = host_.RequestCount(PT_REQ_CONVERT_NUMBER);
    const size_t durations = host_.RequestCount(PT_REQ_TAR_MAX_DURATION);
    blank_.ReadAccountByNumber("111");
    blank_.SplitAddress("111");
    blank_.QueryMaxDuration("111", "", "", Now());
    // With the zone unchanged both repeated questions are answered from the cache; with a new zone
    // each goes to the host once more.
    EXPECT_EQ(host_.RequestCount(PT_REQ_CONVERT_NUMBER) - conversions, zoneChanges ? 1u : 0u);
    EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION) - durations, zoneChanges ? 1u : 0u);
  }
}

// Neither the direct call nor a changed first number makes a blank without handle and key send the
// request.
TEST_F(CustomMTF5Test, AViewBlankNeverSelectsAnAccount) {
  tPINCodeMTF view(0, 0, -1, -1);
  view.ReadAccountByNumber("111");
  view.SetLocPhones("222");
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SELECT_ACCOUNT), 0u);
}

// ---- Derived numbers -------------------------------------------------------------------------

struct NumberCase {
  const char* name;
  const char* destCode;
  const char* destPhones;
  const char* locPhones;
  std::array<std::string, 4> servicePhones; // as the settlement's look-up by code answers them
  // An empty optional leaves that side without a call.
  std::optional<FakeCall> callA;
  std::optional<FakeCall> callB;
  const char* bNumber;
  const char* aNumber;
  int32_t bChannel;
  int32_t aChannel;
};

class DerivedNumbersTest : public CustomMTF5Test, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(DerivedNumbersTest, FollowTheCallsThenTheOrderFields) {
  const NumberCase& c = GetParam();
  // Differs from the default 8, so the leading 0 in the expected numbers proves that the host's
  // value is used.
  host_.SetTextParam(PT_PARAM_LONG_DISTANCE_PREFIX, "0");
  blank_.SetDestCode(c.destCode);
  blank_.SetDestPhones(c.destPhones);
  blank_.SetLocPhones(c.locPhones);
  host_.AnswerSettlement("МОСКВА", c.servicePhones, 0);
  // Runs in every case, even those with an empty destCode, so that service phones can be present
  // without a code.
  blank_.FindSettlementByCode("495");
  if (c.callA)
    host_.Attach('A', *c.callA);
  if (c.callB)
    host_.Attach('B', *c.callB);

  // The number of an outgoing call comes first, provided its address exists and is no service
  // number. Otherwise the order's own fields decide.
  EXPECT_EQ(blank_.GetBNumber(), c.bNumber);
  EXPECT_EQ(blank_.GetANumber(), c.aNumber);
  EXPECT_EQ(blank_.GetBChannel(), c.bChannel);
  EXPECT_EQ(blank_.GetAChannel(), c.aChannel);
}

// An incoming B call still gives its channel 5, while an incoming A call gives -1. With service
// phones but no called numbers, a code yields just prefix and code, 0495; without a code it is the
// first service number, 114. A code with neither kind of number yields an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedNumbersTest,
    ::testing::Values(
        NumberCase{
            "FieldsWithCode", "495", "1234567,7654321", "111,222", {}, {}, {}, "04951234567", "111", -1, -1},
        NumberCase{"FieldsWithoutCode", "", "1234567", "", {}, {}, {}, "1234567", "", -1, -1},
        NumberCase{"DialledCalls",
                   "495",
                   "1234567",
                   "111",
                   {},
                   Dialled(kCallA, 7, "5555"),
                   Dialled(kCallB, 5, "9999"),
                   "9999",
                   "5555",
                   5,
                   7},
        NumberCase{"IncomingCalls",
                   "495",
                   "1234567",
                   "111",
                   {},
                   Incoming(kCallA, 7, "5555"),
                   Incoming(kCallB, 5, "9999"),
                   "04951234567",
                   "111",
                   5,
                   -1},
        NumberCase{"ServiceNumberDialled",
                   "495",
                   "1234567",
                   "111",
                   {},
                   Dialled(kCallA, 7, "5555", true),
                   Dialled(kCallB, 5, "01", true),
                   "04951234567",
                   "111",
                   5,
                   7},
        NumberCase{"CallsWithoutDialAddress",
                   "495",
                   "1234567",
                   "111",
                   {},
                   FakeCall{kCallA, 7, "5555", false, std::nullopt},
                   FakeCall{kCallB, 5, "9999", false, std::nullopt},
                   "04951234567",
                   "111",
                   5,
                   7},
        NumberCase{
            "ServicePhonesWithCode", "495", "", "", {"", "112,113", "114", ""}, {}, {}, "0495", "", -1, -1},
        NumberCase{"ServicePhonesWithoutCode", "", "", "", {"", "", "114", "115"}, {}, {}, "114", "", -1, -1},
        NumberCase{"Nothing", "495", "", "", {}, {}, {}, "", "", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// No prefix is set on the host in this test, so the leading 8 is the blank's own default.
TEST_F(CustomMTF5Test, LongDistancePrefixDefaultsToEight) {
  blank_.SetDestCode("495");
  blank_.SetDestPhones("1234567");
  EXPECT_EQ(blank_.GetBNumber(), "84951234567");
}

TEST_F(CustomMTF5Test, HostNumbersPreferTheTalkNumbers) {
  blank_.SetDestCode("495");
  blank_.SetDestPhones("1234567");
  blank_.SetLocPhones("111,222");
  // Before any talk the answers come from the order fields: prefix, code and first called number
  // for B, the first local number for A. Talk numbers replace both once set.
  EXPECT_EQ(blank_.GetNumberB(), "84951234567");
  EXPECT_EQ(blank_.GetNumberA(), "111");
  blank_.SetTalkBNumber("84950000000");
  blank_.SetTalkANumber("999");
  EXPECT_EQ(blank_.GetNumberB(), "84950000000");
  EXPECT_EQ(blank_.GetNumberA(), "999");
}

TEST_F(CustomMTF5Test, HostNumberBIsEmptyWithoutCalledPhones) {
  blank_.SetDestCode("495");
  host_.AnswerSettlement("МОСКВА", {"112", "", "", ""}, 0);
  ASSERT_TRUE(blank_.FindSettlementByCode("495"));
  // Unlike GetBNumber, this answer does not fall back on the code or the service phones when no
  // number was called.
  EXPECT_EQ(blank_.GetNumberB(), "");
}

// ---- Currency and input zone -----------------------------------------------------------------

TEST_F(CustomMTF5Test, InputZoneOfAKeyedBlankIsTheHostZone) {
  host_.SetHostZone(14);
  host_.ServeInputZones({{14, "Центр"}, {15, "Север"}});
  blank_.AfterOpen(false);
  EXPECT_EQ(blank_.GetInputZone(), 14);
  // Names from the directory are returned in upper case.
  EXPECT_EQ(blank_.GetInputZoneName(), "ЦЕНТР");
  // The zone is read from the host again without reopening the blank. The list has no entry for
  // 16, so the name becomes empty and the previous one is not kept.
  host_.SetHostZone(16);
  EXPECT_EQ(blank_.GetInputZoneName(), "");
}

TEST_F(CustomMTF5Test, ViewBlankKeepsItsLoadedZoneAndCurrencyNames) {
  tPINCodeMTF view(0, 0, -1, -1);
  // Keys 26 and 27 hold the zone and its name, 99.-5 and 99.-6 the currency and its name. The
  // spaces around the currency name are trimmed on loading.
  view.LoadFromText("26=14\r\n27=ЦЕНТР\r\n99.-5=810\r\n99.-6= РУБ \r\n");
  EXPECT_EQ(view.GetInputZone(), 14);
  EXPECT_EQ(view.GetInputZoneName(), "ЦЕНТР");
  EXPECT_EQ(view.GetAccountCurrency(), 810);
  EXPECT_EQ(view.GetAccountCurrencyName(), "РУБ");
  // A view blank must show the zone it was saved with, so it does not ask for the host's present
  // one.
  EXPECT_EQ(host_.Count(hmGetHostZone), 0u);
}

TEST_F(CustomMTF5Test, CurrencyNameComesFromTheListWhenItHasNames) {
  blank_.LoadFromText("99.-5=810\r\n99.-6=СТАРОЕ\r\n");
  // Before opening, the currency list is empty and the saved name is used.
  EXPECT_EQ(blank_.GetAccountCurrencyName(), "СТАРОЕ");
  host_.ServeCurrencies({{840, "USD"}});
  blank_.AfterOpen(false);
  // Once the directory has delivered names the list alone decides, and the saved name no longer
  // serves as a fallback even for an unknown currency.
  EXPECT_EQ(blank_.GetAccountCurrencyName(), "") << "the directory does not know 810";

  tPINCodeMTF other(kHostHandle + 1, 0, kKeyHigh, kKeyLow);
  other.LoadFromText("99.-5=810\r\n99.-6=СТАРОЕ\r\n");
  host_.ServeCurrencies({{840, "USD"}, {810, "руб"}});
  other.AfterOpen(false);
  EXPECT_EQ(other.GetAccountCurrencyName(), "РУБ");
}

// ---- Services and notes ----------------------------------------------------------------------

class ServicesTest : public CustomMTF5Test {
protected:
  // The account's allowed services come with its authorisation.
  ServicesTest() {
    // The third value is the service's setting: the tests below see !7 as priority 7, while @^ and
    // ~ change the flags.
    host_.ServeServiceList({{20, "Срочный", "!7"},
                            {21, "Уведомление", "!3"},
                            {999, "Вызов", "@^"},
                            {1000, "Отметка", "!7"},
                            {1001, "Заметка", "~"},
                            {15, "Прочее", "!9"}});
    host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
    // Must come after the list and the answer are scripted, because setting the PIN starts the
    // authorisation that fetches the services.
    blank_.SetPIN("1234");
  }
  // The selection's summary as the saved state keeps it: top service, its priority, flags.
  std::tuple<std::string, std::string, std::string> Summary() {
    return {SavedValue(blank_, "61"), SavedValue(blank_, "62"), SavedValue(blank_, "63")};
  }
};

TEST_F(ServicesTest, SummaryTakesTheFirstOfTheHighestPriorityNotesFirst) {
  blank_.SetServices("Уведомление,Срочный,Вызов");
  // The priorities are 3, 7 and none, so the second item wins. The flags value 3 comes from the
  // last service.
  EXPECT_EQ(Summary(), std::make_tuple("Срочный", "7", "3"));
  blank_.SetServNotes("отметка,Заметка");
  // The note ties with the service at priority 7 and wins because notes are looked at first. It
  // matches despite its lower-case spelling, which is kept as typed, and the second note raises
  // the flags from 3 to 7.
  EXPECT_EQ(Summary(), std::make_tuple("отметка", "7", "7"));
  EXPECT_EQ(blank_.GetServiceCodes(), "отметка,Заметка,Уведомление,Срочный,Вызов");
}

TEST_F(ServicesTest, RemovingThePrioritisedServiceKeepsItsPriority) {
  blank_.SetServices("Срочный");
  blank_.SetServices("Неизвестная");
  // An unknown service clears the top service and the flags, but the priority 7 stays, so the kind
  // code built from it stays too.
  EXPECT_EQ(Summary(), std::make_tuple("", "7", "0"));
}

TEST_F(ServicesTest, TheSameItemsInAnotherOrderChangeNothing) {
  blank_.SetServices("Срочный,Уведомление");
  // The selection is compared as a set without regard to letter case; an equal one leaves the
  // stored text with its old order and spelling.
  blank_.SetServices("уведомление,СРОЧНЫЙ");
  EXPECT_EQ(blank_.GetServices(), "Срочный,Уведомление");
}

TEST_F(ServicesTest, CodeRangesSeparateServicesFromNotes) {
  tStringList list;
  // Codes 20, 21 and 999 count as services, 1000 and 1001 as notes. Code 15 lies below both ranges
  // and appears in neither list.
  EXPECT_EQ(blank_.GetAvailableServices(list), 3);
  EXPECT_EQ(list.CommaText(), "Срочный,Уведомление,Вызов");
  EXPECT_EQ(blank_.GetAvailableNotes(list), 2);
  EXPECT_EQ(list.CommaText(), "Отметка,Заметка");
}

// ---- Host-facing answers ---------------------------------------------------------------------

TEST_F(ServicesTest, KindCodeIsCategoryAboveTheOrdinaryOnePlusThePriority) {
  blank_.SetServices("Срочный");
  // Category 2 gives 2 * 65536 + 7 = 131079. Categories 0 and -1 add nothing, which leaves the
  // priority 7.
  for (const auto& [category, kind] : {std::pair{2, (2 << 16) + 7}, {0, 7}, {-1, 7}}) {
    blank_.SetCategory(category);
    EXPECT_EQ(blank_.GetKindCode(), kind) << category;
    // The qualified call asks the base class directly, so the value stored there must agree with
    // the derived answer.
    EXPECT_EQ(blank_.tRMTBlank::GetKindCode(), kind) << category;
  }
}

class CategoryListTest : public ServicesTest {
protected:
  // The leading comma makes item 0 empty, so category 1 finds the first name. The list is shared,
  // hence the clearing in the destructor, which keeps it out of later tests.
  CategoryListTest() { CategoryList().SetCommaText(",Срочная,Льготная"); }
  ~CategoryListTest() override { CategoryList().Clear(); }
};

TEST_F(CategoryListTest, SecondListColumnShowsTheCategoryElseTheTopService) {
  blank_.SetServices("Уведомление");
  // Category 0 has an empty name, 3 is past the end of the list and -1 is no category; all three
  // fall back to the top service.
  const std::pair<int32_t, const char*> cases[] = {
      {1, "Срочная"}, {2, "Льготная"}, {0, "Уведомление"}, {3, "Уведомление"}, {-1, "Уведомление"}};
  for (const auto& [category, text] : cases) {
    blank_.SetCategory(category);
    EXPECT_EQ(blank_.GetListText(1), text) << category;
  }
  EXPECT_EQ(blank_.GetListText(0), "PIN-код");
  // An unknown column answers three zero characters. The length is given explicitly because a
  // literal would end at the first of them.
  EXPECT_EQ(blank_.GetListText(7), std::string(3, '\0'));
}

TEST_F(ServicesTest, ListFlagsFollowTheFirstServiceFlag) {
  EXPECT_EQ(blank_.GetListFlags(), 0);
  blank_.SetServices("Уведомление");
  // A service that has just a priority leaves the list flags at 0.
  EXPECT_EQ(blank_.GetListFlags(), 0);
  blank_.SetServices("Вызов");
  EXPECT_EQ(blank_.GetListFlags(), 1);
}

TEST_F(CustomMTF5Test, OrderedDurationShorterThanTheTalkKeepsTheStoredOne) {
  struct Case {
    int32_t stored, talk, requested, expected;
  };
  // With 60 stored and 45 seconds talked, a request for 30 is ignored. It is taken when nothing
  // was stored (-1) or no talk took place, and a request for 0 is taken even after a talk.
  for (const Case& c : {Case{60, 45, 30, 60}, Case{-1, 45, 30, 30}, Case{60, 45, 50, 50}, Case{60, 45, 0, 0},
                        Case{60, 0, 30, 30}}) {
    // The base setter stores the value without the comparison against the talk, so each case
    // starts from exactly this duration.
    blank_.tRMTBlank::SetOrderDuration(c.stored);
    blank_.SetTalkDuration(c.talk);
    blank_.SetOrderDuration(c.requested);
    EXPECT_EQ(blank_.GetOrderDuration(), c.expected) << c.stored << " " << c.talk << " " << c.requested;
  }
}

TEST_F(CustomMTF5Test, SettingTheOrderedDurationAsksTheTariffAnew) {
  blank_.SetDestPhones("1112233");
  AnswerMaxDuration();
  EXPECT_EQ(blank_.CalcMaxDuration(), 300);
  // Answered from the cache, which is why the count below is still 1.
  EXPECT_EQ(blank_.CalcMaxDuration(), 300);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), 1u);
  // Setting the duration discards the cached answer, so the next calculation asks again even
  // though the result is the same.
  blank_.SetOrderDuration(30);
  EXPECT_EQ(blank_.CalcMaxDuration(), 300);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), 2u);
}

TEST_F(CustomMTF5Test, SaveToBufferNeedsRoomForTheTextOnly) {
  blank_.SetDestPlace("Москва");
  const std::string ansiLength = blank_.SaveToText();
  // An empty buffer is refused, but the result still reports the size needed; callers ask this way
  // before allocating.
  tSaveToBufferResult probe = blank_.SaveToBuffer({});
  EXPECT_FALSE(probe.ok);
  ASSERT_GT(probe.size, 0);
  std::vector<uint8_t> exact(static_cast<size_t>(probe.size), 0xEE);
  EXPECT_TRUE(blank_.SaveToBuffer(exact).ok);
  // The last byte was overwritten, so the reported size is the text's full length with no spare
  // byte at the end.
  EXPECT_NE(exact.back(), 0xEE);
  std::vector<uint8_t> small(static_cast<size_t>(probe.size - 1), 0xEE);
  const tSaveToBufferResult refused = blank_.SaveToBuffer(small);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.size, probe.size);
  // One byte too few and nothing is written at all, not even the part that would fit.
  EXPECT_EQ(small.front(), 0xEE);
}

TEST_F(CustomMTF5Test, LoadFromBufferTakesExactlyTheGivenBytes) {
  const std::string state = "5=Tula\r\n6=4872\r\n";
  const std::vector<uint8_t> bytes(state.begin(), state.end() - 2);
  // The first line takes 8 bytes and the next 4 are 6=48, so the code is cut to 48. Reading beyond
  // the given length would show 4872.
  EXPECT_TRUE(blank_.LoadFromBuffer(std::span<const uint8_t>(bytes.data(), 12)).ok);
  EXPECT_EQ(blank_.GetDestPlace(), "Tula");
  EXPECT_EQ(blank_.GetDestCode(), "48");
  // An empty buffer succeeds and leaves the fields alone, unlike LoadFromText with an empty text,
  // which resets them.
  EXPECT_TRUE(blank_.LoadFromBuffer({}).ok);
  EXPECT_EQ(blank_.GetDestPlace(), "Tula");
}

// ---- Call texts ------------------------------------------------------------------------------

TEST_F(CustomMTF5Test, CallTextsOfTheCalledAndCallingParties) {
  blank_.SetDestPlace("Москва");
  blank_.SetDestName("Иванов");
  blank_.SetLocName("Петров");
  // The second argument picks the text: 0 is the place for B or the durations for A, 1 the number
  // of the attached call, 2 the party's name.
  EXPECT_EQ(blank_.GetCallText('B', 0), "Москва");
  blank_.SetDestCode("495");
  EXPECT_EQ(blank_.GetCallText('B', 0), "(495) Москва");
  EXPECT_EQ(blank_.GetCallText('B', 1), "");
  EXPECT_EQ(blank_.GetCallText('B', 2), "Иванов");
  EXPECT_EQ(blank_.GetCallText('A', 2), "Петров");
  EXPECT_EQ(blank_.GetCallText('A', 0), "");
  EXPECT_EQ(blank_.GetCallText('C', 2), "");
  // Without a call, the number text of B is empty while that of A throws.
  EXPECT_THROW(blank_.GetCallText('A', 1), std::runtime_error);
}

TEST_F(CustomMTF5Test, CallTextsOfAttachedCalls) {
  tDialAddress addressB = DialAddressOf("84951234567");
  // Makes the short text differ from the number, which shows that the call text takes the short
  // one.
  addressB.SetShortText("1234567");
  host_.Attach('B', {kCallB, 3, "84951234567", false, addressB});
  host_.Attach('A', Dialled(kCallA, 4, "3334455"));
  EXPECT_EQ(blank_.GetCallText('B', 1), "1234567");
  EXPECT_EQ(blank_.GetCallText('A', 1), "3334455");
  blank_.tRMTBlank::SetOrderDuration(125);
  // 125 seconds are 2:05. Nothing follows the slash because there is no limit to show.
  EXPECT_EQ(blank_.GetCallText('A', 0), "2:05/");
}

} // namespace
} // namespace pt::test

namespace pt::test {
namespace {

// A blank whose longest allowed talk is what the test says, as the tariff would answer it.
class LimitedBlank : public tPINCodeMTF {
public:
  using tPINCodeMTF::tPINCodeMTF;
  // Replaces the tariff query, so the tests control the limit without scripting a request.
  tMaxDuration GetMaxDuration() override { return limit; }
  // Filled as seconds followed by the code of the reason, so {0, 33} means no time allowed because
  // of error 33.
  tMaxDuration limit;
};

class TariffLimitTest : public OrderTest {
protected:
  TariffLimitTest() {
    host_.ServeServiceList({{20, "Срочный", "!7"}});
    host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
    // Setting the PIN authorises the account and loads the service list scripted above, so it has
    // to come after those lines.
    blank_.SetPIN("1234");
    host_.SetErrorText(33, "Услуга недоступна");
  }
  LimitedBlank blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
};

TEST_F(TariffLimitTest, ASelectionTheTariffRefusesIsUndoneAndExplained) {
  blank_.SetServices("Срочный");
  // Set after the first selection, which therefore goes through and is the one to return to.
  blank_.limit = {0, 33};
  blank_.SetServices("Прочее");
  EXPECT_EQ(blank_.GetServices(), "Срочный");
  EXPECT_EQ(blank_.LastError(), "Услуга недоступна");
  // The reason is shown once, so undoing the selection does not bring up a second message.
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Услуга недоступна"});
  // The summary in the saved state must match the restored selection as well, not just the list of
  // services.
  EXPECT_EQ(SavedValue(blank_, "61"), "Срочный");
}

TEST_F(TariffLimitTest, NoTimeWithoutAReasonStillTakesTheSelection) {
  // No time but also no reason code: a refusal needs both, so the note is kept and nothing is
  // shown.
  blank_.limit = {0, 0};
  blank_.SetServNotes("Отметка");
  EXPECT_EQ(blank_.GetServNotes(), "Отметка");
  EXPECT_TRUE(host_.ShownMessages().empty());
}

TEST_F(TariffLimitTest, OrderedDurationIsCutToTheAllowedTalk) {
  struct Case {
    int32_t maximum, requested, stored, allowed;
  };
  // A positive maximum cuts the request: 300 becomes 100, while 60 stays. A maximum of 0 or -1
  // leaves the stored 300 alone but is itself the allowed duration. With no ordered duration (-1)
  // the maximum 100 is allowed.
  for (const Case& c : {Case{100, 300, 100, 100}, Case{100, 60, 60, 60}, Case{0, 300, 300, 0},
                        Case{-1, 300, 300, -1}, Case{100, -1, -1, 100}}) {
    blank_.limit = {c.maximum, 0};
    blank_.SetOrderDuration(c.requested);
    EXPECT_EQ(blank_.GetOrderDuration(), c.stored) << c.maximum << " " << c.requested;
    EXPECT_EQ(blank_.GetAllowedDuration(), c.allowed) << c.maximum << " " << c.requested;
  }
}

TEST_F(TariffLimitTest, CallTextOfAShowsTheOrderedAndTheAllowedTalk) {
  // The duration text of A needs an attached call; without one it is empty.
  host_.Attach('A', {0xA1, 4, "3334455", false, DialAddressOf("3334455")});
  // The ordered time stands before the slash and the allowed time after it. An unlimited talk
  // leaves the right side empty, and without an ordered time the slash goes too, so 59 seconds
  // show as 0:59.
  const std::tuple<int32_t, int32_t, const char*> cases[] = {
      {125, 3600, "2:05/60:00"}, {-1, 59, "0:59"}, {125, kUnlimitedSeconds, "2:05/"}, {-1, -1, ""}};
  for (const auto& [ordered, maximum, text] : cases) {
    // The base setter avoids the cut to the limit, which still holds the value of the previous
    // case at this point.
    blank_.tRMTBlank::SetOrderDuration(ordered);
    blank_.limit = {maximum, 0};
    EXPECT_EQ(blank_.GetCallText('A', 0), text) << ordered << " " << maximum;
  }
}

} // namespace
} // namespace pt::test
