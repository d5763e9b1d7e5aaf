/*
 * The binary interface between a host application and a payment-type plug-in.
 *
 * This is the one file an integrator needs: the three entry points, the host
 * callback, and the numbers that travel through them (message codes in both
 * directions, result codes, minimum block sizes, request numbers).
 *
 * Every message block is a packed little-endian record:
 *   OFFSET  SIZE  DESCRIPTION
 *        0     4  size of the whole block, header included (set by the sender)
 *        4     4  result code (written by the receiver)
 *        8     1  result flag, 1 = success (written by the receiver)
 *        9     -  payload at fixed offsets counted from the start of the block
 * Texts are Windows-1251.
 *
 * Threads and the event loop: the plug-in runs on the thread that calls the entry points
 * (the host's GUI thread), starts no threads and never runs a main loop of its own; only
 * its modal dialogs run a nested loop while they are open. That thread must run either a
 * Qt event loop or the GLib default main context (g_main_context_iteration(NULL, ...) or
 * a GMainLoop on it): Qt's event dispatcher on this platform shares that context. A host
 * that runs neither gets windows that are mapped but never painted and take no keys.
 */
#ifndef PT_PLUGIN_API_H
#define PT_PLUGIN_API_H

#include <stdint.h>

/* The version of this interface (also the Version of its pkg-config file, pt-plugin.pc).
 * For the preprocessor: #if PT_API_VERSION >= PT_API_VERSION_OF(1, 0). */
#define PT_API_VERSION_MAJOR 1
#define PT_API_VERSION_MINOR 0
#define PT_API_VERSION_OF(major, minor) ((major) * 100 + (minor))
#define PT_API_VERSION PT_API_VERSION_OF(PT_API_VERSION_MAJOR, PT_API_VERSION_MINOR)

#if defined(_WIN32) && !defined(_WIN64)
#define PT_CALL __stdcall
#else
#define PT_CALL
#endif

#if defined(_WIN32)
#define PT_EXPORT __declspec(dllexport)
#else
#define PT_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host's callback for outbound messages; non-zero return = served.
 *
 * From inside a callback (while the plug-in is running a call of the host's, or an event of
 * its own windows, and has called the host) the host may:
 *   - call PT_ProcessMessage with any message, a release of the very blank that is calling
 *     included: a blank at work is freed when its command has returned, a call, connection
 *     or session proxy when the outermost call into the plug-in has returned (or, after an
 *     event of the plug-in's windows, when the event loop next runs);
 *   - call PT_Finalize: it answers at once (the result of the shutdown, code 0) and the
 *     plug-in sends nothing more; what it frees is freed when the outermost call into the
 *     plug-in returns, or, for a call the toolkit made on an event of the plug-in's windows,
 *     when the event loop next runs. Until then PT_ProcessMessage is refused (code 4, block
 *     untouched) and a second PT_Finalize does nothing. Keep the library loaded until the
 *     outermost call has returned.
 * PT_Initialize from inside a callback is refused (code 1, a log line): it may follow once
 * the outermost call has returned.
 * From inside hmFormHidden the form is still hiding: pmShowInForm answers window 0 at +9
 * (the blank stays unbound) and pmShowSavedBlank fails with code 101; show it once the
 * callback has returned. */
typedef uint8_t(PT_CALL *tHostCallback)(int32_t typeId, uint32_t handle, uint32_t code, void *block,
                                        int32_t *resultOut);

PT_EXPORT uint8_t PT_CALL PT_Initialize(uint32_t appWindow, int32_t *typeIdOut, const char **typeNameOut,
                                        tHostCallback hostCallback, int32_t *resultOut);
PT_EXPORT uint8_t PT_CALL PT_ProcessMessage(uint32_t handle, uint32_t code, void *block, int32_t *resultOut);
PT_EXPORT uint8_t PT_CALL PT_Finalize(int32_t *resultOut);

/* ---- Block header ---------------------------------------------------- */
#define PT_BLOCK_SIZE_OFFSET 0
#define PT_BLOCK_RESULT_OFFSET 4
#define PT_BLOCK_FLAG_OFFSET 8
#define PT_BLOCK_HEADER_SIZE 9

/* ---- Result codes ---------------------------------------------------- */
#define PT_OK 0
#define PT_ERR_EXCEPTION 1          /* failure caught at the boundary; form request failed */
#define PT_ERR_NO_BLOCK 2           /* null block; unexpected failure inside a handler */
#define PT_ERR_NOT_HANDLED 3        /* message code not handled */
#define PT_ERR_NOT_FOUND 4          /* target object not found */
#define PT_ERR_PROPERTY 6           /* property identifier not supported */
#define PT_ERR_SIZE 7               /* block too small, bad offset/capacity, value does not fit */
#define PT_ERR_NO_CALLBACK 10       /* no host callback available */
#define PT_ERR_SHOW_SAVED 101       /* showing a saved blank in the form failed */
#define PT_ERR_HIDE_FORM 102        /* hiding the form failed */
#define PT_ERR_CREATE_BLANK 201     /* creating a blank failed */
#define PT_ERR_MACRO 601            /* print-macro query failed outside the blank */

/* ---- Value record types (print-macro values) ------------------------- */
#define PT_VALUE_TEXT 1
#define PT_VALUE_INTEGER 2
#define PT_VALUE_MONEY 3
#define PT_VALUE_DATETIME 5

/* ---- Inbound messages: family 0x0000, object manager and class ------- */
#define pmReleaseObject 0x0001u
#define pmCreateBlank 0x0002u
#define pmGetMacroValue 0x0003u
#define pmGetPrintForms 0x0004u
#define pmGetMacroHelp 0x0005u
#define pmGetClassValue 0x0006u

#define PT_MIN_pmCreateBlank 37
#define PT_MIN_pmGetMacroValue 66
#define PT_MIN_pmGetPrintForms 14
#define PT_MIN_pmGetMacroHelp 21
#define PT_MIN_pmGetClassValue 13

/* ---- Inbound messages: family 0x0003, blank commands ----------------- */
#define pmSaveState 0x30001u
#define pmGetProperty 0x30002u
#define pmSetProperty 0x30003u
#define pmCanConnectCalls 0x3000Fu
#define pmCanDialCall 0x30010u
#define pmHasCall 0x30011u
#define pmSplitAddress 0x30012u
#define pmUpdateFormState 0x30014u
#define pmRefreshForm 0x30015u
#define pmTick 0x30016u
#define pmHostNotify 0x30017u
#define pmCallAttached 0x30018u
#define pmCallDetached 0x30019u
#define pmCallChanged 0x3001Au
#define pmCallProgress 0x3001Bu
#define pmCallReleased 0x3001Cu
#define pmCallResult 0x3001Du
#define pmCallConnected 0x3001Eu
#define pmGetDialAddresses 0x3001Fu
#define pmBeforeTalk 0x30020u
#define pmTalkStarted 0x30021u
#define pmCheckTalkLimit 0x30022u
#define pmTalkStopped 0x30023u
#define pmCanTalk 0x30024u
#define pmTalkCheck 0x30025u
#define pmTalkEnded 0x30026u
#define pmTalkFinished 0x30027u
#define pmShowInForm 0x30028u
#define pmHideFromForm 0x30029u
#define pmGetListText 0x3002Au
#define pmGetCallText 0x3002Bu
#define pmTalkCancelled 0x3002Cu
#define pmCallInfoChanged 0x3002Du
#define pmGetListFlags 0x3002Eu
#define pmCanArchive 0x30033u
#define pmCanAnnul 0x30034u
#define pmCanPostpone 0x30035u
#define pmArchive 0x3003Du
#define pmAnnul 0x3003Eu
#define pmPostpone 0x3003Fu
#define pmSetValueList 0x30040u
#define pmGetDisplayState 0x30041u
#define pmCanAcceptCall 0x30042u

#define PT_MIN_pmSaveState 14
#define PT_MIN_pmGetProperty 21
#define PT_MIN_pmSetProperty 21
#define PT_MIN_BOOL_ANSWER 13 /* every command answering one 32-bit value at +9 */
#define PT_MIN_ONE_VALUE 13   /* every command carrying one 32-bit or byte field at +9 */
#define PT_MIN_pmSplitAddress 204
#define PT_MIN_pmCallChanged 17
#define PT_MIN_pmGetDialAddresses 4425
#define PT_MIN_pmTalkFinished 14
#define PT_MIN_pmGetListText 114
#define PT_MIN_pmGetCallText 119
#define PT_MIN_pmSetValueList 22

/* Blank properties (pmGetProperty / pmSetProperty). */
#define PT_PROP_PROC_TIME 2
#define PT_PROP_KIND_CODE 3
#define PT_PROP_TALK_DURATION 4
#define PT_PROP_ALLOWED_DURATION 5
#define PT_PROP_IS_SHOWN 6
#define PT_PROP_CALL_LETTERS 7
#define PT_PROP_USER_VALUE1 8
#define PT_PROP_USER_VALUE2 9
#define PT_PROP_SESSION 10
#define PT_PROP_NUMBER_B 11
#define PT_PROP_NUMBER_A 12
#define PT_PROP_CURRENT_SUM 13
#define PT_PROP_STATUS 14
#define PT_PROP_ORDER_DURATION 15
#define PT_PROP_EXEC_TIME 16
#define PT_PROP_CALL_VALUE 17
#define PT_PROP_CALL_VALUE2 18

/* ---- Inbound messages: family 0x0005, form commands ------------------ */
#define pmShowSavedBlank 0x50001u
#define pmHideForm 0x50002u
#define pmGetFormOrigin 0x50003u
#define pmDescribeSavedBlank 0x50004u

#define PT_MIN_pmShowSavedBlank 21
#define PT_MIN_pmGetFormOrigin 17
#define PT_MIN_pmDescribeSavedBlank 1046

/* The next-page request to the form's window (the window id answered by pmShowInForm
 * and pmShowSavedBlank): an X11 ClientMessage to that window, message type = the atom
 * named PT_NEXT_PAGE_ATOM, format 32, data.l[0] = 0 for the next page of the form,
 * anything else for the previous one. On Windows: the window message PT_WM_NEXT_PAGE to that
 * window, wParam as data.l[0]. */
#define PT_NEXT_PAGE_ATOM "PT_NEXT_PAGE"
#define PT_WM_NEXT_PAGE 0x07E8u /* WM_USER + 1000 */

/* ---- Outbound messages: the host (handle 0) -------------------------- */
#define hmKeyPressed 1u
#define hmIsHostBusy 2u
#define hmGetCurrentSession 3u
#define hmGetChannelText 4u
#define hmGetHostParam 5u
#define hmFormShown 6u
#define hmFormHidden 7u
#define hmPrintBlank 8u
#define hmFindDialName 12u
#define hmRequest 0x50001u
#define hmGetErrorText 0x50002u

/* hmKeyPressed key codes are the original platform's virtual-key numbers: Backspace 8,
 * Tab 9, Enter 13, Pause 19, Esc 27, Space 32, PgUp 33, PgDn 34, End 35, Home 36,
 * Left 37, Up 38, Right 39, Down 40, Ins 45, Del 46, digits '0'..'9', letters 'A'..'Z',
 * the menu key 93, keypad digits 96..105, F1 = 112 ... F24 = 135. The shift state is a
 * set of bits: */
#define PT_SHIFT_SHIFT 1
#define PT_SHIFT_ALT 2
#define PT_SHIFT_CTRL 4
#define PT_VK_F1 112
#define PT_VK_F24 135

#define PT_SIZE_hmKeyPressed 16
#define PT_SIZE_hmIsHostBusy 13
#define PT_SIZE_hmGetCurrentSession 13
#define PT_SIZE_hmGetChannelText 32794
#define PT_SIZE_hmGetHostParamInt 21
#define PT_SIZE_hmGetHostParamText 32790
#define PT_SIZE_hmPrintBlank 17
#define PT_SIZE_hmFindDialName 78
#define PT_SIZE_hmRequestExtra 14 /* block = record size + 14 */
#define PT_SIZE_hmGetErrorText 1046

/* Host parameters (hmGetHostParam). */
#define PT_PARAM_OPERATOR 1
#define PT_PARAM_3 3
#define PT_PARAM_TARIFF_4 4
#define PT_PARAM_NEAR_LIMIT_SECONDS 101
#define PT_PARAM_CALL_TIMER_A 102
#define PT_PARAM_CALL_TIMER_B 103
#define PT_PARAM_AUTO_ARCHIVE 104
#define PT_PARAM_MERGE_A_NUMBER 105
#define PT_PARAM_DROP_A_BY_CHANNEL 108
#define PT_PARAM_DROP_B_BY_CHANNEL 109
#define PT_PARAM_LONG_DISTANCE_PREFIX 111

/* ---- Outbound messages: sessions ------------------------------------- */
#define hmReleaseSession 0x10001u
#define hmGetSessionCall 0x10005u
#define hmSessionTakeCall 0x10006u
#define hmLockSession 0x10007u
#define hmUnlockSession 0x10008u
#define hmReturnToQueue 0x1000Bu
#define hmAttachCallAs 0x1000Cu
#define hmReleaseConnection 0x1000Fu
#define hmGetSelectedCall 0x1001Fu

#define PT_SIZE_hmGetSessionCall 13
#define PT_SIZE_hmSessionTakeCall 13
#define PT_SIZE_hmAttachCallAs 14
#define PT_SIZE_hmGetSelectedCall 13

/* ---- Outbound messages: calls ---------------------------------------- */
#define hmGetCallState 0x20003u
#define hmGetCallTalkState 0x20004u
#define hmGetCallHandOver 0x20005u
#define hmGetCallLetter 0x20006u
#define hmGetCallAccountValue 0x2000Bu
#define hmGetCallTime 0x2000Cu
#define hmGetCallChannel 0x2000Du
#define hmGetCallNumber 0x2000Eu
#define hmGetCallRouteA 0x2000Fu
#define hmGetCallRouteB 0x20010u
#define hmGetCallTimer 0x20013u
#define hmSetCallTimer 0x20014u
#define hmGetDialAddress 0x20015u
#define hmSetDialAddress 0x20016u
#define hmSetCallOption 0x20018u
#define hmGetCallIncoming 0x20019u
#define hmSetCallFinalState 0x2001Cu
#define hmSetCallAutoDial 0x2001Du
#define hmReleaseCall 0x2001Eu
#define hmDropCall 0x2001Fu
#define hmGetCallAccountText 0x20022u
#define hmGetCallAccountValue2 0x20023u
#define hmGetCallerNumber 0x20024u
#define hmGetCallCounters 0x20025u
#define hmGetCallInfo 0x20026u

#define PT_SIZE_CALL_VALUE 13 /* every call request with one 32-bit or byte field at +9 */
#define PT_SIZE_hmGetCallTime 17
#define PT_SIZE_CALL_TEXT 146 /* number, account text, caller number */
#define PT_SIZE_DIAL_ADDRESS_MSG 411
#define PT_SIZE_hmGetCallCounters 33
#define PT_SIZE_hmGetCallInfo 32782

/* ---- Outbound messages: connections ---------------------------------- */
#define hmGetConnState 0x40002u
#define hmSetNearLimit 0x40008u
#define hmBreakConnection 0x4000Eu

/* ---- Outbound messages: blanks (handle = the blank's host handle) ---- */
#define hmGetOrderNo 0x30001u
#define hmGetOrderTime 0x30002u
#define hmShowMessage 0x3000Au
#define hmGetBlankCall 0x3000Eu
#define hmGetBlankConnection 0x3000Fu
#define hmArchiveBlank 0x30015u
#define hmAnnulBlank 0x30016u
#define hmPostponeBlank 0x30017u
#define hmDuplicateBlank 0x30018u
#define hmExecuteBlank 0x30019u
#define hmGetTarErrorCode 0x3001Au
#define hmGetHostZone 0x3001Bu
#define hmGetOwnPhone 0x3001Cu
#define hmGetHostTime 0x3001Du
#define hmGetDatabaseKey 0x3001Eu

#define PT_SIZE_hmGetOrderNo 13
#define PT_SIZE_hmGetOrderTime 17
#define PT_SIZE_hmShowMessage 274
#define PT_SIZE_hmGetBlankCall 14
#define PT_SIZE_hmGetBlankConnection 13
#define PT_SIZE_hmDuplicateBlank 13
#define PT_SIZE_hmGetTarErrorCode 13
#define PT_SIZE_hmGetHostZone 13
#define PT_SIZE_hmGetOwnPhone 82
#define PT_SIZE_hmGetHostTime 17
#define PT_SIZE_hmGetDatabaseKey 25

/* ---- Dial addresses -------------------------------------------------- */
#define PT_DIAL_ADDRESS_SIZE 401
#define PT_DIAL_LIST_SLOTS 11
#define PT_DIAL_LIST_MAX 10
#define PT_DIAL_LIST_WIRE_SIZE 4415

/* ---- Request records (carried by hmRequest) -------------------------- */
#define PT_REQUEST_HEADER_SIZE 48
#define PT_REQUEST_WAIT_FOREVER 0x7FFFFFFF

/* Directory look-ups: request numbers and record sizes. */
#define PT_REQ_CONVERT_NUMBER 25
#define PT_REQ_SETTLEMENTS 300
#define PT_REQ_CURRENCIES 302
#define PT_REQ_INPUT_ZONES 304
#define PT_REQ_SUBSCRIBERS 305

#define PT_RECSIZE_CONVERT_NUMBER 401
#define PT_RECSIZE_SETTLEMENT_BY_CODE 699
#define PT_RECSIZE_SETTLEMENTS_BY_NAME 16151
#define PT_RECSIZE_SUBSCRIBERS 53297
#define PT_RECSIZE_CURRENCIES 4601
#define PT_RECSIZE_INPUT_ZONES 27225

/* Tariff requests: numbers (record sizes with the tariff classes). */
#define PT_REQ_TAR_SELECT_ACCOUNT 5
#define PT_REQ_TAR_AUTHORIZE 20
#define PT_REQ_TAR_READ_ACCOUNT 21
#define PT_REQ_TAR_SERVICE_CREATE 30
#define PT_REQ_TAR_SERVICES_COST 31
#define PT_REQ_TAR_SERVICE_START 40
#define PT_REQ_TAR_SERVICE_UPDATE 50
#define PT_REQ_TAR_SERVICE_CLOSE 60
#define PT_REQ_TAR_SERVICE_LIST 70
#define PT_REQ_TAR_MAX_DURATION_A 71
#define PT_REQ_TAR_COST 72
#define PT_REQ_TAR_MAX_DURATION 80

#define PT_RECSIZE_TAR_SELECT_ACCOUNT 263
#define PT_RECSIZE_TAR_AUTHORIZE_PIN 311  /* with a PIN as the key */
#define PT_RECSIZE_TAR_AUTHORIZE_NOKEY 137 /* without a key */
#define PT_RECSIZE_TAR_ACCOUNT 109
#define PT_RECSIZE_TAR_SERVICE_CREATE 1328
#define PT_RECSIZE_TAR_SERVICES_COST 1190
#define PT_RECSIZE_TAR_SERVICE_START 1194
#define PT_RECSIZE_TAR_SERVICE_UPDATE 1146
#define PT_RECSIZE_TAR_SERVICE_CLOSE 1270
#define PT_RECSIZE_TAR_SERVICE_LIST 7660
#define PT_RECSIZE_TAR_MAX_DURATION_A 1174
#define PT_RECSIZE_TAR_COST 1206
#define PT_RECSIZE_TAR_MAX_DURATION 2300

#ifdef __cplusplus
}
#endif

#endif /* PT_PLUGIN_API_H */
