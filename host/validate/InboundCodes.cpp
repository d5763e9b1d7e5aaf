/*
 * Keeps one table of the messages that can be sent to a module, with each code's printable name
 * and smallest block, and looks names up in it. The handle checks walk the table to pick out the
 * blank commands and to size their blocks, and tModuleSession::Send takes the names in its trace
 * from it. A new protocol message therefore needs a row here: without one the handle checks do not
 * send it and the trace shows only its number.
 */
#include "InboundCodes.h"

#include <cstdio>
#include <string>

#include <pt/plugin_api.h>

namespace pthost::validate {

// The table is built on the first call and shared afterwards, so the returned reference stays good
// until the process exits. Row order is the order in which SendEveryBlankCommand sends the
// commands. A minimum size of 0 makes it pass a null pointer instead of a block, so 0 must not be
// used for a message that does carry one.
const std::vector<tInboundCode>& InboundCodes() {
  static const std::vector<tInboundCode> codes{
      {pmReleaseObject, "pmReleaseObject", 0},
      {pmCreateBlank, "pmCreateBlank", PT_MIN_pmCreateBlank},
      {pmGetMacroValue, "pmGetMacroValue", PT_MIN_pmGetMacroValue},
      {pmGetPrintForms, "pmGetPrintForms", PT_MIN_pmGetPrintForms},
      {pmGetMacroHelp, "pmGetMacroHelp", PT_MIN_pmGetMacroHelp},
      {pmGetClassValue, "pmGetClassValue", PT_MIN_pmGetClassValue},
      {pmSaveState, "pmSaveState", PT_MIN_pmSaveState},
      {pmGetProperty, "pmGetProperty", PT_MIN_pmGetProperty},
      {pmSetProperty, "pmSetProperty", PT_MIN_pmSetProperty},
      {pmCanConnectCalls, "pmCanConnectCalls", PT_MIN_ONE_VALUE},
      {pmCanDialCall, "pmCanDialCall", PT_MIN_ONE_VALUE},
      {pmHasCall, "pmHasCall", PT_MIN_ONE_VALUE},
      {pmSplitAddress, "pmSplitAddress", PT_MIN_pmSplitAddress},
      {pmUpdateFormState, "pmUpdateFormState", 0},
      {pmRefreshForm, "pmRefreshForm", 0},
      {pmTick, "pmTick", 0},
      {pmHostNotify, "pmHostNotify", PT_MIN_ONE_VALUE},
      {pmCallAttached, "pmCallAttached", PT_MIN_ONE_VALUE},
      {pmCallDetached, "pmCallDetached", PT_MIN_ONE_VALUE},
      {pmCallChanged, "pmCallChanged", PT_MIN_pmCallChanged},
      {pmCallProgress, "pmCallProgress", PT_MIN_ONE_VALUE},
      {pmCallReleased, "pmCallReleased", PT_MIN_ONE_VALUE},
      {pmCallResult, "pmCallResult", PT_MIN_ONE_VALUE},
      {pmCallConnected, "pmCallConnected", PT_MIN_ONE_VALUE},
      {pmGetDialAddresses, "pmGetDialAddresses", PT_MIN_pmGetDialAddresses},
      {pmBeforeTalk, "pmBeforeTalk", PT_MIN_ONE_VALUE},
      {pmTalkStarted, "pmTalkStarted", 0},
      {pmCheckTalkLimit, "pmCheckTalkLimit", PT_MIN_ONE_VALUE},
      {pmTalkStopped, "pmTalkStopped", 0},
      {pmCanTalk, "pmCanTalk", PT_MIN_ONE_VALUE},
      {pmTalkCheck, "pmTalkCheck", 0},
      {pmTalkEnded, "pmTalkEnded", PT_MIN_ONE_VALUE},
      {pmTalkFinished, "pmTalkFinished", PT_MIN_pmTalkFinished},
      {pmShowInForm, "pmShowInForm", PT_MIN_ONE_VALUE},
      {pmHideFromForm, "pmHideFromForm", 0},
      {pmGetListText, "pmGetListText", PT_MIN_pmGetListText},
      {pmGetCallText, "pmGetCallText", PT_MIN_pmGetCallText},
      {pmTalkCancelled, "pmTalkCancelled", 0},
      {pmCallInfoChanged, "pmCallInfoChanged", PT_MIN_ONE_VALUE},
      {pmGetListFlags, "pmGetListFlags", PT_MIN_ONE_VALUE},
      {pmCanArchive, "pmCanArchive", PT_MIN_ONE_VALUE},
      {pmCanAnnul, "pmCanAnnul", PT_MIN_ONE_VALUE},
      {pmCanPostpone, "pmCanPostpone", PT_MIN_ONE_VALUE},
      {pmArchive, "pmArchive", PT_MIN_ONE_VALUE},
      {pmAnnul, "pmAnnul", PT_MIN_ONE_VALUE},
      {pmPostpone, "pmPostpone", PT_MIN_ONE_VALUE},
      {pmSetValueList, "pmSetValueList", PT_MIN_pmSetValueList},
      {pmGetDisplayState, "pmGetDisplayState", PT_MIN_ONE_VALUE},
      {pmCanAcceptCall, "pmCanAcceptCall", PT_MIN_ONE_VALUE},
      {pmShowSavedBlank, "pmShowSavedBlank", PT_MIN_pmShowSavedBlank},
      {pmHideForm, "pmHideForm", 0},
      {pmGetFormOrigin, "pmGetFormOrigin", PT_MIN_pmGetFormOrigin},
      {pmDescribeSavedBlank, "pmDescribeSavedBlank", PT_MIN_pmDescribeSavedBlank},
  };
  return codes;
}

// Never fails: a code without a row still gets a readable form, for example 255 becomes "0xFF".
std::string InboundName(uint32_t code) {
  for (const tInboundCode& known : InboundCodes()) {
    if (known.code == code) {
      return known.name;
    }
  }
  // The longest result, "0xFFFFFFFF", takes 11 characters with its terminator.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", code);
  return hex;
}

} // namespace pthost::validate
