# Compiles every file of res/ into pt_core as a byte array, found at run time by
# FindEmbeddedResource(type, name) (order/AccountInfoResources.h).
#
# Layout of res/: res/<TYPE>/<NAME>.<ext>. The folder is the resource type and the
# file name without its extension is the resource name; both are looked up without
# regard to letter case. The bytes are embedded as they stand.
#
# Included by the top CMakeLists.txt, this file adds a build step that reruns it in
# script mode (cmake -P) whenever a file of res/ changes; in script mode it writes
# the generated source.

if(CMAKE_SCRIPT_MODE_FILE)
  # ---- Script mode: RES_DIR and OUTPUT are given with -D ----------------------------------
  file(GLOB_RECURSE files RELATIVE ${RES_DIR} ${RES_DIR}/*)
  list(SORT files)
  set(arrays "")
  set(entries "")
  set(index 0)
  foreach(relative ${files})
    get_filename_component(type ${relative} DIRECTORY)
    get_filename_component(name ${relative} NAME_WLE)
    file(READ ${RES_DIR}/${relative} hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    # Two hex digits per byte; an empty file still needs one element.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
           "\\1\n    " bytes "${bytes}")
    if(size EQUAL 0)
      set(bytes "0")
    endif()
    string(APPEND arrays "// ${relative}\nconst unsigned char kResource${index}[] = {\n    ${bytes}};\n\n")
    string(APPEND entries "    {\"${type}\", \"${name}\", kResource${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(index EQUAL 0)
    set(table "constexpr tEntry kEntries[1] = {{\"\", \"\", nullptr, 0}};\nconstexpr std::size_t kEntryCount = 0;\n")
  else()
    set(table "constexpr tEntry kEntries[] = {\n${entries}};\nconstexpr std::size_t kEntryCount = ${index};\n")
  endif()
  set(content "// Generated from res/ by cmake/EmbedResources.cmake; do not edit.
#include \"order/AccountInfoResources.h\"

#include \"rtl/Codec.h\"

#include <cstddef>

namespace pt {
namespace {

${arrays}struct tEntry {
  const char *type;
  const char *name;
  const unsigned char *bytes;
  std::size_t size;
};

${table}
} // namespace

std::optional<std::string_view> FindEmbeddedResource(std::string_view type, std::string_view name) {
  for (std::size_t i = 0; i < kEntryCount; ++i) {
    const tEntry &entry = kEntries[i];
    if (AnsiSameText(entry.type, type) && AnsiSameText(entry.name, name))
      return std::string_view(reinterpret_cast<const char *>(entry.bytes), entry.size);
  }
  return std::nullopt;
}

} // namespace pt
")
  # Rewrite only on change so that pt_core is not rebuilt for nothing.
  if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} previous)
  endif()
  if(NOT "${previous}" STREQUAL "${content}")
    file(WRITE ${OUTPUT} "${content}")
  endif()
  return()
endif()

# ---- Included from the project ---------------------------------------------------------------
set(pt_resource_dir ${PROJECT_SOURCE_DIR}/res)
set(pt_resource_source ${PROJECT_BINARY_DIR}/generated/AccountInfoResources.cpp)
file(GLOB_RECURSE pt_resource_files CONFIGURE_DEPENDS ${pt_resource_dir}/*)
add_custom_command(
  OUTPUT ${pt_resource_source}
  COMMAND ${CMAKE_COMMAND} -DRES_DIR=${pt_resource_dir} -DOUTPUT=${pt_resource_source}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake
  DEPENDS ${pt_resource_files} ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake
  COMMENT "Embedding the account-panel templates"
  VERBATIM)
target_sources(pt_core PRIVATE ${pt_resource_source})
