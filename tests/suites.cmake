# Registers one CTest test per GoogleTest suite of a test program: run at build time with
#   -D TEST_PROGRAM=<program> -D TEST_PREFIX=<name prefix> -D CTEST_FILE=<file to write>
#   -D TEST_TIMEOUT=<seconds>
# The test is named <prefix><suite>: the prefix keeps two programs' suites of one name apart.
# A suite runs in one process, so a program's start-up (Qt, the sanitizers, a large binary) is paid
# once per suite rather than once per test; a failure still names the suite and, in the output,
# the test.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
set(count 0)
macro(flush_suite)
  if(NOT suite STREQUAL "")
    string(APPEND script
      "add_test([=[${TEST_PREFIX}${suite}]=] [=[${TEST_PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${TEST_PREFIX}${suite}]=] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen"
      " TIMEOUT ${TEST_TIMEOUT} COST ${count})\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  # Typed and value-parameterised suites carry a "  # TypeParam = ..." comment after the name.
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^ ")
    if(NOT line MATCHES "^ +DISABLED_")
      math(EXPR count "${count} + 1")
    endif()
  elseif(line MATCHES "^(.+)\\.$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  endif()
endforeach()
flush_suite()
file(WRITE "${CTEST_FILE}" "${script}")
