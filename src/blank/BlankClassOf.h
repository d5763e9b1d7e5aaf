#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
      [](uint32_t hostHandle, uint32_t session, int32_t keyHigh, int32_t keyLow)
          -> std::unique_ptr<tRMTBlank> { return std::make_unique<T>(hostHandle, session, keyHigh, keyLow); },
      [](int32_t* forms, int& n) { return T::GetPrintForms(T::kTypeId, forms, n); },
      [](int32_t form) { return T::GetMacroHelp(form); },
      [] { return T::GetClassValue(); },
      [](const uint8_t* state, int32_t length) { return T::DescribeSaved(state, length); },
  };
  return descriptor;
}

} // namespace pt
