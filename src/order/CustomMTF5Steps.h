#pragma once

// The order blank's own steps: what its operations share and nothing outside the order blank
// calls. Each works on the blank it is given, with the blank's own access.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "order/CustomMTF5.h"

namespace pt {

class tCustomMTF5Steps {
public:
  // ---- Class-level operations --------------------------------------------------------------
  // The line the host's lists show for a view blank loaded from a saved state.
  static std::string DescriptionOf(tCustomMTF5& view);
  // Loads on a view blank, by the loader creating a blank uses, only what DescriptionOf reads.
  static tBlankResult LoadDescribed(tCustomMTF5& view, std::span<const uint8_t> state) {
    return view.LoadTextFromBuffer(state, tRMTBlank::tLoadScope::Described);
  }

  // ---- Calls and talk ----------------------------------------------------------------------
  static tTariffSide& SideOf(tCustomMTF5& blank, char letter) {
    return letter == 'A' ? blank.aSide_ : blank.bSide_;
  }
  // Only side B's service carries the order's services.
  static std::string CodesOf(tCustomMTF5& blank, char letter);
  static std::string TariffErrorText(tCustomMTF5& blank);
  static void StopSideTariff(tCustomMTF5& blank, char letter, int32_t reason);
  static void CloseSideTariff(tCustomMTF5& blank, char letter, int32_t seconds, const std::string& codes,
                              bool abnormal);
  // Picks up a talk already under way on the side just connected, and brings the other
  // side's running service to the same point.
  static bool ResumeTalk(tCustomMTF5& blank, char letter, tRMTCall* call, TDateTime tariffTime);
  static void PassCountersToSide(tCustomMTF5& blank, char letter, tRMTCall* call);
  static void StopSidesOnRelease(tCustomMTF5& blank, char letter, tRMTCall* call);
  static void SelectAccountOfIncomingCall(tCustomMTF5& blank, tRMTCall* call);
  static void ReleaseACall(tCustomMTF5& blank, tRMTCall* call);
  static bool HasConnection(tCustomMTF5& blank);

  // ---- Closing -------------------------------------------------------------------------------
  // Settles side B, fixes TotalSum; the caller's steps before differ between archive and annul.
  static void SettleBSide(tCustomMTF5& blank, bool releaseBCall);
  static void CloseACall(tCustomMTF5& blank, bool releaseACall);
  static bool RunOrder(tCustomMTF5& blank);
  // Duplicate's steps while this blank's session is locked; `closed` tells whether this
  // blank was archived or annulled on the way.
  static tCustomMTF5* MakeDuplicate(tCustomMTF5& blank, int32_t kind, bool& closed);

  // ---- Numbers and services --------------------------------------------------------------------
  // Prefix and settlement code in front of a number when the code is known.
  static std::string WithDestCode(tCustomMTF5& blank, std::string_view number);
  // The attached call when it was dialled out to a subscriber's number (not incoming, not a
  // settlement's service number); null otherwise.
  static tRMTCall* DialledSubscriberCall(tCustomMTF5& blank, char letter);
  // Replaces the notes or the services unless the tariff refuses the new selection.
  static void ChangeSelection(tCustomMTF5& blank, tServiceSelection::tPart part, std::string_view text);

  // ---- Cost and tariff queries -----------------------------------------------------------------
  // A blank without a database key is a view blank: it asks the tariff nothing.
  static bool HasDatabaseKey(tCustomMTF5& blank);
  // Tariff questions need a database key, the cache and a session.
  static bool CanAskTariff(tCustomMTF5& blank);
  // The A number the tariff prices: none for an incoming A call, whose caller pays nothing here.
  static std::string PricedANumber(tCustomMTF5& blank);
  // TariffBSide and ChargeServicesOnly before the reason is shown.
  static bool ChargeBSide(tCustomMTF5& blank);
  static bool ChargeServicesWithoutTariff(tCustomMTF5& blank);
  // Shows the reason left in LastError on the form, if shown, and passes the result on.
  static bool WithReasonShown(tCustomMTF5& blank, bool result);

  // ---- Checks, opening, ticks and dial lists ---------------------------------------------------
  // The refusal of CanExecute after the base rule and the account; empty when it may run.
  static std::string ExecuteRefusal(tCustomMTF5& blank);
  // Both sides priced for the ordered duration; empty when they are.
  static std::string TariffRefusal(tCustomMTF5& blank);
  // Clears a forced auto-dial of a side whose call got no channel.
  static void EndForcedAutoDial(tCustomMTF5& blank, char letter, bool& autoDial, std::string_view logLine);
  // Updates a running service on each of its tariff steps; true when it was updated.
  static bool UpdateOnTariffStep(tCustomMTF5& blank, tBlankTarService* service, const std::string& codes);
  // Dials the side's newly added number when its dial list holds it.
  static void RedialAddedNumber(tCustomMTF5& blank, char letter, std::string& added, bool& autoDial);
  static void FillADialList(tCustomMTF5& blank, tRMTDialAddressList& list);
  static void FillBDialList(tCustomMTF5& blank, tRMTDialAddressList& list);
};

} // namespace pt
