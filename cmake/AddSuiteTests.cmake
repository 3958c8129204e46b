# Run after a test program is built (cmake -P): lists its cases and writes a
# CTest file with one test per suite, which runs all the suite's cases in one
# process. Starting a window test program (the toolkit, the page engine's
# processes and a display of its own) costs more than most of its cases, so a
# suite shares one start. The variables:
#   EXE       the test program          EMULATOR  what runs it (may be empty)
#   WORKDIR   where it runs             OUT       the CTest file written
#   NAME      the tests' prefix         LABELS    the labels, joined by "|"
#   PER_CASE  milliseconds a case takes where COSTS does not name it
#   COSTS     a file of "<suite>.<case> <whole seconds>" lines (may be missing)
#   APART     the suites, "<NAME>:<suite>" joined by "|", whose cases run in a
#             process each, as "<NAME>:<suite>.<case>"
#   WHOLE     when set, one test, "<NAME>", runs every case in one process
#   ALLOW     seconds a case adds to the test's time limit of five minutes
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}" OUTPUT_VARIABLE listing ERROR_VARIABLE errors
  RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} did not list its tests (${status}):\n${listing}${errors}")
endif()

set(known_costs "")
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" known_costs)
endif()
function(case_cost case out)
  set(cost ${PER_CASE})
  foreach(line IN LISTS known_costs)
    if(line MATCHES "^([^ ]+) ([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL case)
      math(EXPR cost "${CMAKE_MATCH_2} * 1000")
    endif()
  endforeach()
  set(${out} ${cost} PARENT_SCOPE)
endfunction()

# The listing: a suite's line ("Suite." or "Prefix/Suite.  # TypeParam = x"),
# then its cases, indented ("  Case" or "  Case/0  # GetParam() = y").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "(^|/)DISABLED_")
      set(suite "")
    else()
      list(APPEND suites "${suite}")
      set(cost_${suite} 0)
    endif()
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    set(case "${CMAKE_MATCH_1}")
    if(NOT case MATCHES "^DISABLED_")
      list(APPEND names_${suite} "${case}")
      case_cost("${suite}.${case}" cost_${suite}.${case})
      math(EXPR cost_${suite} "${cost_${suite}} + ${cost_${suite}.${case}}")
    endif()
  endif()
endforeach()

string(REPLACE "|" ";" labels "${LABELS}")
string(REPLACE "|" ";" apart "${APART}")
set(script "")
# add_test_of(<test> <filter> <cases> <cost in ms>): a hung case fails the
# test after five minutes and the allowance of each case before it. A suite
# whose name ends in "At<width>x<height>" ("ReadableWindowsAt1366x768") runs
# on a display of that size (FC_TEST_SCREEN, scripts/with-own-display).
macro(add_test_of test filter cases cost)
  math(EXPR timeout "300 + ${ALLOW} * ${cases}")
  math(EXPR whole "${cost} / 1000")
  math(EXPR part "${cost} % 1000 + 1000")
  string(SUBSTRING "${part}" 1 3 part)
  set(screen "")
  if("${test}" MATCHES "At([0-9]+x[0-9]+)(\\.|$)")
    set(screen " ENVIRONMENT FC_TEST_SCREEN=${CMAKE_MATCH_1}x24")
  endif()
  string(APPEND script
    "add_test([=[${test}]=] ${EMULATOR} [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${test}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " LABELS [==[${labels}]==] TIMEOUT ${timeout} COST ${whole}.${part}${screen})\n")
endmacro()
if(WHOLE)
  set(cases 0)
  set(cost 0)
  foreach(suite IN LISTS suites)
    list(LENGTH names_${suite} n)
    math(EXPR cases "${cases} + ${n}")
    math(EXPR cost "${cost} + ${cost_${suite}}")
  endforeach()
  if(cases GREATER 0)
    add_test_of("${NAME}" "*" ${cases} ${cost})
  endif()
  set(suites "")
endif()
foreach(suite IN LISTS suites)
  list(LENGTH names_${suite} cases)
  if(cases EQUAL 0)
    continue()
  endif()
  if("${NAME}:${suite}" IN_LIST apart)
    foreach(case IN LISTS names_${suite})
      add_test_of("${NAME}:${suite}.${case}" "${suite}.${case}" 1 ${cost_${suite}.${case}})
    endforeach()
  else()
    add_test_of("${NAME}:${suite}" "${suite}.*" ${cases} ${cost_${suite}})
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
