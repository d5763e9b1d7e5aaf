// pt-host's block view converts its texts with the host's own conversion, not the
// plug-in's codec: a fault of either then shows up between host and module.
#include "frame/Block.h"
#include "text/Cp1251.h"

namespace pt {

std::string BlockTextFromAnsi(std::string_view ansi) { return pthost::Cp1251ToUtf8(ansi); }

std::string BlockTextToAnsi(std::string_view utf8) { return pthost::Utf8ToCp1251(utf8); }

} // namespace pt
