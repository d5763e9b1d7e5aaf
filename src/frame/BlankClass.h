#pragma once
// The class descriptor of a concrete blank class: the class-level operations that the
// frame calls without an instance (type, constructor, print forms, macro help, class value,
// description of a saved blank).
#include <cstdint>
#include <memory>
#include <string>

namespace pt {

class tBlankInterface;

struct tBlankClass {
  int32_t typeId;
  // Zero-terminated Windows-1251 bytes with static storage: handed to the host as they are.
  const char* typeNameAnsi;

  // The virtual constructor: host handle of the blank, session handle, database key halves.
  std::unique_ptr<tBlankInterface> (*create)(uint32_t hostHandle, uint32_t session, int32_t keyHigh,
                                             int32_t keyLow);
  // `n` is the room in `forms` on entry and the number of forms (needed or written) on return.
  bool (*getPrintForms)(int32_t* forms, int& n);
  // UTF-8 help text of the print macros of a print form.
  std::string (*getMacroHelp)(int32_t form);
  int32_t (*getClassValue)();
  // UTF-8 one-line description of a saved blank; `state` may be null. May throw.
  std::string (*describeSaved)(const uint8_t* state, int32_t length);
};

} // namespace pt
