#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "blank/RMTBlank.h"
#include "frame/BlankClass.h"

namespace pt {

// The class descriptor of a concrete blank class T. T provides the class-level operations
// as static members, each level hiding its parent's where it differs:
//   static constexpr int32_t kTypeId;
//   static constexpr const char* kTypeNameAnsi;   // zero-terminated Windows-1251
//   static std::string GetMacroHelp(int32_t form); // tRMTBlank's gives the base lines
//   static int32_t GetClassValue();                // tRMTBlank's gives -1
//   static std::string DescribeSaved(const uint8_t* state, int32_t length);
// and a constructor (hostHandle, session, keyHigh, keyLow). Its Class() override returns
// BlankClassOf<T>().
template <class T> const tBlankClass& BlankClassOf() {
  static const tBlankClass descriptor{
      T::kTypeId,
      T::kTypeNameAnsi,
      [](uint32_t hostHandle, uint32_t session, int32_t keyHigh,
         int32_t keyLow) -> std::unique_ptr<tBlankInterface> {
        return std::make_unique<T>(hostHandle, session, keyHigh, keyLow);
      },
      [](int32_t* forms, int& n) { return T::GetPrintForms(T::kTypeId, forms, n); },
      [](int32_t form) { return T::GetMacroHelp(form); },
      [] { return T::GetClassValue(); },
      [](const uint8_t* state, int32_t length) { return T::DescribeSaved(state, length); },
  };
  return descriptor;
}

// A blank of a described class as the blank layer's own type, for those that construct one
// outside the object manager (the form's view blank). Throws for a class whose blanks are
// not tRMTBlank.
inline std::unique_ptr<tRMTBlank> CreateBlankOf(const tBlankClass& blankClass, uint32_t hostHandle,
                                                uint32_t session, int32_t keyHigh, int32_t keyLow) {
  std::unique_ptr<tBlankInterface> made = blankClass.create(hostHandle, session, keyHigh, keyLow);
  if (dynamic_cast<tRMTBlank*>(made.get()) == nullptr)
    throw std::logic_error("the blank class does not make order blanks");
  return std::unique_ptr<tRMTBlank>(static_cast<tRMTBlank*>(made.release()));
}

} // namespace pt
