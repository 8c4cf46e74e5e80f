# Native Linux tree: the portable core, its tests under AddressSanitizer and
# UBSan, and the benchmarks (built from an unsanitized copy of the core).
set(SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

cuemend_core_libs(_san)
foreach(t common_san editor_core_san uninst_core_san)
  target_compile_options(${t} PRIVATE ${SAN_FLAGS})
endforeach()

find_package(GTest REQUIRED)
file(GLOB NATIVE_TEST_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(native_tests ${NATIVE_TEST_SRC})
target_compile_options(native_tests PRIVATE ${SAN_FLAGS})
target_link_options(native_tests PRIVATE -fsanitize=address,undefined)
target_include_directories(native_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/native)
target_link_libraries(native_tests PRIVATE editor_core_san uninst_core_san GTest::gtest GTest::gtest_main)
add_test(NAME native_tests COMMAND native_tests)
set_tests_properties(native_tests PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")

# Tests that make allocations fail: they replace operator new, so they run
# apart from the others, which keep the sanitizer's own.
file(GLOB NATIVE_ALLOC_TEST_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/alloc/*.cpp)
add_executable(native_alloc_tests ${NATIVE_ALLOC_TEST_SRC})
target_compile_options(native_alloc_tests PRIVATE ${SAN_FLAGS})
target_link_options(native_alloc_tests PRIVATE -fsanitize=address,undefined)
target_include_directories(native_alloc_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/native)
target_link_libraries(native_alloc_tests PRIVATE editor_core_san GTest::gtest GTest::gtest_main)
add_test(NAME native_alloc_tests COMMAND native_alloc_tests)
set_tests_properties(native_alloc_tests PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")

# Benchmarks: optimised, no sanitizers.
cuemend_core_libs(_fast)
foreach(t common_fast editor_core_fast)
  target_compile_options(${t} PRIVATE -O2)
endforeach()
find_package(benchmark QUIET)
file(GLOB BENCH_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(benchmark_FOUND)
  add_executable(cuemend_bench ${BENCH_SRC})
  target_compile_options(cuemend_bench PRIVATE -O2)
  # SrtGen.h, the generated text the tests use too, lives with the tests.
  target_include_directories(cuemend_bench PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests/native)
  target_link_libraries(cuemend_bench PRIVATE editor_core_fast uninst_core_fast benchmark::benchmark benchmark::benchmark_main)
endif()
