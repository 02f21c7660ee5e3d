# SPDX-License-Identifier: GPL-2.0-or-later
# Run by CPack on its staging tree, before it makes the package: strips the
# installed programs as Debian's dh_strip does, the debugging symbols and the
# compiler's .comment and .note sections alike.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS programs)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" AND NOT IS_SYMLINK "${file}")   # an ELF file
    execute_process(COMMAND "${CPACK_ZAMBRELO_STRIP}" --remove-section=.comment --remove-section=.note
      "${file}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "strip failed on ${file}")
    endif()
  endif()
endforeach()
