# Which tests write on the disk, read from the test files themselves so that a new suite cannot be
# left out: a test writes on the disk in a temporary folder of its own, so every suite of a file that
# makes one (TempFolder, QTemporaryDir, or the system's temporary folder by another way), itself or
# through a header of the tests it includes, does. A changed test file configures the build again.

# Whether `file` or a header of the tests it includes, at any depth (by its path from the project's
# folder, as every include of the project is written), makes a temporary folder.
function(redere6_makes_temporary_folder file result)
  set(pending ${file})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${current})
    file(READ ${current} text)
    if(text MATCHES "TempFolder|QTemporaryDir|temp_directory_path|mkdtemp|TMPDIR")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    string(REGEX MATCHALL "#include \"tests/[^\"]+\"" includes "${text}")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "#include \"(.*)\"" "\\1" header "${include}")
      if(EXISTS ${PROJECT_SOURCE_DIR}/${header})
        list(APPEND pending ${PROJECT_SOURCE_DIR}/${header})
      endif()
    endforeach()
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# A GoogleTest filter in `out` that takes every test of the suites in `sources` that write on the
# disk: a plain suite's ("Suite.Case"), a parameterised one's ("Prefix/Suite.Case/N") and a typed
# one's ("Suite/N.Case"). Its negation ("-" and the filter) takes every other test.
function(redere6_on_disk_filter out sources)
  set(filter)
  foreach(source IN LISTS ${sources})
    redere6_makes_temporary_folder(${source} makes)
    if(NOT makes)
      continue()
    endif()
    file(READ ${source} text)
    string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\r\n]*[A-Za-z0-9_]+" tests "${text}")
    foreach(test IN LISTS tests)
      string(REGEX REPLACE "^[A-Z_]+\\([ \t\r\n]*" "" suite "${test}")
      list(APPEND filter "${suite}.*" "*/${suite}.*" "${suite}/*")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES filter)
  list(JOIN filter ":" filter)
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()
