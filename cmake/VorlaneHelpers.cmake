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

# vw_add_child_folders()
# Adds every sub-folder of the current folder that has a CMakeLists.txt, in
# name order, so that a new tool, example or benchmark needs no edit here.
function(vw_add_child_folders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
