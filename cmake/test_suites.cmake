# Writes one CTest entry for each suite of a GoogleTest program, run after the program is linked:
#   cmake -D PROGRAM=... -D OUT=... -D TIMEOUT=... -D ENVIRONMENT=... -D SLOW=A,B -P test_suites.cmake
# A process of the sanitizer build takes about 60 ms to start and to check for leaks at its exit,
# more than most tests take; a suite's tests share one. A suite of more tests is started earlier.
# The suites named in SLOW (whole matches, many frames drawn) have an entry for each test instead,
# started before the others, so that no long test is left running alone at the end.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()
# The names GoogleTest allows hold no semicolon, but a parameter's comment may.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "  *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
    set(tests_${suite})
  elseif(line MATCHES "^  ([^ ]+)$" AND DEFINED suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
    list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} lists no tests:\n${listing}")
endif()
string(REPLACE "," ";" slow "${SLOW}")
set(text "")
function(entry name filter cost)
  string(APPEND text "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
         "set_tests_properties([==[${name}]==] PROPERTIES COST ${cost} TIMEOUT ${TIMEOUT}"
         " ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  set(text "${text}" PARENT_SCOPE)
endfunction()
foreach(suite IN LISTS suites)
  if(suite MATCHES "^DISABLED_")
    continue()
  elseif(suite IN_LIST slow)
    foreach(test IN LISTS tests_${suite})
      # A disabled test would run nothing and pass; its suite's entry leaves it out likewise.
      if(NOT test MATCHES "^DISABLED_")
        entry("${suite}.${test}" "${suite}.${test}" 1000)
      endif()
    endforeach()
  else()
    entry("${suite}" "${suite}.*" ${count_${suite}})
  endif()
endforeach()
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
