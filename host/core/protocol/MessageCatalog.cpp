/*
 * Describes the message blocks exchanged between host and module as data: for a message code, its
 * name, the fields the sender fills in and the fields that come back as the answer, each with a
 * byte offset, a kind and, for texts, a length. Two tables hold the descriptions, one per
 * direction, and a shared search turns a code into a pointer to its row. The tables are built on
 * first use and stay unchanged afterwards, so those pointers can be kept. No block is read or
 * written here. Request records, whose layout depends on a number inside the record, get only a
 * label from a separate switch.
 */
#include "core/protocol/MessageCatalog.h"

#include <pt/plugin_api.h>

#include <algorithm>

#include "core/protocol/ServiceBlocks.h"

namespace pthost {

namespace {

using K = FieldKind;
using namespace blocks;

// Rows for messages going from the host to the module. In each row the first list is what the host
// sends and the second what the module answers. Both lists may use the same offset: in
// pmSaveState, offset 9 carries the capacity on the way in and the length on the way back, so the
// request fields have to be decoded before the answer overwrites them. Offsets are literal numbers
// that repeat the constants in InboundBlocks.h, for example 33 for the handle of a created blank,
// so a layout change has to be made in both places.
const std::vector<MessageLayout>& Inbound() {
  // Fields are packed without alignment: in pmSetValueList the one-byte selector at 13 is followed
  // directly by the count at 14. A Short text takes one byte more than its length, as
  // pmSplitAddress shows: 9 + 65 = 74 and 74 + 65 = 139 for texts of 64. In pmGetDialAddresses the
  // sums start from 14, where the first address begins, so its number is at 14 + 12 = 26 and its
  // parameters at 14 + 300 = 314.
  static const std::vector<MessageLayout> layouts = {
      {pmReleaseObject, "pmReleaseObject", {}, {}},
      {pmCreateBlank,
       "pmCreateBlank",
       {{"hostHandle", 9, K::Handle},
        {"session", 13, K::Handle},
        {"keyLow", 17, K::Int},
        {"keyHigh", 21, K::Int},
        {"stateLength", 25, K::Int}},
       {{"blank", 33, K::Handle}}},
      {pmGetMacroValue, "pmGetMacroValue", {{"blank", 9, K::Handle}, {"macro", 13, K::Fixed, 33}}, {}},
      {pmGetPrintForms,
       "pmGetPrintForms",
       {{"bytes", 9, K::Int}},
       {{"bytes", 9, K::Int}, {"form", 13, K::Int}}},
      {pmGetMacroHelp,
       "pmGetMacroHelp",
       {{"form", 9, K::Int}, {"capacity", 13, K::Int}},
       {{"length", 13, K::Int}}},
      {pmGetClassValue, "pmGetClassValue", {}, {{"value", 9, K::Int}}},
      {pmSaveState, "pmSaveState", {{"capacity", 9, K::Int}}, {{"length", 9, K::Int}}},
      {pmGetProperty,
       "pmGetProperty",
       {{"property", 9, K::Int}, {"capacity", 13, K::Int}},
       {{"length", 13, K::Int}}},
      {pmSetProperty, "pmSetProperty", {{"property", 9, K::Int}}, {}},
      {pmCanConnectCalls, "pmCanConnectCalls", {}, {{"answer", 9, K::Int}}},
      {pmCanDialCall, "pmCanDialCall", {{"letter", 9, K::Letter}}, {{"answer", 9, K::Int}}},
      {pmHasCall, "pmHasCall", {{"letter", 9, K::Letter}}, {{"answer", 9, K::Int}}},
      {pmSplitAddress,
       "pmSplitAddress",
       {{"address", 9, K::Short, 64}},
       {{"third", 74, K::Short, 64}, {"first", 139, K::Short, 64}}},
      {pmUpdateFormState, "pmUpdateFormState", {}, {}},
      {pmRefreshForm, "pmRefreshForm", {}, {}},
      {pmTick, "pmTick", {}, {}},
      {pmHostNotify, "pmHostNotify", {{"value", 9, K::Int}}, {}},
      {pmCallAttached, "pmCallAttached", {{"call", 9, K::Handle}}, {}},
      {pmCallDetached, "pmCallDetached", {{"call", 9, K::Handle}}, {}},
      {pmCallChanged, "pmCallChanged", {{"call", 9, K::Handle}, {"value", 13, K::Int}}, {}},
      {pmCallProgress, "pmCallProgress", {{"call", 9, K::Handle}}, {}},
      {pmCallReleased, "pmCallReleased", {{"call", 9, K::Handle}}, {}},
      {pmCallResult, "pmCallResult", {{"call", 9, K::Handle}}, {}},
      {pmCallConnected, "pmCallConnected", {{"call", 9, K::Handle}}, {{"goOn", 9, K::Int}}},
      {pmGetDialAddresses,
       "pmGetDialAddresses",
       {{"letter", 9, K::Letter}},
       {{"count", 10, K::Int},
        {"number", 14 + 12, K::Short, 32},
        {"display", 14 + 46, K::Short, 100},
        {"parameters", 14 + 300, K::Short, 100}}},
      {pmBeforeTalk, "pmBeforeTalk", {}, {{"answer", 9, K::Int}}},
      {pmTalkStarted, "pmTalkStarted", {}, {}},
      {pmCheckTalkLimit, "pmCheckTalkLimit", {}, {{"answer", 9, K::Int}}},
      {pmTalkStopped, "pmTalkStopped", {}, {}},
      {pmCanTalk, "pmCanTalk", {}, {{"answer", 9, K::Int}}},
      {pmTalkCheck, "pmTalkCheck", {}, {}},
      {pmTalkEnded, "pmTalkEnded", {{"kind", 9, K::Byte}}, {}},
      {pmTalkFinished, "pmTalkFinished", {{"kind", 9, K::Int}, {"value", 13, K::Byte}}, {}},
      {pmShowInForm, "pmShowInForm", {{"focus", 9, K::Int}}, {{"window", 9, K::Opaque}}},
      {pmHideFromForm, "pmHideFromForm", {}, {}},
      {pmGetListText, "pmGetListText", {{"column", 9, K::Int}}, {{"text", 13, K::Short, 100}}},
      {pmGetCallText,
       "pmGetCallText",
       {{"kind", 9, K::Int}, {"letter", 13, K::Letter}},
       {{"text", 14, K::Short, 100}}},
      {pmTalkCancelled, "pmTalkCancelled", {}, {}},
      {pmCallInfoChanged, "pmCallInfoChanged", {{"call", 9, K::Handle}}, {}},
      {pmGetListFlags, "pmGetListFlags", {}, {{"flags", 9, K::Int}}},
      {pmCanArchive, "pmCanArchive", {}, {{"answer", 9, K::Int}}},
      {pmCanAnnul, "pmCanAnnul", {}, {{"answer", 9, K::Int}}},
      {pmCanPostpone, "pmCanPostpone", {}, {{"answer", 9, K::Int}}},
      {pmArchive, "pmArchive", {}, {{"done", 9, K::Int}}},
      {pmAnnul, "pmAnnul", {}, {{"done", 9, K::Int}}},
      {pmPostpone, "pmPostpone", {}, {{"done", 9, K::Int}}},
      {pmSetValueList,
       "pmSetValueList",
       {{"kind", 9, K::Int}, {"selector", 13, K::Byte}, {"count", 14, K::Int}},
       {}},
      {pmGetDisplayState, "pmGetDisplayState", {}, {{"state", 9, K::Int}}},
      {pmCanAcceptCall, "pmCanAcceptCall", {{"call", 9, K::Handle}}, {{"answer", 9, K::Int}}},
      {pmShowSavedBlank, "pmShowSavedBlank", {{"stateLength", 13, K::Int}}, {{"window", 9, K::Opaque}}},
      {pmHideForm, "pmHideForm", {}, {}},
      {pmGetFormOrigin, "pmGetFormOrigin", {}, {{"x", 9, K::Int}, {"y", 13, K::Int}}},
      {pmDescribeSavedBlank,
       "pmDescribeSavedBlank",
       {{"stateLength", 1038, K::Int}},
       {{"text", 9, K::Fixed, 1024}}},
  };
  // Returned by reference because the lookup hands out pointers into this vector; a returned copy
  // would leave them dangling.
  return layouts;
}

// Rows for the service calls the module makes to the host, with the first list read by the host
// and the second filled in by it. Offsets come from ServiceBlocks.h, the header the request
// service also uses. Many rows share kValue, and only the list it stands in tells the direction:
// hmGetCallTimer has it as an answer, hmSetCallTimer as a request. Empty lists do not prove an
// empty block: hmRequest carries a record and its size, and ServeRequest reports the record's
// details itself.
const std::vector<MessageLayout>& Outbound() {
  // Keep one row per code: with a duplicate, the lookup would see only the first row while
  // OutboundCodes would list the code twice. The dial address rows use the inner offsets 12 and
  // 300, the same as pmGetDialAddresses in the inbound table, so a change to the address layout
  // touches both tables.
  static const std::vector<MessageLayout> layouts = {
      {hmKeyPressed,
       "hmKeyPressed",
       {{"key", kKeyCode, K::Int}, {"shift", kKeyShift, K::Int}},
       {{"taken", kKeyTaken, K::Byte}}},
      {hmIsHostBusy, "hmIsHostBusy", {}, {{"busy", kValue, K::Int}}},
      {hmGetCurrentSession, "hmGetCurrentSession", {}, {{"session", kValue, K::Handle}}},
      {hmGetChannelText,
       "hmGetChannelText",
       {{"channel", kChannel, K::Int}, {"kind", kChannelTextKind, K::Int}},
       {{"text", kChannelText, K::Fixed, 64}}},
      {hmGetHostParam,
       "hmGetHostParam",
       {{"param", kHostParam, K::Int}, {"capacity", kHostParamCapacity, K::Int}},
       {}},
      {hmFormShown, "hmFormShown", {}, {}},
      {hmFormHidden, "hmFormHidden", {}, {}},
      {hmPrintBlank, "hmPrintBlank", {{"blank", kValue, K::Handle}, {"form", kPrintForm, K::Int}}, {}},
      {hmFindDialName,
       "hmFindDialName",
       {{"text", kValue, K::Fixed, 64}},
       {{"found", kDialNameFound, K::Int}}},
      {hmRequest, "hmRequest", {}, {}},
      {hmGetErrorText,
       "hmGetErrorText",
       {{"base", kErrorBase, K::Int}, {"error", kErrorCode, K::Handle}},
       {{"text", kErrorText, K::Fixed, kErrorTextChars}}},
      {hmReleaseSession, "hmReleaseSession", {}, {}},
      {hmGetSessionCall, "hmGetSessionCall", {}, {{"call", kValue, K::Handle}}},
      {hmSessionTakeCall, "hmSessionTakeCall", {{"call", kValue, K::Handle}}, {}},
      {hmLockSession, "hmLockSession", {}, {}},
      {hmUnlockSession, "hmUnlockSession", {}, {}},
      {hmReturnToQueue, "hmReturnToQueue", {}, {}},
      {hmAttachCallAs,
       "hmAttachCallAs",
       {{"letter", kCallLetter, K::Letter}, {"call", kLetteredCall, K::Handle}},
       {}},
      {hmReleaseConnection, "hmReleaseConnection", {}, {}},
      {hmGetSelectedCall, "hmGetSelectedCall", {}, {{"call", kValue, K::Handle}}},
      {hmGetCallState, "hmGetCallState", {}, {{"state", kValue, K::Int}}},
      {hmGetCallTalkState, "hmGetCallTalkState", {}, {{"talkState", kValue, K::Byte}}},
      {hmGetCallHandOver, "hmGetCallHandOver", {}, {{"handOver", kValue, K::Byte}}},
      {hmGetCallLetter, "hmGetCallLetter", {}, {{"letter", kValue, K::Letter}}},
      {hmGetCallAccountValue, "hmGetCallAccountValue", {}, {{"value", kValue, K::Int}}},
      {hmGetCallTime, "hmGetCallTime", {}, {{"time", kValue, K::Time}}},
      {hmGetCallChannel, "hmGetCallChannel", {}, {{"channel", kValue, K::Int}}},
      {hmGetCallNumber, "hmGetCallNumber", {}, {{"number", kCallText, K::Fixed, kCallTextChars}}},
      {hmGetCallRouteA, "hmGetCallRouteA", {}, {{"route", kValue, K::Int}}},
      {hmGetCallRouteB, "hmGetCallRouteB", {}, {{"route", kValue, K::Int}}},
      {hmGetCallTimer, "hmGetCallTimer", {}, {{"timer", kValue, K::Int}}},
      {hmSetCallTimer, "hmSetCallTimer", {{"timer", kValue, K::Int}}, {}},
      {hmGetDialAddress,
       "hmGetDialAddress",
       {},
       {{"none", kNoDialAddress, K::Byte}, {"number", kDialAddress + 12, K::Short, 32}}},
      {hmSetDialAddress,
       "hmSetDialAddress",
       {{"none", kNoDialAddress, K::Byte},
        {"channel", kDialAddress, K::Int},
        {"number", kDialAddress + 12, K::Short, 32},
        {"parameters", kDialAddress + 300, K::Short, 100}},
       {}},
      {hmSetCallOption, "hmSetCallOption", {{"value", kValue, K::Int}}, {}},
      {hmGetCallIncoming, "hmGetCallIncoming", {}, {{"incoming", kValue, K::Int}}},
      {hmSetCallFinalState, "hmSetCallFinalState", {{"state", kValue, K::Int}}, {}},
      {hmSetCallAutoDial, "hmSetCallAutoDial", {{"value", kValue, K::Int}}, {}},
      {hmReleaseCall, "hmReleaseCall", {}, {}},
      {hmDropCall, "hmDropCall", {}, {}},
      {hmGetCallAccountText, "hmGetCallAccountText", {}, {{"text", kCallText, K::Fixed, kCallTextChars}}},
      {hmGetCallAccountValue2, "hmGetCallAccountValue2", {}, {{"value", kValue, K::Int}}},
      {hmGetCallerNumber, "hmGetCallerNumber", {}, {{"number", kCallText, K::Fixed, kCallTextChars}}},
      {hmGetCallCounters,
       "hmGetCallCounters",
       {},
       {{"first", kCounters, K::Int}, {"second", kCountersTariffInteger, K::Int}}},
      {hmGetCallInfo,
       "hmGetCallInfo",
       {},
       {{"length", kCallInfoLength, K::Int}, {"info", kCallInfo, K::Fixed, 128}}},
      {hmGetConnState, "hmGetConnState", {}, {{"state", kValue, K::Int}}},
      {hmSetNearLimit, "hmSetNearLimit", {{"near", kValue, K::Int}}, {}},
      {hmBreakConnection, "hmBreakConnection", {}, {}},
      {hmGetOrderNo, "hmGetOrderNo", {}, {{"order", kValue, K::Int}}},
      {hmGetOrderTime, "hmGetOrderTime", {}, {{"time", kValue, K::Time}}},
      {hmShowMessage, "hmShowMessage", {{"text", kMessageText, K::Fixed, kMessageTextChars}}, {}},
      {hmGetBlankCall,
       "hmGetBlankCall",
       {{"letter", kCallLetter, K::Letter}},
       {{"call", kLetteredCall, K::Handle}}},
      {hmGetBlankConnection, "hmGetBlankConnection", {}, {{"connection", kValue, K::Handle}}},
      {hmArchiveBlank, "hmArchiveBlank", {}, {}},
      {hmAnnulBlank, "hmAnnulBlank", {}, {}},
      {hmPostponeBlank, "hmPostponeBlank", {}, {}},
      {hmDuplicateBlank, "hmDuplicateBlank", {}, {{"blank", kValue, K::Handle}}},
      {hmExecuteBlank, "hmExecuteBlank", {}, {}},
      {hmGetTarErrorCode, "hmGetTarErrorCode", {}, {{"error", kValue, K::Handle}}},
      {hmGetHostZone, "hmGetHostZone", {}, {{"zone", kValue, K::Int}}},
      {hmGetOwnPhone, "hmGetOwnPhone", {}, {{"phone", kOwnPhone, K::Fixed, kOwnPhoneChars}}},
      {hmGetHostTime, "hmGetHostTime", {}, {{"time", kValue, K::Time}}},
      {hmGetDatabaseKey,
       "hmGetDatabaseKey",
       {},
       {{"keyLow", kKeyLow, K::Int}, {"keyHigh", kKeyHigh, K::Int}}},
  };
  return layouts;
}

// Scans from the front, so the rows need no particular order and the first match wins. An unlisted
// code gives null, which callers have to check before using the result.
const MessageLayout* Find(const std::vector<MessageLayout>& layouts, uint32_t code) {
  const auto it =
      std::find_if(layouts.begin(), layouts.end(), [code](const MessageLayout& s) { return s.code == code; });
  // The end test has to come first, since an end iterator must not be dereferenced. The pointer
  // refers to the row inside the static table, so the caller does not own it and must not free it.
  return it == layouts.end() ? nullptr : &*it;
}

} // namespace

// Searches the inbound table alone, so the caller has to know the direction of a message before
// asking.
const MessageLayout* InboundMessage(uint32_t code) { return Find(Inbound(), code); }
// A row found here means that the layout is known, not that the host has a handler for the code;
// HostServes answers that question.
const MessageLayout* OutboundMessage(uint32_t code) { return Find(Outbound(), code); }

// Builds a new vector on each call, in table order, which the caller may sort or change without
// affecting the catalog.
std::vector<uint32_t> OutboundCodes() {
  std::vector<uint32_t> codes;
  // Taken by reference, as a copy would duplicate the whole row just to read its code.
  for (const MessageLayout& layout : Outbound())
    codes.push_back(layout.code);
  return codes;
}

// Gives a label for the details that ServeRequest reports. ServeRequest asks for it before it
// knows whether a handler exists, so every number has to yield some text and null is never
// returned. The results are string literals and stay valid for the whole run. The prefix before
// the dot is only part of the label: routing is decided by asking the tariff handlers first and
// the directory handlers second.
const char* RequestRecordName(int32_t number) {
  switch (number) {
  case PT_REQ_TAR_SELECT_ACCOUNT:
    return "tariff.selectAccount";
  // For this record ServeRequest first takes the blank's state from the form, before any handler
  // runs.
  case PT_REQ_TAR_AUTHORIZE:
    return "tariff.authorize";
  case PT_REQ_TAR_READ_ACCOUNT:
    return "tariff.readAccount";
  // Stands among the tariff records but belongs to the directory group; the order of cases has no
  // effect on the result.
  case PT_REQ_CONVERT_NUMBER:
    return "directory.convertNumber";
  case PT_REQ_TAR_SERVICE_CREATE:
    return "tariff.serviceCreate";
  case PT_REQ_TAR_SERVICES_COST:
    return "tariff.servicesCost";
  case PT_REQ_TAR_SERVICE_START:
    return "tariff.serviceStart";
  case PT_REQ_TAR_SERVICE_UPDATE:
    return "tariff.serviceUpdate";
  case PT_REQ_TAR_SERVICE_CLOSE:
    return "tariff.serviceClose";
  case PT_REQ_TAR_SERVICE_LIST:
    return "tariff.serviceList";
  case PT_REQ_TAR_MAX_DURATION_A:
    return "tariff.maxDurationA";
  case PT_REQ_TAR_COST:
    return "tariff.cost";
  case PT_REQ_TAR_MAX_DURATION:
    return "tariff.maxDuration";
  case PT_REQ_SETTLEMENTS:
    return "directory.settlements";
  case PT_REQ_CURRENCIES:
    return "directory.currencies";
  case PT_REQ_INPUT_ZONES:
    return "directory.inputZones";
  case PT_REQ_SUBSCRIBERS:
    return "directory.subscribers";
  // Reached by any number without a case, even one that has a handler: such a record would be
  // served and still reported as unknown, with only the number beside it to identify it. Add a
  // case here together with each new handler.
  default:
    return "unknown";
  }
}

} // namespace pthost
