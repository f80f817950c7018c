# korvane_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <entry>...)
#
# Gives <target> an include folder of its own in the build tree that holds a
# link to each source folder named and nothing else. An entry is a folder
# of the source tree, found below the root at the same path ("win16/gdi"),
# or <folder>=<path> to find it at another path ("tests=test_support").
# Headers of any folder not linked there, or by a library linked, are not
# found: the compiler, not a convention, keeps the layers.
function(korvane_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  foreach(entry ${ARGN})
    if(entry MATCHES "^([^=]+)=(.+)$")
      set(folder ${CMAKE_MATCH_1})
      set(path ${CMAKE_MATCH_2})
    else()
      set(folder ${entry})
      set(path ${entry})
    endif()
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "korvane_include_root(${target}): no folder ${folder}")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    # Only the link goes: never a removal that could follow it.
    if(IS_SYMLINK ${root}/${path})
      file(REMOVE ${root}/${path})
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
