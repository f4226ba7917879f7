# Compiler warnings and sanitizers for the project's own targets.
add_library(kv_options INTERFACE)
target_compile_options(kv_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wcast-qual
  -Wimplicit-fallthrough -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kv_options INTERFACE -Wshadow=local)
endif()
if(KV_WERROR)
  target_compile_options(kv_options INTERFACE -Werror)
endif()
if(KV_SANITIZE)
  target_compile_options(kv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(kv_options INTERFACE -fsanitize=address,undefined)
  # Tests that compile programs of their own against the library build them the same way.
  target_compile_definitions(kv_options INTERFACE KV_SANITIZED=1)
endif()
if(KV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KV_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14")
  endif()
  # Everything is instrumented for the fuzzer's coverage and checked by the sanitizers; the fuzz
  # programs themselves link libFuzzer (fuzz/CMakeLists.txt).
  target_compile_options(kv_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined -O1 -gline-tables-only)
  target_link_options(kv_options INTERFACE -fsanitize=address,undefined)
  target_compile_definitions(kv_options INTERFACE KV_SANITIZED=1)
endif()
