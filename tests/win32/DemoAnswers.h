/*
 * The answers our own Windows hosts give the plug-in, as the reference host's demo data would:
 * operator 21, calls A and B on channels 3 and 7, one connection, a tariff that charges one unit
 * a second without a limit. Shared by the headless order host and the host with a window.
 */
#ifndef PT_TESTS_WIN32_DEMO_ANSWERS_H
#define PT_TESTS_WIN32_DEMO_ANSWERS_H

#include <stdint.h>

#include <pt/plugin_api.h>

enum {
  kDemoHostBlank = 0x5101,
  kDemoSession = 0x5E55,
  kDemoCallA = 0xA1,
  kDemoCallB = 0xB1,
  kDemoConnection = 0xC1,
  kDemoOperator = 21,
  kDemoHostZone = 1,           /* "Город" of the demo's input zones */
  kDemoPricePerSecond = 10000, /* one currency unit, money counts 1/10000 */
  kDemoUnlimitedSeconds = 0x7FFFFFFD
};

/* What the plug-in asked for and what the host's side of a call looks like. */
typedef struct tDemoState {
  int archiveRequests;
  int executeRequests;
  int connectionState; /* answered to hmGetConnState; a connection exists when non-zero */
  uint8_t talkState;   /* answered to hmGetCallTalkState */
  int withoutCalls;    /* no call is attached to the blank: an order taken before it is dialled */
} tDemoState;

extern tDemoState demoState;

/* The card service's access number, which side B dials. */
extern const char kDemoAccessNumber[];
/* Writes it into pt_Dorvan.ini beside the module (section "pt_Dorvan.dll"), where the module
   reads it: 0 when the file cannot be written. */
int WriteDemoAccessNumber(const char* modulePath);

/* The host callback: serves what the demo data knows, 0 (not served) for the rest. */
uint8_t PT_CALL DemoAnswer(int32_t typeId, uint32_t handle, uint32_t code, void* data, int32_t* resultOut);

/* Little-endian fields of a message block (these hosts run on x86). */
int32_t DemoI32(const uint8_t* block, uint32_t at);
void DemoSetI32(uint8_t* block, uint32_t at, int32_t value);

#endif
