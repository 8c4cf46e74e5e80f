# mingw-w64 trees: the programs (i686 is the product) and the Windows tests,
# run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
enable_language(RC)
add_compile_definitions(UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0600 NOMINMAX)
# No mingw DLLs beside the programs.
add_link_options(-static -static-libgcc -static-libstdc++)

cuemend_core_libs("")
file(GLOB COMMON_WIN_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/common/win/*.cpp)
target_sources(common PRIVATE ${COMMON_WIN_SRC})
target_include_directories(common PUBLIC ${CMAKE_SOURCE_DIR}/common/win)
target_link_libraries(common PUBLIC advapi32 shell32 user32 kernel32 ole32 uuid shlwapi)

file(GLOB VCL_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/vcl/*.cpp)
add_library(vcl STATIC ${VCL_SRC})
target_include_directories(vcl PUBLIC ${CMAKE_SOURCE_DIR}/vcl)
target_link_libraries(vcl PUBLIC common comctl32 comdlg32 gdi32 user32 shell32 ole32 uuid)

file(GLOB EDITOR_WIN_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/editor/win/*.cpp)
add_library(editor_forms STATIC ${EDITOR_WIN_SRC})
target_include_directories(editor_forms PUBLIC ${CMAKE_SOURCE_DIR}/editor/win)
target_link_libraries(editor_forms PUBLIC editor_core vcl)

file(GLOB EDITOR_MAIN_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/editor/main/*.cpp ${CMAKE_SOURCE_DIR}/editor/main/*.rc)
add_executable(Cuemend WIN32 ${EDITOR_MAIN_SRC})
target_link_libraries(Cuemend PRIVATE editor_forms)
target_link_options(Cuemend PRIVATE -municode)

# The product (i686) ships stripped programs, their symbols kept beside them
# for crash reports; the test build keeps its symbols in the programs.
set(CUEMEND_PRODUCT OFF)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(CUEMEND_PRODUCT ON)
endif()
function(cuemend_split_debug target)
  if(NOT CUEMEND_PRODUCT)
    return()
  endif()
  set(exe $<TARGET_FILE_NAME:${target}>)
  set(dbg $<TARGET_FILE_BASE_NAME:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${exe} ${dbg}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded --add-gnu-debuglink=${dbg} ${exe}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
  add_test(NAME ${target}_shipped
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:${target}>
            -DDEBUG_FILE=$<TARGET_FILE_DIR:${target}>/${dbg} -P ${CMAKE_SOURCE_DIR}/cmake/check-shipped.cmake)
  set_tests_properties(${target}_shipped PROPERTIES LABELS product)
endfunction()
cuemend_split_debug(Cuemend)

file(GLOB UNINST_WIN_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/uninstaller/win/*.cpp)
add_library(uninst_forms STATIC ${UNINST_WIN_SRC})
target_include_directories(uninst_forms PUBLIC ${CMAKE_SOURCE_DIR}/uninstaller/win)
target_link_libraries(uninst_forms PUBLIC uninst_core vcl)
file(GLOB UNINST_MAIN_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/uninstaller/main/*.cpp ${CMAKE_SOURCE_DIR}/uninstaller/main/*.rc)
add_executable(Uninstall WIN32 ${UNINST_MAIN_SRC})
target_link_libraries(Uninstall PRIVATE uninst_forms)
target_link_options(Uninstall PRIVATE -municode)
cuemend_split_debug(Uninstall)

# GoogleTest from Debian's sources, linked statically.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# One test executable per group: every Wine start costs about a second.
function(cuemend_win_test name dir)
  file(GLOB src CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${dir} ${CMAKE_SOURCE_DIR}/tests/win)
  target_link_libraries(${name} PRIVATE ${ARGN} gtest gmock)
  add_test(NAME ${name} COMMAND ${name})
  # A window left waiting on a person must not hold the run for long; the
  # i686 suites may run emulated, several times slower (the editor suite
  # took 28 minutes on a loaded machine).
  set(limit 600)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(limit 3000)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${limit})
endfunction()

# The portable core's tests, run again on the Windows build of the core.
cuemend_win_test(win_core_tests ${CMAKE_SOURCE_DIR}/tests/native editor_core uninst_core gtest_main)
target_include_directories(win_core_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/native)
cuemend_win_test(win_common_tests ${CMAKE_SOURCE_DIR}/tests/win/common vcl)
cuemend_win_test(win_editor_tests ${CMAKE_SOURCE_DIR}/tests/win/editor editor_forms)
# The tests' windows carry the editor's icon as the program's do, and the
# icon tests read the programs built beside them.
target_sources(win_editor_tests PRIVATE ${CMAKE_SOURCE_DIR}/editor/main/Cuemend.rc)
add_dependencies(win_editor_tests Cuemend)
add_dependencies(win_editor_tests Uninstall)
cuemend_win_test(win_uninst_tests ${CMAKE_SOURCE_DIR}/tests/win/uninstaller uninst_forms)

# Benchmarks that need Windows itself (run by hand under Wine, not tests).
add_executable(win_bench_registry ${CMAKE_SOURCE_DIR}/bench/win/bench_RegistrySnapshot.cpp)
target_link_libraries(win_bench_registry PRIVATE common)
add_executable(win_bench_options ${CMAKE_SOURCE_DIR}/bench/win/bench_Options.cpp)
target_link_libraries(win_bench_options PRIVATE editor_core)
add_executable(win_bench_startup ${CMAKE_SOURCE_DIR}/bench/win/bench_Startup.cpp)
target_link_libraries(win_bench_startup PRIVATE editor_forms)
add_executable(win_bench_editor_waits ${CMAKE_SOURCE_DIR}/bench/win/bench_EditorWaits.cpp)
target_link_libraries(win_bench_editor_waits PRIVATE editor_forms)
target_include_directories(win_bench_editor_waits PRIVATE ${CMAKE_SOURCE_DIR}/tests/native)  # SrtGen.h
