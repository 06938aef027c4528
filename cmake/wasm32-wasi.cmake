# Cross-compiles to WebAssembly (wasm32-wasi, WASI preview 1) with Debian's clang 19:
#   cmake -S . -B build-wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
# Packages: clang-19 lld-19 llvm-19 libc++-19-dev-wasm32 libc++abi-19-dev-wasm32
# libclang-rt-19-dev-wasm32 wasi-libc (scripts/setup.sh installs them).
#
# What the target gives: C++20 with libc++ (coroutines included), wasi-libc, and compiler-rt's
# builtins for 128-bit integer arithmetic. What it does not: threads, exceptions and
# std::filesystem, so the project builds in its portable configuration there (CMakeLists.txt
# turns it on when it sees this system).
set(CMAKE_SYSTEM_NAME WASI)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})  # Platform/WASI.cmake
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(triple wasm32-wasi)

find_program(ORVALITH_WASM_CLANG NAMES clang-19 REQUIRED)
find_program(ORVALITH_WASM_CLANGXX NAMES clang++-19 REQUIRED)
find_program(ORVALITH_WASM_AR NAMES llvm-ar-19 REQUIRED)
find_program(ORVALITH_WASM_RANLIB NAMES llvm-ranlib-19 REQUIRED)
set(CMAKE_C_COMPILER ${ORVALITH_WASM_CLANG})
set(CMAKE_CXX_COMPILER ${ORVALITH_WASM_CLANGXX})
set(CMAKE_AR ${ORVALITH_WASM_AR} CACHE FILEPATH "Archiver for wasm32 objects")
set(CMAKE_RANLIB ${ORVALITH_WASM_RANLIB} CACHE FILEPATH "Index maker for wasm32 archives")
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})

# Debian lays wasi-libc out under /usr (headers in include/wasm32-wasi, libraries in
# lib/wasm32-wasi, libc++ beside them), where the host's own headers live too: with /usr as the
# root, a host header (glibc's pwd.h, libzip's zip.h) would be found and fail late or not at
# all. So the target gets a root of its own in the build folder, made of links to the target's
# folders and to the header-only libraries it may use (nlohmann-json).
if(NOT ORVALITH_WASI_SYSROOT)
  set(ORVALITH_WASI_SYSROOT ${CMAKE_BINARY_DIR}/wasi-sysroot)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVALITH_WASI_SYSROOT)
file(MAKE_DIRECTORY ${ORVALITH_WASI_SYSROOT}/include ${ORVALITH_WASI_SYSROOT}/lib)
foreach(link include/wasm32-wasi lib/wasm32-wasi include/nlohmann)
  if(NOT EXISTS /usr/${link})
    message(FATAL_ERROR "/usr/${link} is missing: run scripts/setup.sh (wasi-libc, libc++-19-dev-wasm32, nlohmann-json3-dev)")
  endif()
  file(CREATE_LINK /usr/${link} ${ORVALITH_WASI_SYSROOT}/${link} SYMBOLIC)
endforeach()
# stb_truetype (libstb-dev, header only) draws the browser build's texts.
if(EXISTS /usr/include/stb)
  file(CREATE_LINK /usr/include/stb ${ORVALITH_WASI_SYSROOT}/include/stb SYMBOLIC)
endif()
set(CMAKE_SYSROOT ${ORVALITH_WASI_SYSROOT})

# No exceptions and no threads in the target's libc++; -pthread would ask for wasi-threads.
set(CMAKE_C_FLAGS_INIT "-fno-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++ -fno-exceptions")
# compiler-rt's builtins (__multi3, __divti3, __udivti3, ...) carry the 128-bit arithmetic;
# clang links them by default. Without them every 128-bit division fails at link.
if(NOT EXISTS /usr/lib/llvm-19/lib/clang/19/lib/wasi/libclang_rt.builtins-wasm32.a)
  message(FATAL_ERROR "compiler-rt's builtins for wasm32 are missing: install libclang-rt-19-dev-wasm32")
endif()
# getpid() (temporary names made unique per process) is wasi-libc's emulation: one process.
set(CMAKE_C_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} -D_WASI_EMULATED_GETPID")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT} -D_WASI_EMULATED_GETPID")
# A megabyte of stack (wasm-ld's default is 64 KiB), below the data so an overflow traps.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++ -Wl,--stack-first -Wl,-z,stack-size=1048576")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lwasi-emulated-getpid")
set(CMAKE_C_STANDARD_LIBRARIES "-lwasi-emulated-getpid")

# A test program is a .wasm module, run by tests/wasm/run-wasi.mjs under Node's WASI.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../tests/wasm/run-wasi.mjs)

# Programs come from the host; headers, libraries and packages only from the target's root.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
