# Run after a test executable is built: writes one ctest entry per QtTest
# class it registers (asked with --vtest-list), into OUT. A class listed as
# "<class>.pg" runs on the PostgreSQL server of the test run: label "server".
# Inputs: EXE, NAME, OUT, LABEL, TIMEOUT, ENV (";" written as "|").
execute_process(COMMAND ${EXE} --vtest-list OUTPUT_VARIABLE classes RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --vtest-list failed: ${rc}")
endif()
string(REPLACE "|" ";" env "${ENV}")
string(REPLACE "\n" ";" classes "${classes}")
set(text "")
foreach(class IN LISTS classes)
  if(class STREQUAL "")
    continue()
  endif()
  set(labels ${LABEL})
  # 77: the class did nothing but skip (every test function skipped, or the
  # class needs the PostgreSQL server and there is none); ctest counts it as
  # skipped, not as passed.
  set(extra " SKIP_RETURN_CODE 77")
  if(class MATCHES "\\.pg$")
    # On the PostgreSQL server of the run. One at a time: the server's drops
    # of databases wait on each other, and three classes side by side took
    # several times as long as one after the other.
    list(APPEND labels server)
    string(APPEND extra " RESOURCE_LOCK lumo_pg_server")
  endif()
  string(APPEND text "add_test([=[${NAME}.${class}]=] [=[${EXE}]=] [=[${class}]=])\n")
  string(APPEND text "set_tests_properties([=[${NAME}.${class}]=] PROPERTIES LABELS [=[${labels}]=] TIMEOUT ${TIMEOUT}${extra} ENVIRONMENT [=[${env}]=])\n")
endforeach()
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
