# jizdo_forbid_includes(TARGET FOLDER... [EXCEPT HEADER...]): the configuration fails when a
# source of TARGET, the header beside it of the same name, or a header of the target's folder
# that stands beside no source (a header-only part of the layer) includes a header from one
# of the folders (given as they are written in an #include, e.g. "ui/"). The headers after
# EXCEPT belong to another library of the same folder and are not checked here. The files
# checked are dependencies of the configuration, so an include added later is found at the
# next build.
function(jizdo_forbid_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 rule "" "" "EXCEPT")
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(files "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    list(APPEND files "${path}")
    string(REGEX REPLACE "\\.cpp$" ".hpp" header "${path}")
    if(EXISTS "${header}" AND NOT header STREQUAL path)
      list(APPEND files "${header}")
    endif()
  endforeach()
  file(GLOB headers "${source_dir}/*.hpp")
  foreach(header IN LISTS headers)
    string(REGEX REPLACE "\\.hpp$" ".cpp" beside "${header}")
    get_filename_component(name "${header}" NAME)
    if(NOT EXISTS "${beside}" AND NOT name IN_LIST rule_EXCEPT)
      list(APPEND files "${header}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(file IN LISTS files)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    foreach(folder IN LISTS rule_UNPARSED_ARGUMENTS)
      file(STRINGS "${file}" found REGEX "^#include \"${folder}")
      if(found)
        message(FATAL_ERROR "${file} may not include from ${folder}: ${found}")
      endif()
    endforeach()
  endforeach()
endfunction()
