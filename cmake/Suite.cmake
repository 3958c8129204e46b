# Helpers shared by every folder of the suite.
#
# fc_library(<name> [DEPS ...] [PUBLIC_LIBS ...])
#   One static library from every .cpp/.c file directly in the current folder.
# fc_tests(<name> [DEPS ...] [LABELS ...] [GUI] [OPTIMISED])
#   One GoogleTest executable from tests/*.cpp of the current folder, one
#   CTest test "<name>" or, with GUI, one for each of its suites,
#   "<name>:<suite>" (fc_suite_tests). GUI tests carry the label "gui" and are
#   run under a virtual display of their own (scripts/with-own-display).
#   OPTIMISED tests are compiled with the libraries' optimisation.
# fc_executable(<name> SOURCES ... [DEPS ...])
#   A deliverable placed in the assembled program folder: target fc_<name>,
#   file <name>.
#
# With FC_PCH (on by default) the test executables and the libraries share
# precompiled headers (see fc_precompile): the standard headers, with the
# window toolkit's for the libraries built on it. The tests' own code is
# compiled without optimisation.

function(fc_library name)
  cmake_parse_arguments(A "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${srcs})
  fc_unity_apart(${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${A_INCLUDES})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY FC_ALL_LIBS ${name})
  if("fcwx" IN_LIST A_DEPS OR "fcwx" IN_LIST A_PUBLIC_LIBS)
    fc_precompile(${name} WX)
  else()
    fc_precompile(${name} STD)
  endif()
endfunction()

option(FC_PCH "Precompile the toolkit and test headers once for all targets" ON)
if(FC_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache caches compiles that use a precompiled header only when told that
  # the header's macros and time stamps may differ from the source's.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# A build that finds nothing in a compiler cache (a fresh machine, or CI with
# CCACHE_DISABLE set) compiles each target's sources in batches of up to 32
# files, so that the headers they share are read once per batch (a fifth less
# processor time than batches of 8). With the cache
# in use the files stay apart: a batch names its files by absolute path, which
# no other checkout shares, so it would never be found in the cache.
set(fc_cache_off ON)
string(TOLOWER "$ENV{CCACHE_DISABLE}" fc_ccache_disable)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache"
   AND fc_ccache_disable MATCHES "^(|0|false|no|off)$")
  set(fc_cache_off OFF)
endif()
option(FC_UNITY "Compile the sources of each target in batches" ${fc_cache_off})
set(FC_UNITY_BATCH_SIZE 32 CACHE STRING "Source files in one batch of FC_UNITY")
set(CMAKE_UNITY_BUILD ${FC_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${FC_UNITY_BATCH_SIZE})
# In a batch every source is a file the batch includes, and g++ takes the
# unnamed namespace of such a file for a header's, which every file that
# includes it would share: a class of a source's own that holds or derives
# from one (a test's fixture) is then reported as used across files, where
# the batch includes the source only once.
if(FC_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/UnityApart.cmake)

# fc_unity_apart(<sources>): keeps the sources listed in FC_UNITY_APART out of
# the batches; an entry ending in "/" keeps out every source below that folder.
function(fc_unity_apart)
  foreach(src IN LISTS ARGN)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    set(apart OFF)
    foreach(entry IN LISTS FC_UNITY_APART)
      if(rel STREQUAL entry OR (entry MATCHES "/$" AND rel MATCHES "^${entry}"))
        set(apart ON)
      endif()
    endforeach()
    if(apart)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Without FC_DEBUG_INFO the optimised build carries no debug information, which
# CI (.ci/run) never reads and which makes the compiles a third longer.
option(FC_DEBUG_INFO "Debug information in the RelWithDebInfo build" ON)
if(NOT FC_DEBUG_INFO)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" " " CMAKE_${lang}_FLAGS_RELWITHDEBINFO
      "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# FC_LIGHT_OPTIMISATION builds at -O1 in place of -O2: CI (.ci/run) compiles
# the whole tree without a cache, and the lighter optimisation takes a fifth
# to a third off each compile. The benchmarks measure the default build.
option(FC_LIGHT_OPTIMISATION "Optimise the RelWithDebInfo build at -O1" OFF)
if(FC_LIGHT_OPTIMISATION)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-O2( |$)" " -O1 " CMAKE_${lang}_FLAGS_RELWITHDEBINFO
      "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# lld (scripts/install-deps installs it) links the test executables, with
# their debug information, several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld FC_HAVE_LLD)
if(FC_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The standard library silences, around its own string code, three of the
# compiler's late warnings that this code sets off once inlined into a
# caller (false alarms: "forming offset [32, 40] is out of the bounds [0, 32]"
# for a string + "..."; a find's bound "exceeds maximum object size"). g++
# before 13 leaves those pragmas out of a precompiled header, so every file
# that reuses one meets the alarms of the library's code; they are silenced
# in those files, as the library itself silences them. A build without the
# precompiled headers (FC_PCH=OFF) still reports them for the suite's own code.
set(fc_pch_lost_pragmas "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(fc_pch_lost_pragmas -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
endif()

# fc_precompile(<target> <kind>): the test framework with the standard
# headers most tests use (kind TESTS), with the toolkit headers as well
# (TESTS_WX), the toolkit headers alone for its libraries (WX), or the
# benchmark framework with the standard headers (BENCH), parsed once
# for the build instead of once per source file. A target of its own per kind
# makes the header, with the options of the targets that reuse it but without
# their own definitions (the compiler refuses a header made with a value of
# FC_TEST_DATA other than the user's).
function(fc_precompile target kind)
  if(NOT FC_PCH)
    return()
  endif()
  set(owner fc_pch_${kind})
  string(TOLOWER ${owner} owner)
  if(NOT TARGET ${owner})
    fc_make_pch_owner(${owner} ${kind})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  target_compile_options(${target} PRIVATE ${fc_pch_lost_pragmas})
  # C sources a folder adds later have no header to reuse (nor a batch: the
  # batch of C files would look for one).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL fc_skip_pch_for_c ${target})")
endfunction()

function(fc_make_pch_owner owner kind)
  set(source ${CMAKE_BINARY_DIR}/fc_pch_main.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "int main() { return 0; }\n")
  endif()
  set(headers <string> <vector> <map> <memory> <functional> <filesystem>)
  if(kind MATCHES "TESTS")
    # Test executables: the same position-independent code and no optimiser.
    add_executable(${owner} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${owner} PRIVATE GTest::gtest)
    target_compile_options(${owner} PRIVATE -O0)
    list(APPEND headers <gtest/gtest.h>)
  elseif(kind STREQUAL "BENCH")
    # Benchmark programs, optimised as the libraries they measure; the
    # toolkit's definitions (the size of a file offset among them) are theirs.
    add_executable(${owner} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${owner} PRIVATE benchmark::benchmark fcwx)
    list(APPEND headers <benchmark/benchmark.h>)
  else()
    add_library(${owner} STATIC EXCLUDE_FROM_ALL ${source})
  endif()
  if(kind MATCHES "WX")
    target_link_libraries(${owner} PRIVATE fcwx)
    list(APPEND headers <wx/wx.h>)
  endif()
  list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM headers APPEND ">")
  target_precompile_headers(${owner} PRIVATE ${headers})
  target_compile_options(${owner} PRIVATE ${fc_pch_lost_pragmas})
endfunction()

function(fc_skip_pch_for_c target)
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.c$")
  if(srcs)
    set_source_files_properties(${srcs} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
      SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

function(fc_tests name)
  cmake_parse_arguments(A "GUI;OPTIMISED" "" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  fc_unity_apart(${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest fc_test_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    FC_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  # The tests' own code checks results and is not worth the optimiser's time:
  # it compiles in half the time; the libraries under test stay optimised.
  # OPTIMISED tests check whole books word by word (their words, paragraphs
  # and headings): optimised as the libraries, they run in half the time,
  # far more than the optimiser costs them. They have no precompiled header,
  # which is made for the unoptimised ones.
  if(NOT A_OPTIMISED)
    target_compile_options(${name} PRIVATE -O0)
    if(A_GUI OR "fcwx" IN_LIST A_DEPS)
      fc_precompile(${name} TESTS_WX)
    else()
      fc_precompile(${name} TESTS)
    endif()
  endif()
  set(labels ${A_LABELS})
  if(A_GUI)
    list(APPEND labels gui)
    # Each window test runs on a virtual display of its own, where simulated
    # keys, clicks and the focus reach only its own windows, so window tests
    # run side by side like the others.
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/with-own-display)
  else()
    list(APPEND labels unit)
  endif()
  # Whole books checked word by word take seconds a case, not milliseconds:
  # each suite is a test of its own, so that they run side by side and a
  # slow machine meets each suite's own time limit, not the sum of them all.
  set(fc_book_checks ${A_OPTIMISED})
  fc_suite_tests(${name} ${labels})
endfunction()

# The suites whose cases run in a process each, as before the suites shared
# one: run one after the other in one process, a case of theirs now and then
# meets what the case before it left (the spell check of a real book starts
# on a selection).
set(FC_SUITES_APART "fc_kyrforms_tests:KyrRealBook")

# fc_suite_tests(<target> <label>...): once the test program is built, its
# CTest tests (cmake/AddSuiteTests.cmake), carrying the labels: a window test
# program has one for each of its suites, "<target>:<suite>"; any other one
# test, "<target>", for all its cases (it starts in milliseconds, and CTest's
# own start of a test costs more than most of them), but for the programs
# that check whole books (fc_tests' OPTIMISED), which have one for each
# suite. A window case costs
# about one and a half seconds of a core, any other about a tenth, unless the
# folder's costs (cmake/TestCosts.cmake) say more; CTest starts the costliest
# tests first.
function(fc_suite_tests target)
  set(labels ${ARGN})
  set(per_case 100)
  set(whole 1)
  set(allow 2)
  if("gui" IN_LIST labels)
    set(per_case 1500)
    set(whole "")
    set(allow 15)
  elseif(fc_book_checks)
    set(per_case 1000)
    set(whole "")
    set(allow 10)
  endif()
  string(REPLACE ";" "|" joined "${labels}")
  get_property(emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D "EMULATOR=${emulator}"
      -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D OUT=${base}_suites.cmake -D NAME=${target}
      -D "LABELS=${joined}" -D PER_CASE=${per_case} -D "WHOLE=${whole}" -D ALLOW=${allow}
      -D COSTS=${CMAKE_CURRENT_BINARY_DIR}/fc_test_costs.txt "-D APART=${FC_SUITES_APART}"
      -P ${CMAKE_SOURCE_DIR}/cmake/AddSuiteTests.cmake
    BYPRODUCTS ${base}_suites.cmake
    VERBATIM)
  file(WRITE ${base}_include.cmake
    "if(EXISTS [==[${base}_suites.cmake]==])\n"
    "  include([==[${base}_suites.cmake]==])\n"
    "else()\n"
    "  add_test([=[${target}_NOT_BUILT]=] ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

function(fc_executable name)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
  set(target fc_${name})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FC_PROGRAM_DIR})
  if(NOT A_OUTPUT_NAME)
    set(A_OUTPUT_NAME ${name})
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
endfunction()

# fc_use_wx(): makes the interface target `fcwx` (wxWidgets core, base, webview
# and the rest of the standard set) available once.
function(fc_use_wx)
  if(TARGET fcwx)
    return()
  endif()
  find_package(wxWidgets REQUIRED COMPONENTS webview std)
  add_library(fcwx INTERFACE IMPORTED GLOBAL)
  target_include_directories(fcwx INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(fcwx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(fcwx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(fcwx INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

# FC_SANITIZE: the whole build with the address and undefined-behaviour checks
# (`make sanitize` makes one in build-sanitize and runs the unit tests in it).
# A fault stops the test that meets it; line tables name where it was.
option(FC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(FC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# The libFuzzer targets are built only in a separate clang build configured
# with -DFC_FUZZ=ON (scripts/fuzz-smoke makes one); the normal build only
# registers the smoke run as the CTest test `fuzz_smoke` (label "fuzz"),
# which `make test` runs after the other tests.
option(FC_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(FC_FUZZ)
  # Every library and tool a fuzz target links or runs carries the coverage
  # and address checks: a fault in the parser or the code-page layer under a
  # reader is found where it happens, not far behind it. Without the
  # optimiser the instrumented build takes less than half the time; a target
  # then tries about half as many inputs a second, which the smoke run's
  # longer time per target makes up (scripts/fuzz-smoke).
  add_compile_options(-O0 -gline-tables-only -fsanitize=fuzzer-no-link,address)
  add_link_options(-fsanitize=address)
endif()
if(NOT FC_FUZZ)
  add_test(NAME fuzz_smoke
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz-smoke ${CMAKE_BINARY_DIR}-fuzz)
  set_tests_properties(fuzz_smoke PROPERTIES LABELS fuzz TIMEOUT 900)
endif()

# fc_fuzz_target(<name> SOURCE <file> DEPS ... [CORPUS <folder>])
#   A libFuzzer target of the FC_FUZZ build, with its seed corpus. Every target
#   is listed in fuzz-targets.txt of the build folder (name, executable and
#   corpus, separated by tabs, a line), from which scripts/fuzz-smoke builds
#   and runs them all. Every library of the FC_FUZZ build is instrumented
#   (above).
function(fc_fuzz_target name)
  cmake_parse_arguments(A "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCE})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_options(${name} PRIVATE -O0 -gline-tables-only -fsanitize=fuzzer,address)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  get_property(listed GLOBAL PROPERTY FC_FUZZ_TARGETS)
  if(NOT listed)
    # Written once every folder has defined its targets.
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL fc_write_fuzz_list)
  endif()
  set_property(GLOBAL APPEND PROPERTY FC_FUZZ_TARGETS
    "${name}\t$<TARGET_FILE:${name}>\t${A_CORPUS}")
endfunction()

function(fc_write_fuzz_list)
  get_property(listed GLOBAL PROPERTY FC_FUZZ_TARGETS)
  string(REPLACE ";" "\n" lines "${listed}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${lines}\n")
endfunction()
