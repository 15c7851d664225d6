# Reads the #include lines of every source and header under ROOT and fails when a folder
# includes a header of a folder its layer may not use. Run as
#   cmake -DROOT=<project root> -P check_layering.cmake
# Each folder may include its own headers and those of the folders listed for it: the layers
# of the project from the lowest up (base/ below everything, then the store and the resource
# storage, the toolkit and the DOS layer, common/, the two programs and the batch loop).

cmake_minimum_required(VERSION 3.25)

set(layers base store resfile platform/toolkit platform/dos common menu config platform/batch
    tools tests bench)
set(uses_base "")
set(uses_store base)
set(uses_resfile base)
set(uses_platform/toolkit resfile base)
set(uses_platform/dos base)
set(uses_common platform/toolkit platform/dos resfile base)
set(uses_menu common platform/toolkit platform/dos store base)
set(uses_config common platform/toolkit platform/dos store base)
set(uses_platform/batch platform/dos base)
set(uses_tools resfile base)
set(uses_tests ${layers})
set(uses_bench ${layers})

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<project root> -P check_layering.cmake")
endif()

# The layer a path (relative to ROOT) lies in: the longest layer folder it starts with.
function(layer_of path out)
  set(found "")
  foreach(layer ${layers})
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    string(LENGTH "${found}" found_length)
    if(head STREQUAL "${layer}/" AND length GREATER found_length)
      set(found ${layer})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations 0)
foreach(layer ${layers})
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.h)
  foreach(source ${sources})
    layer_of(${source} own)
    if(NOT own STREQUAL layer)
      continue()  # a file of a nested layer is checked with that layer
    endif()
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" header
             "${line}")
      layer_of("${header}" used)
      if(used STREQUAL "" OR used STREQUAL own OR used IN_LIST uses_${own})
        continue()  # another library's header, one of the folder's own, or an allowed layer
      endif()
      set(may "")
      foreach(allowed ${uses_${own}})
        string(APPEND may " ${allowed}/")
      endforeach()
      if(may STREQUAL "")
        set(may " nothing of the project")
      endif()
      message("${source}: ${line}   (${own}/ may use, besides itself:${may})")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} includes break the layering")
endif()
