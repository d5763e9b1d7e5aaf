// The saved state of an external-card blank as the host hands it over: any bytes load or
// are refused, and a state that loads saves to text that loads back to the same text (but
// for the order of history entries equal to the history, which each load reverses).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "blank/BlankClassOf.h"
#include "blank/BlankHistory.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "order/DorvanMTF.h"
#include "rtl/ConvertError.h"
#include "rtl/DateTime.h"
#include "Require.h"

namespace {

using namespace pt;

// What a blank needs around it: the registered class, an object manager and a fixed clock.
// No host callback is installed, so every request to the host gets its default.
struct Environment {
  Environment() {
    PTRegistration().BlankClass = &BlankClassOf<tDorvanMTF>();
    ExchangeObjectManager(std::make_unique<tObjectManager>());
  }
  ScopedFakeClock clock{EncodeDateTime(2024, 1, 31, 9, 30, 5)};
};

std::unique_ptr<tDorvanMTF> MakeBlank() {
  return std::make_unique<tDorvanMTF>(0x5101, 0, 3, 77, std::string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static Environment environment;
  auto blank = MakeBlank();
  try {
    if (!blank->LoadFromBuffer(std::span(bytes, size)).ok) return 0;
  } catch (const tHistoryError&) {
    return 0;
  } catch (const ConvertError&) {
    return 0;
  }
  const std::string saved = blank->SaveToText();
  auto reread = MakeBlank();
  reread->LoadFromText(saved);
  const std::string again = reread->SaveToText();
  if (again != saved) {
    // History entries of one second whose texts differ only in letter case are equal to the
    // history's sorted list, and a load puts each one before those equal to it: every load
    // reverses them, so a second round trip gives the first text back.
    auto third = MakeBlank();
    third->LoadFromText(again);
    Require(third->SaveToText() == saved, "saved state loads back to the same text, equal history entries aside");
  }

  // The transport form: the same text as bytes, measured first as the host does.
  const int32_t needed = blank->SaveToBuffer(std::span<uint8_t>()).size;
  std::string buffer(static_cast<size_t>(needed), '\0');
  const auto copied = blank->SaveToBuffer(std::span(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()));
  Require(copied.ok && copied.size == needed, "saved state fits the size it asked for");
  auto fromBuffer = MakeBlank();
  Require(fromBuffer->LoadFromBuffer(std::span(reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size())).ok,
          "saved bytes load");
  Require(fromBuffer->SaveToText() == again, "saved bytes load as the saved text does");
  return 0;
}
