# Builds the island's data directory and puzzle source at build time:
# content/roziz when it builds and passes the linter, else the placeholder.
#   -DTOOL= -DISLAND= -DPLACEHOLDER= -DOUT= -DPUZZLE= -DSTAMP= -DREQUIRE=ON|OFF
set(chosen "${PLACEHOLDER}")
if(EXISTS "${ISLAND}/world.toml")
  execute_process(COMMAND "${TOOL}" check "${ISLAND}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE problems)
  if(rc EQUAL 0)
    set(chosen "${ISLAND}")
  elseif(REQUIRE)
    message(FATAL_ERROR "The island ${ISLAND} breaks the game's rules:\n${problems}")
  else()
    message(WARNING "The island ${ISLAND} does not build or check yet:\n${problems}\n"
      "Using the PLACEHOLDER island ${PLACEHOLDER} instead.")
  endif()
else()
  message(STATUS "${ISLAND} has no world.toml yet: using the PLACEHOLDER island")
endif()

file(REMOVE_RECURSE "${OUT}/roziz")
execute_process(COMMAND "${TOOL}" build "${chosen}" "${OUT}" --puzzle "${PUZZLE}"
  RESULT_VARIABLE rc ERROR_VARIABLE problems)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Building the island ${chosen} failed:\n${problems}")
endif()
if(chosen STREQUAL PLACEHOLDER)
  file(WRITE "${OUT}/roziz/PLACEHOLDER" "This data directory holds the placeholder island, not the game's.\n")
endif()
file(WRITE "${STAMP}" "${chosen}\n")
