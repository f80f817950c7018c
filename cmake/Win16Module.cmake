# win16_add_module_image(<target> RC <file.rc> DEF <file.def> FUNCTION <qualified C++ name>
#                        [DEPENDS files...])
#
# Compiles the resource script with windres into a .res, embeds it and the
# module definition in the executable, and generates a source that defines
#   const win16::ModuleImage& <FUNCTION>();
# with the resources, the definition text and the export table.
find_program(WIN16_WINDRES NAMES x86_64-w64-mingw32-windres i686-w64-mingw32-windres windres REQUIRED)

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

  # The export table: "NAME @ordinal" lines after EXPORTS.
  file(STRINGS "${def}" def_lines)
  set(in_exports FALSE)
  set(decls "")
  set(entries "")
  foreach(line IN LISTS def_lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^;" OR line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^EXPORTS")
      set(in_exports TRUE)
      continue()
    endif()
    if(in_exports)
      if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+@[ \t]*([0-9]+)")
        string(APPEND decls "extern \"C\" void ${CMAKE_MATCH_1}() __attribute__((weak));\n")
        string(APPEND entries "    {${CMAKE_MATCH_2}, \"${CMAKE_MATCH_1}\", &${CMAKE_MATCH_1}},\n")
      elseif(line MATCHES "^[A-Z]+")
        set(in_exports FALSE)
      endif()
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${def}")

  string(MAKE_C_IDENTIFIER "${target}" sym)
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}_embed.S")
  file(WRITE "${asm}"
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
    .incbin \"${def}\"
${sym}_def_end:
    .byte 0
    .section .note.GNU-stack,\"\",@progbits
")
  set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${res};${def}")

  string(REPLACE "::" ";" parts "${ARG_FUNCTION}")
  list(POP_BACK parts fname)
  set(ns_open "")
  set(ns_close "")
  foreach(p IN LISTS parts)
    string(APPEND ns_open "namespace ${p} {\n")
    string(APPEND ns_close "}\n")
  endforeach()
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${target}_image.cpp")
  file(WRITE "${cpp}.in"
"// Generated from ${ARG_DEF} by win16_add_module_image.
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
