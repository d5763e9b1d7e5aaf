// The module's dynamic symbol table: exactly the three entry points are exported, nothing
// else that a host's or another module's names could collide with.

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "Check.h"

namespace pthost::validate {
namespace {

const std::set<std::string> kEntryPoints{"PT_Initialize", "PT_ProcessMessage", "PT_Finalize"};

// Copies with memcpy because a structure may lie at an unaligned place in the file image. The
// offset is compared with the size first, so the subtraction cannot wrap: in a 100-byte file a
// 64-byte T is read at offset 36 and refused at 37.
template <class T> bool ReadAt(const std::string& file, std::size_t offset, T& value) {
  if (offset > file.size() || file.size() - offset < sizeof(T)) {
    return false;
  }
  std::memcpy(&value, file.data() + offset, sizeof(T));
  return true;
}

// The defined, visible symbols of a 64-bit ELF file's dynamic symbol table.
std::vector<std::string> ExportedSymbols(const std::string& file, std::string& error) {
  Elf64_Ehdr header{};
  if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    error = "not a 64-bit ELF file";
    return {};
  }
  std::vector<std::string> names;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section{};
    // The file's own e_shentsize is the stride between section headers. A header that cannot be
    // read is passed over like one of another type, so a file with no dynamic symbol table gives
    // no names and no error, and CheckExports then reports all three entry points as missing.
    if (!ReadAt(file, header.e_shoff + std::size_t{i} * header.e_shentsize, section) ||
        section.sh_type != SHT_DYNSYM) {
      continue;
    }
    Elf64_Shdr strings{};
    // In ELF, sh_link of a symbol table is the index of the section that holds its names.
    if (!ReadAt(file, header.e_shoff + std::size_t{section.sh_link} * header.e_shentsize, strings)) {
      error = "unreadable string table";
      return {};
    }
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol{};
      if (!ReadAt(file, section.sh_offset + at, symbol)) {
        break;
      }
      const int binding = ELF64_ST_BIND(symbol.st_info);
      const int type = ELF64_ST_TYPE(symbol.st_info);
      // An undefined symbol is an import, not an export. A name offset at or past the end of the
      // string table drops the symbol.
      if (symbol.st_shndx == SHN_UNDEF ||
          (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE) ||
          ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT || type == STT_SECTION || type == STT_FILE ||
          symbol.st_name >= strings.sh_size) {
        continue;
      }
      const char* name = file.data() + strings.sh_offset + symbol.st_name;
      names.emplace_back(name, strnlen(name, strings.sh_size - symbol.st_name));
    }
  }
  return names;
}

tVerdict CheckExports(const std::string& module) {
  std::ifstream in(module, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened and an empty one both end here, as both give an empty string.
  if (file.empty()) {
    return Fail("cannot read " + module);
  }
  std::string error;
  const std::vector<std::string> exported = ExportedSymbols(file, error);
  if (!error.empty()) {
    return Fail(error);
  }
  std::string missing;
  for (const std::string& entry : kEntryPoints) {
    if (std::find(exported.begin(), exported.end(), entry) == exported.end()) {
      missing += " " + entry;
    }
  }
  std::string others;
  for (const std::string& name : exported) {
    if (!kEntryPoints.contains(name)) {
      others += " " + name;
    }
  }
  // Missing entry points are reported first; extra names are then left out of the message.
  if (!missing.empty()) {
    return Fail("missing:" + missing);
  }
  if (!others.empty()) {
    return Fail("also exports:" + others);
  }
  return Pass();
}

} // namespace

std::vector<tCheck> ExportChecks(const tValidationSettings& settings) {
  // The path is copied into the closure, so the check can run after the settings are gone.
  return {{"exports", "the three entry points and nothing else",
           [module = settings.module] { return CheckExports(module); }}};
}

} // namespace pthost::validate
