# Builds the island's data directory and puzzle source at build time:
# content/roziz, which must build and pass the linter; with -DALLOW=ON an
# island that does not is replaced by the placeholder, with a warning.
#   -DTOOL= -DISLAND= -DPLACEHOLDER= -DOUT= -DPUZZLE= -DSTAMP= -DALLOW=ON|OFF

# Once the island checks, a build that fails (a full disk, an output that
# cannot be written) fails the whole build, placeholder allowed or not: the
# tool then leaves the previous data directory whole.
function(build_island dir ok problems)
  execute_process(COMMAND "${TOOL}" check "${dir}" RESULT_VARIABLE rc ERROR_VARIABLE lines)
  if(rc EQUAL 0)
    execute_process(COMMAND "${TOOL}" build "${dir}" "${OUT}" --puzzle "${PUZZLE}"
      RESULT_VARIABLE rc ERROR_VARIABLE lines)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "Writing the island ${dir} into ${OUT}/roziz failed:\n${lines}")
    endif()
  endif()
  if(rc EQUAL 0)
    set(${ok} TRUE PARENT_SCOPE)
  else()
    set(${ok} FALSE PARENT_SCOPE)
  endif()
  set(${problems} "${lines}" PARENT_SCOPE)
endfunction()

set(built FALSE)
if(EXISTS "${ISLAND}/world.toml")
  build_island("${ISLAND}" built problems)
else()
  set(problems "${ISLAND} has no world.toml\n")
endif()
if(built)
  set(chosen "${ISLAND}")
elseif(ALLOW)
  message(WARNING "The island ${ISLAND} does not build or check:\n${problems}\n"
    "Using the PLACEHOLDER island ${PLACEHOLDER} instead (ZAMBRELO_ALLOW_PLACEHOLDER).")
else()
  message(FATAL_ERROR "The island ${ISLAND} does not build or breaks the game's rules:\n${problems}"
    "(configure with -DZAMBRELO_ALLOW_PLACEHOLDER=ON to build the placeholder island instead)")
endif()

if(NOT built)
  set(chosen "${PLACEHOLDER}")
  build_island("${PLACEHOLDER}" built problems)
  if(NOT built)
    message(FATAL_ERROR "The placeholder island ${PLACEHOLDER} does not build:\n${problems}")
  endif()
  file(WRITE "${OUT}/roziz/PLACEHOLDER" "This data directory holds the placeholder island, not the game's.\n")
else()
  file(REMOVE "${OUT}/roziz/PLACEHOLDER")
endif()
file(WRITE "${STAMP}" "${chosen}\n")
