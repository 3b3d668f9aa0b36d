# Compiler flags of the fuzz build: every library carries libFuzzer's coverage counters and runs
# under AddressSanitizer and UndefinedBehaviorSanitizer; undefined behaviour stops the run, so the
# fuzzer reports it as a finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "OSTREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
