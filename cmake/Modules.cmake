# gt_include_root(LAYER): the include folder of one layer (engine, services, kit, debug, game,
# app), made in the build tree as LAYER/LAYER -> the sources' LAYER. A module sees its own layer's
# root and the roots its dependencies publish, never the whole tree, so an include from a layer
# above (`#include "game/..."` in engine/) does not compile. Sideways includes between engine
# modules share a root: tools/check-layers (run by ctest) catches those.
function(gt_include_root layer out)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${GT_ROOT_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# gt_module(NAME DIR [PUBLIC deps...] [PRIVATE deps...])
# The code of every .cpp under DIR (an interface library while DIR has none yet); the library kind
# is decided here and nowhere else. PUBLIC: what the module's headers expose to its users; PRIVATE:
# what only its sources use.
#
# NAME is what others link: it brings in NAME_code, a static archive linked whole. Components register
# themselves from static objects that nothing references by name, so every object file must reach the
# executable; one archive per module linked whole does that without the start-up cost of loading and
# relocating a shared library per module. Symbols stay hidden: nothing outside the executable calls in.
function(gt_module name dir)
  cmake_parse_arguments(M "" "" "PUBLIC;PRIVATE" ${ARGN})
  string(REGEX REPLACE "/.*" "" layer ${dir})
  gt_include_root(${layer} root)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${GT_ROOT_DIR}/${dir}/*.cpp ${GT_ROOT_DIR}/${dir}/*.c)
  if(sources)
    set(code ${name}_code)
    add_library(${code} STATIC ${sources})
    set_target_properties(${code} PROPERTIES CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${code} PUBLIC ${root})
    target_link_libraries(${code} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
    target_compile_definitions(${code} PRIVATE GT_SOURCE_ASSETS="${GT_ROOT_DIR}/assets")
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${code}>")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${M_PUBLIC} ${M_PRIVATE})
  endif()
endfunction()

# The target holding a module's code (for settings only that code needs).
function(gt_module_code out name)
  if(TARGET ${name}_code)
    set(${out} ${name}_code PARENT_SCOPE)
  else()
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

# gt_tests(NAME DIR deps...): one GoogleTest executable from every .cpp under tests/DIR. Its main
# (tests/support/TestMain.cpp) fails a test that logs an error it did not capture.
function(gt_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${GT_ROOT_DIR}/tests/${dir}/*.cpp)
  if(GT_LIBCXX)
    # No local HTTP server in a libc++ build (see the top CMakeLists.txt).
    foreach(source ${sources})
      file(STRINGS ${source} serves REGEX "LocalHttpServer.h")
      if(serves)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} gt_test_main GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${GT_ROOT_DIR}/tests)
  target_compile_definitions(${name} PRIVATE GT_SOURCE_ASSETS="${GT_ROOT_DIR}/assets")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Emulated code runs about ten times slower: deadlines in the tests stretch with it.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 600 PROPERTIES TIMEOUT 1800 ENVIRONMENT GT_TEST_TIME_SCALE=10)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
