# korvane_embed_files(<target> <header name> <variable prefix> <file>...)
#
# Writes, at configure time, a header in the build tree that holds each
# file's bytes as `constexpr unsigned char <prefix><stem>[]`, and lets
# <target> include it by <header name>. The files are configure
# dependencies: changing one writes the header again.
function(korvane_embed_files target header prefix)
  set(folder ${CMAKE_BINARY_DIR}/embedded/${target})
  set(text "// Generated from ${ARGN}; do not edit.\n#pragma once\n")
  foreach(file ${ARGN})
    get_filename_component(stem ${file} NAME_WE)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND text "inline constexpr unsigned char ${prefix}${stem}[] = {${bytes}};\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endforeach()
  file(CONFIGURE OUTPUT ${folder}/${header} CONTENT "${text}" @ONLY)
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
