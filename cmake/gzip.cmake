# SPDX-License-Identifier: GPL-2.0-or-later
# Compresses each of FILES into FILE.gz as Debian does: gzip -9n, with no name
# or time stamp, so that the same input gives the same bytes.
#   -DFILES=a;b
find_program(GZIP gzip REQUIRED)
foreach(file IN LISTS FILES)
  execute_process(COMMAND "${GZIP}" -9n -c "${file}" OUTPUT_FILE "${file}.gz" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endforeach()
