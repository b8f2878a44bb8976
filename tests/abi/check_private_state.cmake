# SPDX-License-Identifier: MIT
# Runs Doxygen over the public headers and fails on every private or
# protected non-static data member other than d.
cmake_minimum_required(VERSION 3.25)

# Members the published interface fixes, each with its reason.
set(allowed
    # The parser and its macros are copyable; their fields are the ones the
    # published interface names, in its order.
    "WID_ExpressionParser::m_dark" "WID_ExpressionParser::m_text" "WID_ExpressionParser::m_output"
    "WID_ExpressionParser::m_macros" "WID_ExpressionParser::Macro::m_name"
    "WID_QStyleSheetPreparser::m_macroMap"
    # Buttons a subclass reaches by name.
    "WID_OKCancelButtons::okButton" "WID_OKCancelButtons::cancelButton"
    "WID_OKCancelApplyButtons::applyButton"
    # Copyable value types of the base layer whose only member is an
    # implicitly shared string (itself a pointer to a private record).
    "MSG_Text::m_text" "UT_String::m_text" "PL_FileSpec::m_path")

file(REMOVE_RECURSE "${XML_DIR}")
execute_process(COMMAND "${DOXYGEN}" "${DOXYFILE}" RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "doxygen failed (${result}):\n${err}")
endif()
file(GLOB compounds "${XML_DIR}/class*.xml" "${XML_DIR}/struct*.xml")
if(NOT compounds)
    message(FATAL_ERROR "doxygen wrote no class descriptions to ${XML_DIR}")
endif()

set(found)
set(classes 0)
foreach(file IN LISTS compounds)
    file(READ "${file}" text)
    # Characters that would split or join CMake list elements.
    string(REGEX REPLACE "[][;]" "_" text "${text}")
    if(NOT text MATCHES "<compoundname>([^<]*)</compoundname>")
        continue()
    endif()
    set(class "${CMAKE_MATCH_1}")
    math(EXPR classes "${classes} + 1")
    string(REPLACE "<memberdef " ";<memberdef " members "${text}")
    foreach(member IN LISTS members)
        if(member MATCHES "^<memberdef kind=\"variable\"[^>]* prot=\"(private|protected)\" static=\"no\""
                AND member MATCHES "<name>([^<]*)</name>")
            set(name "${CMAKE_MATCH_1}")
            if(NOT name STREQUAL "d" AND NOT "${class}::${name}" IN_LIST allowed)
                list(APPEND found "${class}::${name}")
            endif()
        endif()
    endforeach()
endforeach()

if(found)
    list(JOIN found "\n  " list)
    message(FATAL_ERROR "Private state outside the private record d in public headers:\n  ${list}\n"
        "Move it into the class's Private record (std::unique_ptr<Private> const d).")
endif()
message(STATUS "${classes} classes and structs in the public headers keep private state only in d")
