# Run after a test executable is linked: asks it for its units' test
# functions ("<unit> <function>" lines, from "--list") and writes the CTest
# entries for them, run as "tests_<folder> <unit> <function>..." and
# labelled <folder> and <folder>_<unit>:
# - a unit's functions run a few at a time (kFunctionsPerEntry, in their
#   order), so that CTest spreads a long unit over its jobs without paying
#   a process start for every function: a unit with that many functions or
#   fewer is one entry <folder>_<unit>, a longer one is entries
#   <folder>_<unit>_<k>of<N>;
# - a function listed with a number of groups N ("<unit> <function> N") has
#   its rows run in N entries <folder>_<unit>_<function>_<k>of<N>: its rows'
#   tags are read from the executable ("<unit> -datatags"), and the k-th
#   entry runs every N-th row from the k-th on, each named
#   "<function>:<tag>".
#   cmake -D EXE=... -D FOLDER=... -D OUT=... -P ListTests.cmake
# The entries take their environment and time limit from the variables
# tavrion_test_environment and tavrion_test_timeout, which the file that
# includes them sets.
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
set(kFunctionsPerEntry 3)
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{QT_QPA_PLATFORM} "offscreen")
set(ENV{QT_LOGGING_RULES} "qt.qpa.*=false")
execute_process(COMMAND "${EXE}" --list
  OUTPUT_VARIABLE listed ERROR_VARIABLE problem RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --list failed (${status}): ${problem}")
endif()

# add_entry(<name> <unit> <arguments...>): one CTest entry.
set(content "# Made by ListTests.cmake from ${EXE} --list\n")
set(count 0)
function(add_entry name unit)
  set(arguments "")
  foreach(argument IN LISTS ARGN)
    string(APPEND arguments " [==[${argument}]==]")
  endforeach()
  string(APPEND content
    "add_test([=[${name}]=] \"${EXE}\" \"${unit}\"${arguments})\n"
    "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT \"\${tavrion_test_environment}\""
    " TIMEOUT \"\${tavrion_test_timeout}\" LABELS \"${FOLDER};${FOLDER}_${unit}\")\n")
  math(EXPR count "${count} + 1")
  set(content "${content}" PARENT_SCOPE)
  set(count ${count} PARENT_SCOPE)
endfunction()

set(units "")
string(REPLACE "\n" ";" lines "${listed}")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Za-z0-9_]+) ([A-Za-z0-9_]+)( ([0-9]+))?$")
    message(FATAL_ERROR "${EXE} --list: unexpected line \"${line}\"")
  endif()
  set(unit "${CMAKE_MATCH_1}")
  set(function "${CMAKE_MATCH_2}")
  set(groups "${CMAKE_MATCH_4}")
  if(groups STREQUAL "")
    if(NOT unit IN_LIST units)
      list(APPEND units "${unit}")
    endif()
    list(APPEND plain_${unit} "${function}")
    continue()
  endif()
  # The rows' tags, as QtTest lists them: "<class> <function> <tag>".
  execute_process(COMMAND "${EXE}" "${unit}" -datatags
    OUTPUT_VARIABLE tagged ERROR_VARIABLE problem RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXE} ${unit} -datatags failed (${status}): ${problem}")
  endif()
  if(tagged MATCHES "(^|\n)[^ \n]+ ${function} [^\n]*[][;\\]")
    message(FATAL_ERROR "${unit} ${function}: a row whose tag holds \";\", \"[\", \"]\" or \"\\\" cannot run in a group")
  endif()
  string(REPLACE "\n" ";" tagged "${tagged}")
  set(tags "")
  foreach(row IN LISTS tagged)
    if(row MATCHES "^[^ ]+ ${function} (.+)$")
      list(APPEND tags "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(LENGTH tags rows)
  if(rows LESS groups)
    message(FATAL_ERROR "${unit} ${function}: ${rows} rows for ${groups} groups")
  endif()
  foreach(k RANGE 1 ${groups})
    set(selected "")
    math(EXPR first "${k} - 1")
    math(EXPR last "${rows} - 1")
    foreach(i RANGE ${first} ${last} ${groups})
      list(GET tags ${i} tag)
      list(APPEND selected "${function}:${tag}")
    endforeach()
    add_entry("${FOLDER}_${unit}_${function}_${k}of${groups}" "${unit}" ${selected})
  endforeach()
endforeach()
# The plain functions of each unit, a few to an entry.
foreach(unit IN LISTS units)
  list(LENGTH plain_${unit} functions)
  math(EXPR entries "(${functions} + ${kFunctionsPerEntry} - 1) / ${kFunctionsPerEntry}")
  if(entries EQUAL 1)
    add_entry("${FOLDER}_${unit}" "${unit}" ${plain_${unit}})
    continue()
  endif()
  foreach(k RANGE 1 ${entries})
    math(EXPR first "(${k} - 1) * ${kFunctionsPerEntry}")
    list(SUBLIST plain_${unit} ${first} ${kFunctionsPerEntry} selected)
    add_entry("${FOLDER}_${unit}_${k}of${entries}" "${unit}" ${selected})
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${EXE} --list named no test function")
endif()
# Written only when it changes, so that CTest's file keeps its date.
set(previous "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
