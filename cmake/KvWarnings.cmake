# Compiler warnings and sanitizers for the project's own targets.
add_library(kv_options INTERFACE)
target_compile_options(kv_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-qual
  -Wimplicit-fallthrough -Wno-missing-field-initializers)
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
