# SPDX-License-Identifier: MIT
# cmake -DFILE=<path> -P RequireFile.cmake: fails when the file was not made.
if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "${FILE} was not generated; see the messages above")
endif()
