# One static library per source directory. Sources are collected from the
# directory tree so that new files need no edit here; a directory without
# sources yet becomes an interface target with the same name.
#
#   mirt_component(<target> DIR <dir> [EXCLUDE <regex>] [DEPS <targets>...])
function(mirt_component target)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test directory: every *.cpp in it.
#
#   mirt_test_dir(<name> DEPS <targets>...)
function(mirt_test_dir name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test sources include the shared helpers as "tests/support/...".
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE
    MIRT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" MIRT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Tests include the tables derived from the rule rows.
  if(TARGET mirt_dispatch_generiert)
    add_dependencies(test_${name} mirt_dispatch_generiert)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 120)
endfunction()

# The case tables of a rules test directory through the host: one CTest
# test <name>_faelle_<topic> per faelle_<topic>.py beside this CMakeLists.txt
# (found again at the next build), run by the case runner
# tests/rules_ubar/faelle.py, so that CTest runs them side by side.
#
#   mirt_case_tables(<name>)
function(mirt_case_tables name)
  find_program(MIRT_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT MIRT_PYTHON3)
    find_program(MIRT_PYTHON3 python3 REQUIRED)
  endif()
  file(GLOB tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/faelle_*.py)
  foreach(table ${tables})
    get_filename_component(stem ${table} NAME_WE)
    string(REGEX REPLACE "^faelle_" "" topic ${stem})
    add_test(NAME ${name}_faelle_${topic}
      COMMAND ${MIRT_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/rules_ubar/faelle.py
        --mirthost $<TARGET_FILE:mirthost> --plugin $<TARGET_FILE:ubar_q35_2022> --quelle ${PROJECT_SOURCE_DIR}
        ${table})
  endforeach()
endfunction()

# Adds every directory below the current source directory that has its own
# CMakeLists.txt (the areas of tests/ and bench/).
function(mirt_add_area_dirs)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
