# Succeeds when the test CASE of PROGRAM ends with a failure status and has printed REPORT.

execute_process(COMMAND ${PROGRAM} --gtest_filter=${CASE}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(status EQUAL 0)
    message(FATAL_ERROR "${CASE} passed in spite of its fault:\n${output}")
elseif(NOT output MATCHES "${REPORT}")
    message(FATAL_ERROR "${CASE} failed without reporting \"${REPORT}\":\n${output}")
endif()
