# The core in floors, lowest first: each floor is one static library that links only the floors
# below it, and a build step fails when one of its files includes a header of a higher floor.
set(REDERE6_FLOOR_MAP "${CMAKE_BINARY_DIR}/floors.txt")
file(WRITE "${REDERE6_FLOOR_MAP}" "")
set(REDERE6_FLOOR_LEVEL 0)
set(REDERE6_FLOOR_BELOW "")

# redere6_floor(<name> <files...>): the next floor up, over the floor defined before it.
function(redere6_floor name)
  set(files ${ARGN})
  set(level ${REDERE6_FLOOR_LEVEL})
  foreach(path IN LISTS files)
    file(APPEND "${REDERE6_FLOOR_MAP}" "${level} ${path}\n")
  endforeach()
  list(FILTER files INCLUDE REGEX "\\.(cpp|h|def)$")
  set(stamp "${CMAKE_BINARY_DIR}/floors/${name}.checked")
  list(TRANSFORM files PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE absolute)
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DFLOOR_MAP=${REDERE6_FLOOR_MAP} -DFLOOR=${level} -DFLOOR_NAME=${name}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckFloors.cmake
    DEPENDS ${absolute} "${REDERE6_FLOOR_MAP}" ${CMAKE_SOURCE_DIR}/cmake/CheckFloors.cmake
    COMMENT "Checking the includes of floor ${name}"
    VERBATIM)
  add_custom_target(${name}-floor-check DEPENDS "${stamp}")
  add_library(${name} STATIC ${absolute})
  add_dependencies(${name} ${name}-floor-check)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  if(REDERE6_FLOOR_BELOW)
    target_link_libraries(${name} PUBLIC ${REDERE6_FLOOR_BELOW})
  endif()
  math(EXPR next "${level} + 1")
  set(REDERE6_FLOOR_LEVEL ${next} PARENT_SCOPE)
  set(REDERE6_FLOOR_BELOW ${name} PARENT_SCOPE)
endfunction()
