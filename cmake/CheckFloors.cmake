# Fails when a file of one floor includes a header of a higher floor.
#   cmake -DFLOOR_MAP=<file> -DFLOOR=<level> -DFLOOR_NAME=<name> -DSOURCE_DIR=<dir> -DSTAMP=<file> -P CheckFloors.cmake
# FLOOR_MAP holds one line per project file: "<level> <path relative to SOURCE_DIR>".
file(STRINGS "${FLOOR_MAP}" entries)
set(own_files "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "^([0-9]+) (.+)$" _ "${entry}")
  set(level_of_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_1 EQUAL FLOOR)
    list(APPEND own_files "${CMAKE_MATCH_2}")
  endif()
endforeach()

set(violations "")
foreach(path IN LISTS own_files)
  file(STRINGS "${SOURCE_DIR}/${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*$" "\\1" header "${line}")
    if(DEFINED level_of_${header} AND level_of_${header} GREATER FLOOR)
      list(APPEND violations "${path} includes ${header}, a higher floor")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Floor ${FLOOR_NAME}: a lower floor reaches up:\n  ${text}")
endif()
file(WRITE "${STAMP}" "")
