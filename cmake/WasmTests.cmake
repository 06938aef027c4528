# The test programs built for wasm32-wasi (cmake/wasm32-wasi.cmake) and run under Node's WASI
# by tests/wasm/run-wasi.mjs, one CTest test per program:
#   ctest --test-dir build-wasm --output-on-failure

# googletest from Debian's source package (googletest), built for the target: no threads, no
# exceptions (its own CMake asks for -fexceptions; the later -fno-exceptions wins).
set(ORVALITH_GTEST_SOURCE /usr/src/googletest CACHE PATH "googletest's sources (Debian package googletest)")
if(NOT EXISTS ${ORVALITH_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No googletest sources at ${ORVALITH_GTEST_SOURCE}: install Debian's googletest package")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${ORVALITH_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its CMake names them GTest::gtest, GTest::gmock, GTest::gtest_main, as the installed package does.
foreach(lib gtest gtest_main gmock gmock_main)
  # No dup() in WASI: the captured stdout and stderr of googletest's own tests are left out.
  target_compile_definitions(${lib} PUBLIC GTEST_HAS_PTHREAD=0 GTEST_HAS_EXCEPTIONS=0 GTEST_HAS_STREAM_REDIRECTION=0)
  target_compile_options(${lib} PRIVATE -fno-exceptions -w)
endforeach()

find_program(ORVALITH_NODE node REQUIRED)
set(ORVALITH_WASI_RUNNER ${CMAKE_SOURCE_DIR}/tests/wasm/run-wasi.mjs)

# The test programs that are built for the target (ORVALITH_WASM_GAME_TESTS: CMakeLists.txt).
set(ORVALITH_WASM_TEST_PROGRAMS core_tests)
if(ORVALITH_WASM_GAME_TESTS)
  list(APPEND ORVALITH_WASM_TEST_PROGRAMS platform_tests engine_tests game_tests desktop_tests)
endif()

# Test files that have no place in this build, by what they need:
#  - the HTTP client on libcurl and a loopback server on sockets and threads;
set(orvalith_wasm_left_out
    platform/CurlHttpClientTest.cpp support/LoopbackHttpServer.cpp
    battle/NetworkIdleTest.cpp framework/AssetLoaderDownloadTest.cpp framework/AssetPackManagerTest.cpp
    framework/WWWAgentTest.cpp)
#  - asset packages (libzip) and PNG pictures (zlib).
list(APPEND orvalith_wasm_left_out headless/PictureFileTest.cpp)
# (A test that needs processes, fork and kill, is left out in its own file: WASI has none.)

# Keeps only the programs built for the target, without the files above.
function(orvalith_wasm_filter_tests name srcs_var)
  if(NOT name IN_LIST ORVALITH_WASM_TEST_PROGRAMS)
    set(${srcs_var} "" PARENT_SCOPE)
    return()
  endif()
  set(srcs ${${srcs_var}})
  foreach(file IN LISTS orvalith_wasm_left_out)
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/tests/${file})
  endforeach()
  set(${srcs_var} ${srcs} PARENT_SCOPE)
endfunction()

# One CTest test per program. The runner lends the program the tests' and the assets' folders
# at their own paths (the programs have them compiled in) and a fresh temporary folder as /tmp.
# The suites that check threads (*Threads) have nothing to check here.
function(orvalith_wasm_add_test name)
  add_test(NAME ${name}
           COMMAND ${ORVALITH_NODE} --no-warnings ${ORVALITH_WASI_RUNNER}
                   --dir=${CMAKE_SOURCE_DIR}/tests --dir=${CMAKE_SOURCE_DIR}/assets
                   $<TARGET_FILE:${name}> --gtest_brief=1 --gtest_filter=-*Threads.*)
  set_tests_properties(${name} PROPERTIES LABELS wasm TIMEOUT 600)
endfunction()
