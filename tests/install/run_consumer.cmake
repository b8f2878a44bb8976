# SPDX-License-Identifier: MIT
# Installs the project into a fresh prefix that is not a system one, builds a
# small host project against the installed package, then runs the hosts and
# the installed wid-qss with no LD_LIBRARY_PATH and none of the library's
# environment settings: everything has to be found from the prefix itself.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
    endif()
    message(STATUS "${what}: ok\n${out}")
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

set(clean_env ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=VORLANE_RESOURCE_ROOT
    --unset=VORLANE_APP_DIR QT_QPA_PLATFORM=offscreen)

run_step("install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
run_step("configure consumer" ${CMAKE_COMMAND} -S "${CONSUMER_SOURCE_DIR}" -B "${WORK_DIR}/build"
    -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS=${CONSUMER_CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_LINKER_FLAGS}")
run_step("build consumer" ${CMAKE_COMMAND} --build "${WORK_DIR}/build")
run_step("run consumer" ${clean_env} "${WORK_DIR}/build/vorlane_consumer")

# The widgets-only host must not name the base library itself, or its start
# would prove nothing about the widgets library's own run path.
find_program(READELF readelf)
if(READELF)
    run_step("read widgets-only host" ${READELF} -d "${WORK_DIR}/build/vorlane_widgets_only")
    if(step_output MATCHES "VorlaneBaseCore")
        message(FATAL_ERROR "vorlane_widgets_only names the base library itself:\n${step_output}")
    endif()
endif()
run_step("run widgets-only host" ${clean_env} "${WORK_DIR}/build/vorlane_widgets_only")

if(WITH_TOOLS)
    run_step("installed wid-qss" ${clean_env} "${prefix}/bin/wid-qss" --version)
    if(NOT step_output MATCHES "wid-qss")
        message(FATAL_ERROR "wid-qss --version printed no version line:\n${step_output}")
    endif()
endif()
