#pragma once

// The order blank's own steps: what its operations share and nothing outside the order blank
// calls. Each works on the blank it is given, with the blank's own access.

#include <cstdint>
#include <string>
#include <string_view>

#include "order/CustomMTF5.h"

namespace pt {

class tCustomMTF5Steps {
public:
  // ---- Calls and talk (internal) ---------------------------------------------------------------
  static tTariffSide& SideOf(tCustomMTF5& b, char letter) { return letter == 'A' ? b.aSide_ : b.bSide_; }
  // Only side B's service carries the order's services.
  static std::string CodesOf(tCustomMTF5& b, char letter);
  static std::string TariffErrorText(tCustomMTF5& b);
  static void StopSideTariff(tCustomMTF5& b, char letter, int32_t reason);
  static void CloseSideTariff(tCustomMTF5& b, char letter, int32_t seconds, const std::string& codes,
                              bool abnormal);
  // Picks up a talk already under way on the side just connected, and brings the other
  // side's running service to the same point.
  static bool ResumeTalk(tCustomMTF5& b, char letter, tRMTCall* call, TDateTime tariffTime);
  static void PassCountersToSide(tCustomMTF5& b, char letter, tRMTCall* call);
  static void StopSidesOnRelease(tCustomMTF5& b, char letter, tRMTCall* call);
  static void SelectAccountOfIncomingCall(tCustomMTF5& b, tRMTCall* call);
  static void ReleaseACall(tCustomMTF5& b, tRMTCall* call);
  static bool HasConnection(tCustomMTF5& b);

  // ---- Closing (internal) -----------------------------------------------------------------
  // Settles side B, fixes TotalSum; the caller's steps before differ between archive and annul.
  static void SettleBSide(tCustomMTF5& b, bool releaseBCall);
  static void CloseACall(tCustomMTF5& b, bool releaseACall);
  static bool RunOrder(tCustomMTF5& b);
  // Duplicate's steps while this blank's session is locked; `closed` tells whether this
  // blank was archived or annulled on the way.
  static tCustomMTF5* MakeDuplicate(tCustomMTF5& b, int32_t kind, bool& closed);

  // The attached call when it was dialled out to a subscriber's number (not incoming, not a
  // settlement's service number); null otherwise.
  static tRMTCall* DialledSubscriberCall(tCustomMTF5& b, char letter);
  // Replaces the notes or the services unless the tariff refuses the new selection.
  static void ChangeSelection(tCustomMTF5& b, tServiceSelection::tPart part, std::string_view text);

  // ---- Cost and tariff queries (helpers) ------------------------------------------------------
  // Tariff questions need a database key, the cache and a session.
  static bool CanAskTariff(tCustomMTF5& b);
  // The A number the tariff prices: none for an incoming A call, whose caller pays nothing here.
  static std::string PricedANumber(tCustomMTF5& b);
  // TariffBSide and ChargeServicesOnly before the reason is shown.
  static bool ChargeBSide(tCustomMTF5& b);
  static bool ChargeServicesWithoutTariff(tCustomMTF5& b);
  // Shows the reason left in LastError on the form, if shown, and passes the result on.
  static bool WithReasonShown(tCustomMTF5& b, bool result);

  // ---- Checks, opening, ticks and dial lists (helpers) -----------------------------------------
  // The refusal of CanExecute after the base rule and the account; empty when it may run.
  static std::string ExecuteRefusal(tCustomMTF5& b);
  // Both sides priced for the ordered duration; empty when they are.
  static std::string TariffRefusal(tCustomMTF5& b);
  // Clears a forced auto-dial of a side whose call got no channel.
  static void EndForcedAutoDial(tCustomMTF5& b, char letter, bool& autoDial, std::string_view logLine);
  // Updates a running service on each of its tariff steps; true when it was updated.
  static bool UpdateOnTariffStep(tCustomMTF5& b, tBlankTarService* service, const std::string& codes);
  // Dials the side's newly added number when its dial list holds it.
  static void RedialAddedNumber(tCustomMTF5& b, char letter, std::string& added, bool& autoDial);
  static void FillADialList(tCustomMTF5& b, tRMTDialAddressList& list);
  static void FillBDialList(tCustomMTF5& b, tRMTDialAddressList& list);
};

} // namespace pt
