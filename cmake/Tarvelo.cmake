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

# Precompiled headers: Qt's and GoogleTest's headers take most of the time a source takes
# to parse, and nearly every source of a window library or test program reads the same
# few of them. They are compiled once for each family of targets built with the same
# flags, by a target of their own (tarvelo_pch_<family>), and every target of the family
# reuses them: the window libraries and the programs over them ("qt"), the window test
# programs ("qt_test") and the core test programs ("core_test"). The core libraries read
# little beyond the standard library and go without.
option(TARVELO_PCH "Precompile the headers that most sources read" ON)
set(TARVELO_PCH_STD <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <set> <string>
                    <string_view> <utility> <vector>)
set(TARVELO_PCH_qt ${TARVELO_PCH_STD} <QApplication> <QColor> <QComboBox> <QDialog> <QEvent> <QFontMetrics>
                   <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMouseEvent> <QObject> <QPainter> <QPixmap>
                   <QPlainTextEdit> <QPointer> <QScreen> <QString> <QTcpSocket> <QTimer> <QWidget>)
set(TARVELO_PCH_qt_test ${TARVELO_PCH_qt} <gtest/gtest.h> <QDir> <QElapsedTimer> <QFile> <QProcess>
                        <QTemporaryDir> <QTest> <QThread>)
set(TARVELO_PCH_core_test ${TARVELO_PCH_STD} <gtest/gtest.h>)

# In an optimised tree a window test program's own code (its fixtures and checks, mostly
# GoogleTest's expanded macros) is compiled without optimisation: most of the build's
# time goes to it, about a fifth less than at -O1, and the code under test is the
# libraries', still at -O2. The core test programs, whose whole games' sweeps compute in
# their own code, and the window tests' chain-layout surveys ran twice as long so: they
# take TARVELO_TEST_OPT_CALCULO (-O1), which compiles a little slower than -O0 and runs
# about as fast as -O2.
set(TARVELO_TEST_OPT $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O0>)
set(TARVELO_TEST_OPT_CALCULO $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)

# tarvelo_pch(<target> <family>): the target reuses its family's precompiled headers. g++,
# the ordinary tree's compiler, takes them only where every macro defined as they were
# made is defined alike, and no other macro is one they read (it reads them as plain
# headers otherwise, with a warning): so a family's own target defines only what all of
# its targets define, each Qt module's macro (QT_WIDGETS_LIB) but the core's left out
# where some target does without that module and no header here reads it. It is made at
# the family's first use, in that folder: a window test program's flags name its folder
# (QT_TESTCASE_BUILDDIR).
function(tarvelo_pch target familia)
  if(NOT TARVELO_PCH)
    return()
  endif()
  set(propio tarvelo_pch_${familia})
  if(NOT TARGET ${propio})
    set(vacio ${CMAKE_CURRENT_BINARY_DIR}/${propio}.cpp)
    file(CONFIGURE OUTPUT ${vacio} CONTENT "// Only the precompiled headers of the family are made here.\n")
    add_library(${propio} OBJECT ${vacio})
    set_target_properties(${propio} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    if(familia STREQUAL "qt")
      target_link_libraries(${propio} PRIVATE Qt6::Core)
      foreach(modulo IN ITEMS Gui Widgets Network)
        target_include_directories(${propio} PRIVATE $<TARGET_PROPERTY:Qt6::${modulo},INTERFACE_INCLUDE_DIRECTORIES>)
      endforeach()
    elseif(familia STREQUAL "qt_test")
      target_link_libraries(${propio} PRIVATE Qt6::Widgets Qt6::Multimedia Qt6::Network Qt6::Test GTest::gtest)
      target_compile_options(${propio} PRIVATE ${TARVELO_TEST_OPT})
    elseif(familia STREQUAL "core_test")
      target_link_libraries(${propio} PRIVATE GTest::gtest)
      target_compile_options(${propio} PRIVATE ${TARVELO_TEST_OPT_CALCULO})
    else()
      message(FATAL_ERROR "No family of precompiled headers named ${familia}")
    endif()
    target_precompile_headers(${propio} PRIVATE ${TARVELO_PCH_${familia}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${propio})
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
  if(ARG_DEPS MATCHES "Qt6::|tarvelo_kit")
    tarvelo_pch(${target} qt)
  endif()
endfunction()

# The time an entry may run before ctest stops it as hung, in seconds, unless it names
# its own (LIMIT): a few times the longest an entry takes on a busy two-core machine. A
# sanitized tree's code runs slower, so there every limit is multiplied by
# TARVELO_LIMIT_SANITIZED: its longest entries took ten minutes near idle on two cores
# and twenty on a busy machine.
set(TARVELO_LIMIT 600)
set(TARVELO_LIMIT_SANITIZED 3)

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
  if(ARG_DEPS MATCHES "Qt6::")
    target_compile_options(${name} PRIVATE ${TARVELO_TEST_OPT})
    tarvelo_pch(${name} qt_test)
  else()
    target_compile_options(${name} PRIVATE ${TARVELO_TEST_OPT_CALCULO})
    tarvelo_pch(${name} core_test)
  endif()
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
  # The tests' own waits for a program grow as the entry's limit does (prueba::Plazo).
  tarvelo_limit(escala 1)
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" FIXTURES_REQUIRED ${name}.results
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVELO_TEST_OUT=${CMAKE_BINARY_DIR}/test-output;TARVELO_ESCALA_ESPERAS=${escala}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TIMEOUT ${limite})
endfunction()

# tarvelo_moc_donde_hace_falta(<folder>): AUTOMOC off for every target under the folder
# whose sources and their headers of the same name declare no Qt meta-object (the test
# programs, the benchmarks, the generators and programs: only library headers do). Such a
# target still compiled an empty mocs_compilation.cpp, with its family's precompiled
# headers, some 200 MB to map: several seconds of CPU a target for nothing.
function(tarvelo_moc_donde_hace_falta carpeta)
  get_property(subcarpetas DIRECTORY ${carpeta} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subcarpetas)
    tarvelo_moc_donde_hace_falta(${sub})
  endforeach()
  get_property(objetivos DIRECTORY ${carpeta} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(objetivo IN LISTS objetivos)
    get_target_property(moc ${objetivo} AUTOMOC)
    if(NOT moc)
      continue()
    endif()
    get_target_property(fuentes ${objetivo} SOURCES)
    get_target_property(origen ${objetivo} SOURCE_DIR)
    set(necesita OFF)
    foreach(fuente IN LISTS fuentes)
      if(fuente MATCHES "^\\$<" OR NOT fuente MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      get_filename_component(fuente ${fuente} ABSOLUTE BASE_DIR ${origen})
      string(REGEX REPLACE "\\.cpp$" ".h" cabecera ${fuente})
      foreach(archivo IN ITEMS ${fuente} ${cabecera})
        if(EXISTS ${archivo})
          file(STRINGS ${archivo} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include *[\"<](moc_|[^\">]*\\.moc[\">])")
          if(meta)
            set(necesita ON)
            break()
          endif()
        endif()
      endforeach()
      if(necesita)
        break()
      endif()
    endforeach()
    if(NOT necesita)
      set_target_properties(${objetivo} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
