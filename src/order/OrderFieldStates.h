#pragma once

namespace pt {

class tCustomMTF5;

// Which fields of an open order the operator may change in the blank's current situation:
// its talk, connection, calls and their dial addresses, the money taken and the account.
struct tOrderFieldStates {
  bool categoryEnabled = true;
  bool destPlaceEnabled = true; // the settlement and its code
  bool destPhonesReadOnly = false;
  bool locPhonesReadOnly = false;
  bool orderTimeEnabled = true; // the ordered date and time
  bool orderDurationEnabled = true;
  bool listsEnabled = true; // service notes and services
};

// Asks the host about the blank's calls and connection (call incoming flag, talk state and
// dial address; connection state).
tOrderFieldStates OrderFieldStatesOf(tCustomMTF5& blank);

// The PIN names the paying account: it stays editable only while nothing was connected,
// talked or charged and the account is neither active nor bound to the order.
bool CanEditPIN(tCustomMTF5& blank);

} // namespace pt
