# Helpers shared by every CMakeLists.txt of the tree.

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

# vudadi_library(<name> SOURCES ... [LIBS ...] [QT])
# A static library whose include root is the source tree, so headers are included as
# "platform/db/connection.h".
function(vudadi_library name)
  cmake_parse_arguments(A "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  if(NOT A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# vudadi_test(<name> SOURCES ... [LIBS ...] [ENV ...] [LABELS ...] [OWN_MAIN])
# One GoogleTest executable; each test case becomes a CTest test. OWN_MAIN: the sources bring
# their own main() (Qt tests that need a QApplication).
function(vudadi_test name)
  cmake_parse_arguments(A "OWN_MAIN" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  if(NOT A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE VUDADI_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             VUDADI_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(env QT_QPA_PLATFORM=offscreen ${A_ENV})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${env}" LABELS "${A_LABELS}"
                       DISCOVERY_MODE PRE_TEST)
endfunction()
