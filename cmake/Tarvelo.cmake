# Helpers shared by every folder's CMakeLists.

# Unity builds: each library and test program compiles its sources in batches, so the
# Qt, GoogleTest and engine headers they all include are read once a batch rather than
# once a source. Sources whose file-local names (in an unnamed namespace, or static)
# clash with another source of their target's are compiled alone: they are listed in
# cmake/unity_solo.cmake.
option(TARVELO_UNITY "Compile each target's sources in batches" ON)
set(TARVELO_UNITY_BATCH 8 CACHE STRING "Sources per batch in a unity build (0: the whole target)")
include(${CMAKE_CURRENT_LIST_DIR}/unity_solo.cmake)

# tarvelo_unity(<target> <sources...>): the target in batches, the clashing sources alone.
function(tarvelo_unity target)
  if(NOT TARVELO_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARVELO_UNITY_BATCH})
  foreach(src IN LISTS ARGN)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel IN_LIST TARVELO_UNITY_SOLO)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# tarvelo_library(<target> [DEPS ...]): a library from every .cpp of the current folder.
# Sources are globbed so that adding a file needs no edit here.
function(tarvelo_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${srcs} ${hdrs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  tarvelo_unity(${target} ${srcs})
endfunction()

# The time an entry may run before ctest stops it as hung, in seconds, unless it names
# its own (LIMIT): a few times the longest an entry takes on a busy two-core machine. A
# sanitized tree's code runs slower, so there every limit is multiplied by
# TARVELO_LIMIT_SANITIZED (and stays under ctest's own default of 1,500).
set(TARVELO_LIMIT 600)
set(TARVELO_LIMIT_SANITIZED 2)

# tarvelo_limit(<var> <seconds>): the limit of an entry of that many seconds in this tree.
function(tarvelo_limit var segundos)
  if(TARVELO_SANITIZE)
    math(EXPR segundos "${segundos} * ${TARVELO_LIMIT_SANITIZED}")
  endif()
  set(${var} ${segundos} PARENT_SCOPE)
endfunction()

# tarvelo_test(<name> <folder> [LABELS ...] [DEPS ...] [SHARDS n] [LIMIT s]): one GoogleTest
# program from every .cpp of tests/<folder>, registered with CTest as one entry (a process
# per test would start the Qt suites' fixtures over and over), or as n entries that each
# run a share of its tests (see tarvelo_test_entry).
function(tarvelo_test name folder)
  cmake_parse_arguments(ARG "" "SHARDS;LIMIT" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  tarvelo_unity(${name} ${srcs})
  tarvelo_test_entry(${name} ${name} LABELS ${ARG_LABELS} SHARDS ${ARG_SHARDS} LIMIT ${ARG_LIMIT})
endfunction()

# tarvelo_test_entry(<name> <program> [LABELS ...] [SHARDS n] [LIMIT s]): registers a
# GoogleTest program (a target or a path) with CTest, each entry stopped as failed after s
# seconds (TARVELO_LIMIT by default; see tarvelo_limit). Each run leaves its results in
# test-results/<name>.json, where scripts/test-report counts and names the skipped tests
# that the entry's "Passed" hides. A setup entry removes the results of the program's
# earlier run first: one that crashes or cannot start leaves none, rather than an earlier
# run's passes. With SHARDS n (n > 1) the program is n entries, <name>.1 to <name>.n,
# each running one share of its tests through GoogleTest's sharding (the k-th test that
# its filter lets run goes to share k mod n): a program of long tests that mostly wait
# on other processes then runs beside the others instead of after them.
function(tarvelo_test_entry name program)
  cmake_parse_arguments(ARG "" "SHARDS;LIMIT" "LABELS" ${ARGN})
  if(NOT ARG_LIMIT)
    set(ARG_LIMIT ${TARVELO_LIMIT})
  endif()
  if(ARG_SHARDS AND ARG_SHARDS GREATER 1)
    math(EXPR ultima "${ARG_SHARDS} - 1")
    foreach(k RANGE ${ultima})
      math(EXPR parte "${k} + 1")
      tarvelo_test_entry(${name}.${parte} ${program} LABELS ${ARG_LABELS} LIMIT ${ARG_LIMIT})
      set_property(TEST ${name}.${parte} APPEND PROPERTY ENVIRONMENT
                   GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${k})
    endforeach()
    return()
  endif()
  set(resultados ${CMAKE_BINARY_DIR}/test-results/${name}.json)
  add_test(NAME ${name}.clear-results COMMAND ${CMAKE_COMMAND} -E rm -f ${resultados})
  tarvelo_limit(limpieza 60)
  set_tests_properties(${name}.clear-results PROPERTIES FIXTURES_SETUP ${name}.results TIMEOUT ${limpieza})
  add_test(NAME ${name} COMMAND ${program} --gtest_brief=1 --gtest_output=json:${resultados})
  tarvelo_limit(limite ${ARG_LIMIT})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" FIXTURES_REQUIRED ${name}.results
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVELO_TEST_OUT=${CMAKE_BINARY_DIR}/test-output"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TIMEOUT ${limite})
endfunction()
