# win16_add_module_image(<target> RC <file.rc> DEF <file.def> FUNCTION <qualified C++ name>
#                        [DEPENDS files...])
#
# Compiles the resource script with windres into a .res, embeds it and the
# module definition in the executable, and generates a source that defines
#   const win16::ModuleImage& <FUNCTION>();
# with the resources, the definition records and the export table.
#
# The definition is stored in the ELF section .win16.module as NUL-terminated
# records, one per statement or list item, so that a tool can read a module's
# name and description without running it (readelf -p .win16.module):
#   NAME=KORVANE  DESCRIPTION=SCRNSAVE :Korvane  EXETYPE=WINDOWS 3.10  PROTMODE
#   HEAPSIZE=4000  IMPORT=KERNEL  EXPORT=1 SCREENSAVERPROC  ...
find_program(WIN16_WINDRES NAMES x86_64-w64-mingw32-windres i686-w64-mingw32-windres windres REQUIRED)

# Statements that open a new part of a .def file (and so end a list).
set(WIN16_DEF_STATEMENTS NAME LIBRARY DESCRIPTION EXETYPE PROTMODE REALMODE CODE DATA
    HEAPSIZE STACKSIZE IMPORTS EXPORTS SEGMENTS STUB APPLOADER)

# Reads a .def file into a list of records (see above) in <out_records>, and
# the exports as "ordinal;name" pairs in <out_exports>.
function(win16_read_module_definition def out_records out_exports)
  file(STRINGS "${def}" lines)
  set(records "")
  set(exports "")
  set(ordinals "")
  set(list_kind "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^;")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    # A semicolon inside a statement is text (comments are whole lines); keep
    # it from splitting the record list.
    string(REPLACE ";" "@WIN16_SEMICOLON@" line "${line}")
    string(REGEX MATCH "^[A-Za-z]+" word "${line}")
    string(TOUPPER "${word}" keyword)
    if(keyword IN_LIST WIN16_DEF_STATEMENTS)
      string(LENGTH "${word}" n)
      string(SUBSTRING "${line}" ${n} -1 value)
      string(STRIP "${value}" value)
      if(keyword STREQUAL "IMPORTS" OR keyword STREQUAL "EXPORTS" OR keyword STREQUAL "SEGMENTS")
        set(list_kind "${keyword}")
        if(value STREQUAL "")
          continue()
        endif()
        set(line "${value}")   # a first item on the statement's own line
      else()
        set(list_kind "")
        # One pair of quotes around a value goes (a failed MATCHES clears
        # CMAKE_MATCH_1, so the two quote styles are tried one at a time).
        if(value MATCHES "^'(.*)'$")
          set(value "${CMAKE_MATCH_1}")
        elseif(value MATCHES "^\"(.*)\"$")
          set(value "${CMAKE_MATCH_1}")
        endif()
        if(value STREQUAL "")
          list(APPEND records "${keyword}")
        else()
          list(APPEND records "${keyword}=${value}")
        endif()
        continue()
      endif()
    endif()
    if(list_kind STREQUAL "IMPORTS")
      list(APPEND records "IMPORT=${line}")
    elseif(list_kind STREQUAL "SEGMENTS")
      list(APPEND records "SEGMENT=${line}")
    elseif(list_kind STREQUAL "EXPORTS")
      if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) ?@ ?([0-9]+)( .*)?$")
        message(FATAL_ERROR "${def}: export without a name and an ordinal: '${line}'")
      endif()
      set(name "${CMAKE_MATCH_1}")
      math(EXPR ordinal "${CMAKE_MATCH_2}")
      if(ordinal LESS 1 OR ordinal GREATER 65535)
        message(FATAL_ERROR "${def}: ordinal of ${name} out of range: ${ordinal}")
      endif()
      if(ordinal IN_LIST ordinals)
        message(FATAL_ERROR "${def}: ordinal ${ordinal} is exported twice")
      endif()
      list(APPEND ordinals ${ordinal})
      list(APPEND records "EXPORT=${ordinal} ${name}")
      list(APPEND exports "${ordinal}" "${name}")
    else()
      message(FATAL_ERROR "${def}: unknown statement '${line}'")
    endif()
  endforeach()
  set(${out_records} "${records}" PARENT_SCOPE)
  set(${out_exports} "${exports}" PARENT_SCOPE)
endfunction()

function(win16_add_module_image target)
  cmake_parse_arguments(ARG "" "RC;DEF;FUNCTION" "DEPENDS" ${ARGN})
  get_filename_component(rc "${ARG_RC}" ABSOLUTE)
  get_filename_component(def "${ARG_DEF}" ABSOLUTE)
  get_filename_component(rcdir "${rc}" DIRECTORY)
  set(res "${CMAKE_CURRENT_BINARY_DIR}/${target}.res")
  add_custom_command(
    OUTPUT "${res}"
    COMMAND "${WIN16_WINDRES}" --preprocessor=cpp --preprocessor-arg=-P -I "${rcdir}" -O res -i "${rc}" -o "${res}"
    DEPENDS "${rc}" ${ARG_DEPENDS}
    WORKING_DIRECTORY "${rcdir}"
    COMMENT "windres ${ARG_RC}"
    VERBATIM)

  win16_read_module_definition("${def}" records exports)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${def}")

  set(asciz "")
  foreach(record IN LISTS records)
    string(REPLACE "@WIN16_SEMICOLON@" ";" record "${record}")
    string(REPLACE "\\" "\\\\" record "${record}")
    string(REPLACE "\"" "\\\"" record "${record}")
    string(APPEND asciz "    .asciz \"${record}\"\n")
  endforeach()

  # The export table refers to the procedures weakly: one the module does not
  # define (yet) is a null entry, not a link error.
  set(decls "")
  set(entries "")
  while(exports)
    list(POP_FRONT exports ordinal name)
    string(APPEND decls "extern \"C\" void ${name}() __attribute__((weak));\n")
    string(APPEND entries "    {${ordinal}, \"${name}\", &${name}},\n")
  endwhile()
  if(entries STREQUAL "")
    set(entries "    {},\n")   # an array may not be empty; a zero ordinal marks no export
  endif()

  string(MAKE_C_IDENTIFIER "${target}" sym)
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}_embed.S")
  file(WRITE "${asm}.in"
"    .section .rodata.${sym},\"a\"
    .balign 16
    .global ${sym}_res_begin
    .global ${sym}_res_end
${sym}_res_begin:
    .incbin \"${res}\"
${sym}_res_end:
    .byte 0
    .section .win16.module,\"a\"
    .global ${sym}_def_begin
    .global ${sym}_def_end
${sym}_def_begin:
${asciz}${sym}_def_end:
    .section .note.GNU-stack,\"\",@progbits
")
  configure_file("${asm}.in" "${asm}" COPYONLY)
  set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${res}")

  string(REPLACE "::" ";" parts "${ARG_FUNCTION}")
  list(POP_BACK parts fname)
  set(ns_open "")
  set(ns_close "")
  foreach(p IN LISTS parts)
    string(APPEND ns_open "namespace ${p} {\n")
    string(APPEND ns_close "}\n")
  endforeach()
  get_filename_component(def_name "${def}" NAME)
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${target}_image.cpp")
  file(WRITE "${cpp}.in"
"// Generated from ${def_name} by win16_add_module_image.
#include <cstdint>
#include \"win16/platform.h\"

extern \"C\" const uint8_t ${sym}_res_begin[];
extern \"C\" const uint8_t ${sym}_res_end[];
extern \"C\" const char ${sym}_def_begin[];
extern \"C\" const char ${sym}_def_end[];
extern \"C\" int WinMain(uint16_t, uint16_t, char*, int) __attribute__((weak));
${decls}
${ns_open}
const win16::ModuleImage& ${fname}() {
  static const win16::ExportEntry exports[] = {
${entries}  };
  static const win16::ModuleImage image{
    std::span<const uint8_t>(${sym}_res_begin, static_cast<size_t>(${sym}_res_end - ${sym}_res_begin)),
    std::string_view(${sym}_def_begin, static_cast<size_t>(${sym}_def_end - ${sym}_def_begin)),
    std::span<const win16::ExportEntry>(exports),
    &WinMain,
  };
  return image;
}
${ns_close}")
  configure_file("${cpp}.in" "${cpp}" COPYONLY)
  add_library(${target} STATIC "${asm}" "${cpp}")
  target_link_libraries(${target} PUBLIC win16_api)
  target_include_directories(${target} PUBLIC "${rcdir}")
endfunction()
