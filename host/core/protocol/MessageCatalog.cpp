#include "core/protocol/MessageCatalog.h"

#include <pt/plugin_api.h>

#include <algorithm>

namespace pthost {

namespace {

using K = FieldKind;

const std::vector<MessageLayout>& Inbound() {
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
  return layouts;
}

const std::vector<MessageLayout>& Outbound() {
  static const std::vector<MessageLayout> layouts = {
      {hmKeyPressed, "hmKeyPressed", {{"key", 9, K::Int}, {"shift", 11, K::Int}}, {{"taken", 15, K::Byte}}},
      {hmIsHostBusy, "hmIsHostBusy", {}, {{"busy", 9, K::Int}}},
      {hmGetCurrentSession, "hmGetCurrentSession", {}, {{"session", 9, K::Handle}}},
      {hmGetChannelText,
       "hmGetChannelText",
       {{"channel", 9, K::Int}, {"kind", 13, K::Int}},
       {{"text", 21, K::Fixed, 64}}},
      {hmGetHostParam, "hmGetHostParam", {{"param", 9, K::Int}, {"capacity", 13, K::Int}}, {}},
      {hmFormShown, "hmFormShown", {}, {}},
      {hmFormHidden, "hmFormHidden", {}, {}},
      {hmPrintBlank, "hmPrintBlank", {{"blank", 9, K::Handle}, {"form", 13, K::Int}}, {}},
      {hmFindDialName, "hmFindDialName", {{"text", 9, K::Fixed, 64}}, {{"found", 74, K::Int}}},
      {hmRequest, "hmRequest", {}, {}},
      {hmGetErrorText,
       "hmGetErrorText",
       {{"base", 9, K::Int}, {"error", 13, K::Handle}},
       {{"text", 17, K::Fixed, 1024}}},
      {hmReleaseSession, "hmReleaseSession", {}, {}},
      {hmGetSessionCall, "hmGetSessionCall", {}, {{"call", 9, K::Handle}}},
      {hmSessionTakeCall, "hmSessionTakeCall", {{"call", 9, K::Handle}}, {}},
      {hmLockSession, "hmLockSession", {}, {}},
      {hmUnlockSession, "hmUnlockSession", {}, {}},
      {hmReturnToQueue, "hmReturnToQueue", {}, {}},
      {hmAttachCallAs, "hmAttachCallAs", {{"letter", 9, K::Letter}, {"call", 10, K::Handle}}, {}},
      {hmReleaseConnection, "hmReleaseConnection", {}, {}},
      {hmGetSelectedCall, "hmGetSelectedCall", {}, {{"call", 9, K::Handle}}},
      {hmGetCallState, "hmGetCallState", {}, {{"state", 9, K::Int}}},
      {hmGetCallTalkState, "hmGetCallTalkState", {}, {{"talkState", 9, K::Byte}}},
      {hmGetCallHandOver, "hmGetCallHandOver", {}, {{"handOver", 9, K::Byte}}},
      {hmGetCallLetter, "hmGetCallLetter", {}, {{"letter", 9, K::Letter}}},
      {hmGetCallAccountValue, "hmGetCallAccountValue", {}, {{"value", 9, K::Int}}},
      {hmGetCallTime, "hmGetCallTime", {}, {{"time", 9, K::Time}}},
      {hmGetCallChannel, "hmGetCallChannel", {}, {{"channel", 9, K::Int}}},
      {hmGetCallNumber, "hmGetCallNumber", {}, {{"number", 13, K::Fixed, 128}}},
      {hmGetCallRouteA, "hmGetCallRouteA", {}, {{"route", 9, K::Int}}},
      {hmGetCallRouteB, "hmGetCallRouteB", {}, {{"route", 9, K::Int}}},
      {hmGetCallTimer, "hmGetCallTimer", {}, {{"timer", 9, K::Int}}},
      {hmSetCallTimer, "hmSetCallTimer", {{"timer", 9, K::Int}}, {}},
      {hmGetDialAddress, "hmGetDialAddress", {}, {{"none", 9, K::Byte}, {"number", 10 + 12, K::Short, 32}}},
      {hmSetDialAddress,
       "hmSetDialAddress",
       {{"none", 9, K::Byte},
        {"channel", 10, K::Int},
        {"number", 10 + 12, K::Short, 32},
        {"parameters", 10 + 300, K::Short, 100}},
       {}},
      {hmSetCallOption, "hmSetCallOption", {{"value", 9, K::Int}}, {}},
      {hmGetCallIncoming, "hmGetCallIncoming", {}, {{"incoming", 9, K::Int}}},
      {hmSetCallFinalState, "hmSetCallFinalState", {{"state", 9, K::Int}}, {}},
      {hmSetCallAutoDial, "hmSetCallAutoDial", {{"value", 9, K::Int}}, {}},
      {hmReleaseCall, "hmReleaseCall", {}, {}},
      {hmDropCall, "hmDropCall", {}, {}},
      {hmGetCallAccountText, "hmGetCallAccountText", {}, {{"text", 13, K::Fixed, 128}}},
      {hmGetCallAccountValue2, "hmGetCallAccountValue2", {}, {{"value", 9, K::Int}}},
      {hmGetCallerNumber, "hmGetCallerNumber", {}, {{"number", 13, K::Fixed, 128}}},
      {hmGetCallCounters, "hmGetCallCounters", {}, {{"first", 9, K::Int}, {"second", 13, K::Int}}},
      {hmGetCallInfo, "hmGetCallInfo", {}, {{"length", 9, K::Int}, {"info", 13, K::Fixed, 128}}},
      {hmGetConnState, "hmGetConnState", {}, {{"state", 9, K::Int}}},
      {hmSetNearLimit, "hmSetNearLimit", {{"near", 9, K::Int}}, {}},
      {hmBreakConnection, "hmBreakConnection", {}, {}},
      {hmGetOrderNo, "hmGetOrderNo", {}, {{"order", 9, K::Int}}},
      {hmGetOrderTime, "hmGetOrderTime", {}, {{"time", 9, K::Time}}},
      {hmShowMessage, "hmShowMessage", {{"text", 13, K::Fixed, 256}}, {}},
      {hmGetBlankCall, "hmGetBlankCall", {{"letter", 9, K::Letter}}, {{"call", 10, K::Handle}}},
      {hmGetBlankConnection, "hmGetBlankConnection", {}, {{"connection", 9, K::Handle}}},
      {hmArchiveBlank, "hmArchiveBlank", {}, {}},
      {hmAnnulBlank, "hmAnnulBlank", {}, {}},
      {hmPostponeBlank, "hmPostponeBlank", {}, {}},
      {hmDuplicateBlank, "hmDuplicateBlank", {}, {{"blank", 9, K::Handle}}},
      {hmExecuteBlank, "hmExecuteBlank", {}, {}},
      {hmGetTarErrorCode, "hmGetTarErrorCode", {}, {{"error", 9, K::Handle}}},
      {hmGetHostZone, "hmGetHostZone", {}, {{"zone", 9, K::Int}}},
      {hmGetOwnPhone, "hmGetOwnPhone", {}, {{"phone", 13, K::Fixed, 64}}},
      {hmGetHostTime, "hmGetHostTime", {}, {{"time", 9, K::Time}}},
      {hmGetDatabaseKey, "hmGetDatabaseKey", {}, {{"keyLow", 13, K::Int}, {"keyHigh", 17, K::Int}}},
  };
  return layouts;
}

const MessageLayout* Find(const std::vector<MessageLayout>& layouts, uint32_t code) {
  const auto it =
      std::find_if(layouts.begin(), layouts.end(), [code](const MessageLayout& s) { return s.code == code; });
  return it == layouts.end() ? nullptr : &*it;
}

} // namespace

const MessageLayout* InboundMessage(uint32_t code) { return Find(Inbound(), code); }
const MessageLayout* OutboundMessage(uint32_t code) { return Find(Outbound(), code); }

std::vector<uint32_t> OutboundCodes() {
  std::vector<uint32_t> codes;
  for (const MessageLayout& layout : Outbound())
    codes.push_back(layout.code);
  return codes;
}

const char* RequestRecordName(int32_t number) {
  switch (number) {
  case PT_REQ_TAR_SELECT_ACCOUNT:
    return "tariff.selectAccount";
  case PT_REQ_TAR_AUTHORIZE:
    return "tariff.authorize";
  case PT_REQ_TAR_READ_ACCOUNT:
    return "tariff.readAccount";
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
  default:
    return "unknown";
  }
}

} // namespace pthost
