// The module's block view converts its texts with the plug-in's own codec.
#include "frame/Block.h"
#include "rtl/Codec.h"

namespace pt {

std::string BlockTextFromAnsi(std::string_view ansi) { return FromAnsi(ansi); }

std::string BlockTextToAnsi(std::string_view utf8) { return ToAnsi(utf8); }

} // namespace pt
