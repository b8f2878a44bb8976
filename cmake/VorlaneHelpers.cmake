# SPDX-License-Identifier: MIT
# Small helpers shared by the subsystem folders.

set(VW_WARNING_FLAGS -Wall -Wextra)

# vw_add_sources(<target> <files...>)
# Adds the files of the current subsystem folder to a library target. Public
# headers (*.h that are not *_p.h) are installed below
# include/VorlaneWidgets/<subsystem>/ and listed in the module header.
function(vw_add_sources target)
    get_filename_component(subsystem "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    foreach(file IN LISTS ARGN)
        target_sources(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
        if(file MATCHES "\\.h$" AND NOT file MATCHES "_p\\.h$")
            install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/${file}"
                DESTINATION "${VW_INSTALL_INCLUDEDIR}/${subsystem}")
            set_property(GLOBAL APPEND PROPERTY VW_PUBLIC_HEADERS "${subsystem}/${file}")
        endif()
    endforeach()
endfunction()

# vw_add_test(<name> SOURCES <files...> [LIBRARIES <libs...>] [XVFB]
#             [ENVIRONMENT <VAR=value...>] [SCALE2])
# One Qt Test executable registered with CTest. Tests run on the offscreen
# platform; XVFB tests run on a real X server when xvfb-run is installed
# (they QSKIP what needs window activation otherwise). SCALE2 registers a
# second run of the same executable at a device pixel ratio of 2.
function(vw_add_test name)
    cmake_parse_arguments(ARG "XVFB;SCALE2" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Vorlane::Widgets vw_testsupport Qt6::Test ${ARG_LIBRARIES})
    target_compile_options(${name} PRIVATE ${VW_WARNING_FLAGS})
    set(env ${ARG_ENVIRONMENT} "QT_QPA_PLATFORM=offscreen" "VW_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(ARG_XVFB AND VW_XVFB_RUN)
        add_test(NAME ${name}
            COMMAND ${VW_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
        set(env ${ARG_ENVIRONMENT} "QT_QPA_PLATFORM=xcb" "VW_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(ARG_SCALE2)
        add_test(NAME ${name}_dpr2 COMMAND ${name})
        set_tests_properties(${name}_dpr2 PROPERTIES
            ENVIRONMENT "${env};QT_SCALE_FACTOR=2" TIMEOUT 300)
    endif()
endfunction()

# vw_check_subfolders_added([IGNORE <folders...>])
# Call at the end of a folder's CMakeLists.txt: stops configure when a child
# folder holds a CMakeLists.txt that no add_subdirectory() line names, so a
# new part is never left out of the build without anyone noticing. IGNORE
# names folders that an option leaves out on purpose.
function(vw_check_subfolders_added)
    cmake_parse_arguments(ARG "" "" "IGNORE" ${ARGN})
    get_property(added DIRECTORY PROPERTY SUBDIRECTORIES)
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(child IN LISTS children)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt"
                AND NOT "${CMAKE_CURRENT_SOURCE_DIR}/${child}" IN_LIST added
                AND NOT child IN_LIST ARG_IGNORE)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${child} has a CMakeLists.txt but is not "
                "added: add add_subdirectory(${child}) to ${CMAKE_CURRENT_LIST_FILE}")
        endif()
    endforeach()
endfunction()
