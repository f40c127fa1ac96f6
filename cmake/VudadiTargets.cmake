# Helpers shared by every CMakeLists.txt of the tree.
#
# One folder is one library. Its name is its path with "_" for "/" (estimator/project/header ->
# estimator_project_header), and it says whether it is a Qt library:
#
#   vudadi_library(LIBS estimator_project platform_db)        # engine: plain C++
#   vudadi_library(QT LIBS estimator_project_header ui)       # Qt: screens and the control layer
#
# At the end of configuration every engine library's links are followed: one that reaches a Qt
# library or Qt itself stops the configuration. The same record, written to
# <build>/layout/folders.txt, gives the include-layout test (tests/layout) its folders, so a new
# folder is checked the day it appears.

# Adds every sub-folder of <root> (at any depth) that holds a CMakeLists.txt, plus <root> itself.
function(vudadi_add_areas root)
  set(base ${CMAKE_SOURCE_DIR}/${root})
  if(NOT EXISTS ${base})
    return()
  endif()
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${base}/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# The library name of a source folder: its path below the source root, "/" replaced by "_".
function(vudadi_folder_name out dir)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" name "${rel}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# vudadi_library([QT] [RECURSE] [PIC] [NO_UNITY] [LIBS ...] [SOURCES ...] [EXCLUDE ...])
# The folder's library, compiling every .cpp directly in the folder (RECURSE: also in its
# sub-folders that are not libraries of their own) plus SOURCES, less the files named in EXCLUDE. A folder without sources gives a
# header-only library. QT: a Qt library, linking Qt Widgets, with moc. PIC: position-independent,
# for a library that a shared module links too. Headers are included from the source root
# ("platform/db/connection.h").
function(vudadi_library)
  cmake_parse_arguments(A "QT;RECURSE;PIC;NO_UNITY" "" "SOURCES;LIBS;EXCLUDE" ${ARGN})
  vudadi_folder_name(name ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vudadi_library in ${CMAKE_CURRENT_SOURCE_DIR}: unexpected '${A_UNPARSED_ARGUMENTS}'. "
                        "The library's name comes from its folder (${name}); pass only QT, RECURSE, PIC, NO_UNITY, LIBS, "
                        "SOURCES and EXCLUDE.")
  endif()
  if(A_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # A sub-folder with a CMakeLists.txt of its own is a library of its own (ui/testing).
    file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(l IN LISTS own_lists)
      get_filename_component(sub ${l} DIRECTORY)
      list(FILTER sources EXCLUDE REGEX "^${sub}/")
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(x IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
    # A file left out is a program's own (its main), not the library's: the include test does
    # not hold it to the library's engine rule.
    file(RELATIVE_PATH excluded ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${x})
    set_property(GLOBAL APPEND PROPERTY VUDADI_PROGRAM_FILES ${excluded})
  endforeach()
  list(APPEND sources ${A_SOURCES})
  if(A_QT AND sources)
    # The headers are named as sources, so moc's list of them follows the folder.
    if(A_RECURSE)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
      foreach(l IN LISTS own_lists)
        get_filename_component(sub ${l} DIRECTORY)
        list(FILTER headers EXCLUDE REGEX "^${sub}/")
      endforeach()
    else()
      file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    list(APPEND sources ${headers})
  endif()
  set(libs ${A_LIBS})
  if(A_QT)
    list(APPEND libs Qt6::Widgets)
  endif()
  if(sources)
    add_library(${name} ${VUDADI_LIBRARY_KIND} ${sources})
    if(A_QT)
      # Ninja's autogen step only reruns for the files moc read last time, so a header that is
      # new (or newly a Q_OBJECT) since then was never given to moc and the link missed its
      # vtable. When the folder's Q_OBJECT headers differ from those of the last configure, the
      # step's stamp is removed and moc runs again.
      set(moc_headers)
      foreach(h IN LISTS headers)
        file(STRINGS ${h} has_object REGEX "Q_OBJECT|Q_GADGET" LIMIT_COUNT 1)
        if(has_object)
          list(APPEND moc_headers ${h})
        endif()
      endforeach()
      set(record ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc_headers.txt)
      set(previous "")
      if(EXISTS ${record})
        file(READ ${record} previous)
      endif()
      if(NOT previous STREQUAL "${moc_headers}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
        file(WRITE ${record} "${moc_headers}")
      endif()
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${libs})
    if(VUDADI_UNITY_LIBS AND NOT A_NO_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VUDADI_UNITY_BATCH})
    endif()
    if(A_QT)
      _vudadi_use_pch(${name} vudadi_pch_qt)
    else()
      set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    endif()
    if(A_PIC)
      set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${libs})
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${name} PROPERTY VUDADI_FOLDER ${folder})
  set_property(TARGET ${name} PROPERTY VUDADI_QT ${A_QT})
  set_property(GLOBAL APPEND PROPERTY VUDADI_LIBRARIES ${name})
endfunction()

# How a test's files are compiled: together in batches (each header parsed once per batch)
# unless <unity> is OFF, with line tables for the debug information: enough for a failure's
# stack, at a third of the compile time. VUDADI_UNITY=OFF or VUDADI_FULL_TEST_DEBUG=ON for
# stepping through a test. The tests' own files are optimised less than the code they check, the
# libraries' (-O2 as shipped; -O1 under the sanitizers): at -O1 a test file's large case bodies
# compile in a third less time than at -O2; under the sanitizers at -O0, a third less again than
# at -O1. (At -O0 in the normal build the tests ran a quarter slower for a tenth less compiling.)
function(_vudadi_test_compile target unity)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(VUDADI_UNITY AND unity)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VUDADI_UNITY_BATCH})
  endif()
  if(NOT VUDADI_FULL_TEST_DEBUG)
    target_compile_options(${target} PRIVATE -g1)
  endif()
  if(VUDADI_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE -O1)
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
endfunction()

# Precompiled headers: the Qt headers most files include (and, for the tests, GoogleTest's and
# Qt's test library) are compiled once per build folder, by a target of their own, and every Qt
# library (vudadi_pch_qt) and Qt test program (vudadi_pch_qt_tests) loads them: a Qt batch
# compiles in a third less time, a library's moc file in less than half. A header's use needs the same options as its build, so each donor is
# compiled like the targets that use it; CMake's -Winvalid-pch (an error here) says when a target's
# options keep it from being used. The engine's tests gain nothing from one (their time is code, not
# headers) and have none. -fpch-preprocess lets the compiler cache run the preprocessor on them.
set(_vudadi_pch_std <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(_vudadi_pch_qt <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
    <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPointer>
    <QPushButton> <QRadioButton> <QString> <QTableView> <QTimer> <QVBoxLayout> <QWidget>)
set(_vudadi_pch_tests <gtest/gtest.h> <gmock/gmock.h> <QSignalSpy> <QTest>)

function(_vudadi_use_pch target donor)
  if(NOT VUDADI_PCH)
    return()
  endif()
  if(NOT TARGET ${donor})
    message(FATAL_ERROR "${donor} is made at the end of cmake/VudadiTargets.cmake, before any folder is added")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
  target_compile_options(${target} PRIVATE -fpch-preprocess)
  # The tests' header holds Qt's test library, whose definitions it was compiled with. A test
  # program's moc file is all but empty (its windows are the libraries'), and loading the header
  # would take longer than compiling it.
  if(donor STREQUAL "vudadi_pch_qt_tests")
    target_link_libraries(${target} PRIVATE Qt6::Test)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# vudadi_test(<name> SOURCES ... [LIBS ...] [ENV ...] [LABELS ...] [PREFIX <text>] [OWN_MAIN] [NO_UNITY])
# One GoogleTest executable; each test case becomes a CTest test. OWN_MAIN: the sources bring
# their own main() (Qt tests that need a QApplication). NO_UNITY: the files are compiled one by
# one, for a program whose files define file-local helpers of the same name. PREFIX: put before
# each case's CTest name, for programs of one folder that run the same cases.
function(vudadi_test name)
  cmake_parse_arguments(A "OWN_MAIN;NO_UNITY" "PREFIX" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set(unity ON)
  if(A_NO_UNITY)
    set(unity OFF)
  endif()
  _vudadi_test_compile(${name} ${unity} ${A_LIBS})
  # A test of Qt code gets the control layer's test doubles (ui/testing), which only tests link.
  foreach(l IN LISTS A_LIBS)
    set(qt OFF)
    if(l MATCHES "^Qt[0-9]*::")
      set(qt ON)
    elseif(TARGET ${l})
      get_target_property(qt ${l} VUDADI_QT)
    endif()
    if(qt)
      if(TARGET ui_testing)
        target_link_libraries(${name} PRIVATE ui_testing)
      endif()
      _vudadi_use_pch(${name} vudadi_pch_qt_tests)
      break()
    endif()
  endforeach()
  if(NOT A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # The tree's folders come from one generated file (tests/support/test_paths.h), so the test's
  # own objects do not depend on where the clone lies.
  if(NOT TARGET tests_support_paths)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/test_paths.cpp.in ${CMAKE_BINARY_DIR}/tests_support_paths.cpp @ONLY)
    add_library(tests_support_paths STATIC ${CMAKE_BINARY_DIR}/tests_support_paths.cpp)
    target_include_directories(tests_support_paths PRIVATE ${CMAKE_SOURCE_DIR})
    set_target_properties(tests_support_paths PROPERTIES AUTOMOC OFF)
  endif()
  target_link_libraries(${name} PRIVATE tests_support_paths)
  set(env QT_QPA_PLATFORM=offscreen ${A_ENV})
  # A program built again for the server engine (…_on_server) names its cases apart.
  set(prefix "${A_PREFIX}")
  if(name MATCHES "_on_server$")
    set(prefix "OnServer:")
  endif()
  # Tests on the X display press keys and buttons through its test extension, and the display
  # gives them to whichever window has the keyboard: two at once would read each other's keys.
  set(lock "")
  if("display" IN_LIST A_LABELS OR "gl" IN_LIST A_LABELS)
    set(lock RESOURCE_LOCK x_display_input)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${prefix}"
                       PROPERTIES ENVIRONMENT "${env}" LABELS "${A_LABELS}" ${lock}
                       DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endfunction()

# vudadi_screen_tests(<name> SIZES <w>x<h>... SOURCES ... LIBS ...)
# One test program per configured offscreen screen, <name>_<size>, each with the main that
# chooses its screen (tests/support/geometry_test_main.cpp and
# tests/fixtures/screens/offscreen_<size>.json), its CTest names led by "<size>:". The cases do
# not depend on the screen: they are compiled once, as <name>_cases, and linked into every
# program.
function(vudadi_screen_tests name)
  cmake_parse_arguments(A "" "" "SIZES;SOURCES;LIBS" ${ARGN})
  set(cases ${name}_cases)
  add_library(${cases} OBJECT ${A_SOURCES})
  _vudadi_test_compile(${cases} ON ${A_LIBS})
  if(TARGET ui_testing)
    target_link_libraries(${cases} PRIVATE ui_testing)
  endif()
  _vudadi_use_pch(${cases} vudadi_pch_qt_tests)
  foreach(size IN LISTS A_SIZES)
    vudadi_test(${name}_${size}
      SOURCES ${CMAKE_SOURCE_DIR}/tests/support/geometry_test_main.cpp
      LIBS ${cases} ${A_LIBS}
      PREFIX "${size}:"
      OWN_MAIN)
    target_compile_definitions(${name}_${size} PRIVATE
      VUDADI_TEST_SCREEN_CONFIG="tests/fixtures/screens/offscreen_${size}.json")
  endforeach()
endfunction()

# The first Qt library or Qt module that <target> reaches through its links, or "" when none.
# `seen` keeps the walk finite on link cycles.
function(_vudadi_qt_reached out target path)
  get_property(seen GLOBAL PROPERTY _VUDADI_SEEN)
  if(target IN_LIST seen)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _VUDADI_SEEN ${target})
  get_target_property(type ${target} TYPE)
  set(links)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND links ${iface})
  endif()
  foreach(l IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
    if(l MATCHES "^Qt[0-9]*::")
      set(${out} "${path} -> ${l}" PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${l})
      continue()
    endif()
    get_target_property(real ${l} ALIASED_TARGET)
    if(real)
      set(l ${real})
    endif()
    get_target_property(qt ${l} VUDADI_QT)
    if(qt)
      set(${out} "${path} -> ${l} (a Qt library)" PARENT_SCOPE)
      return()
    endif()
    get_target_property(imported ${l} IMPORTED)
    if(imported)
      continue()
    endif()
    _vudadi_qt_reached(found ${l} "${path} -> ${l}")
    if(found)
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Run once all folders are added: refuses an engine library that links Qt, and writes the record
# of folders for the include-layout test ("engine <folder>" or "qt <folder>", one a line, then
# "program <file>" for each file a library leaves out).
function(_vudadi_check_layers)
  get_property(libs GLOBAL PROPERTY VUDADI_LIBRARIES)
  set(record "")
  set(wrong "")
  foreach(lib IN LISTS libs)
    get_target_property(folder ${lib} VUDADI_FOLDER)
    get_target_property(qt ${lib} VUDADI_QT)
    if(qt)
      string(APPEND record "qt ${folder}\n")
      continue()
    endif()
    string(APPEND record "engine ${folder}\n")
    set_property(GLOBAL PROPERTY _VUDADI_SEEN "")
    _vudadi_qt_reached(found ${lib} ${lib})
    if(found)
      string(APPEND wrong "  ${found}\n")
    endif()
  endforeach()
  if(wrong)
    message(FATAL_ERROR "Engine libraries are plain C++ and link no Qt, but these do:\n${wrong}"
                        "Declare the library QT (and move it to a screens/ folder), or drop the link.")
  endif()
  get_property(programs GLOBAL PROPERTY VUDADI_PROGRAM_FILES)
  foreach(f IN LISTS programs)
    string(APPEND record "program ${f}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layout/folders.txt "${record}")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vudadi_check_layers)

# vudadi_shared_library(<name> SOURCES ... [LIBS ...] VERSION <v> SOVERSION <s> [QT])
# A shared library (lib<name>.so.<s>) for a deliverable that other programs link; the static
# libraries it takes in must be position-independent.
function(vudadi_shared_library name)
  cmake_parse_arguments(A "QT" "VERSION;SOVERSION" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_target_properties(${name} PROPERTIES VERSION ${A_VERSION} SOVERSION ${A_SOVERSION})
  if(NOT A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# The two donors of the precompiled headers (above), made in the source root so that they are
# compiled with the same options as the folders' targets.
if(VUDADI_PCH)
  add_library(vudadi_pch_qt OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_donor.cpp)
  target_link_libraries(vudadi_pch_qt PRIVATE Qt6::Widgets)
  target_precompile_headers(vudadi_pch_qt PRIVATE ${_vudadi_pch_std} ${_vudadi_pch_qt})
  target_compile_options(vudadi_pch_qt PRIVATE -fpch-preprocess)
  set_target_properties(vudadi_pch_qt PROPERTIES AUTOMOC OFF)

  add_library(vudadi_pch_qt_tests OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_donor.cpp)
  _vudadi_test_compile(vudadi_pch_qt_tests OFF Qt6::Widgets Qt6::Test)
  target_precompile_headers(vudadi_pch_qt_tests PRIVATE ${_vudadi_pch_std} ${_vudadi_pch_qt} ${_vudadi_pch_tests})
  target_compile_options(vudadi_pch_qt_tests PRIVATE -fpch-preprocess)
  set_target_properties(vudadi_pch_qt_tests PROPERTIES AUTOMOC OFF)
endif()
