# SPDX-License-Identifier: GPL-2.0-or-later
# The release history in NEWS, read at configure time: an entry starts with a
# line "VERSION (YYYY-MM-DD)" or "VERSION (YYYY-MM-DD HH:MM)" (UTC; noon when
# the time is left out) and holds items "  * text", continued on lines
# indented by four spaces; each entry is later than the one below it. From it
# come the Debian package's changelog and the AppStream releases, so that a
# release is written down in one place.
#
# Included by the project, it reads the source tree's NEWS. As a script it
# writes the changelog of any NEWS file, each version with the Debian
# revision REVISION when it is given (debian/changelog's "0.1.0-1"):
#   cmake -DNEWS=FILE -DVERSION=V -DZAMBRELO_MAINTAINER=M -DOUT=FILE [-DREVISION=1] -P news.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
  set(zambrelo_news "${NEWS}")
  set(zambrelo_version "${VERSION}")
else()
  set(zambrelo_news "${PROJECT_SOURCE_DIR}/NEWS")
  set(zambrelo_version "${PROJECT_VERSION}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${zambrelo_news}")
endif()
# UTF-8, so that a letter of several bytes ("…", "—") is one letter and
# never the end of a line.
file(STRINGS "${zambrelo_news}" zambrelo_news_lines ENCODING UTF-8)

set(ZAMBRELO_RELEASES "")   # the versions, newest first
set(entry "")
foreach(line IN LISTS zambrelo_news_lines)
  if(line MATCHES "^([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])( [0-2][0-9]:[0-5][0-9])?\\)$")
    set(entry "${CMAKE_MATCH_1}")
    if(entry IN_LIST ZAMBRELO_RELEASES)
      message(FATAL_ERROR "NEWS: release ${entry} is written twice")
    endif()
    set(time "${CMAKE_MATCH_3}")
    if(time STREQUAL "")
      set(time " 12:00")
    endif()
    set(when "${CMAKE_MATCH_2}${time}")
    if(DEFINED zambrelo_newer AND NOT when STRLESS zambrelo_newer_when)
      message(FATAL_ERROR "NEWS: release ${zambrelo_newer} (${zambrelo_newer_when}) is not later than "
        "${entry} (${when}) below it")
    endif()
    set(zambrelo_newer "${entry}")
    set(zambrelo_newer_when "${when}")
    list(APPEND ZAMBRELO_RELEASES "${entry}")
    set(ZAMBRELO_RELEASE_DATE_${entry} "${CMAKE_MATCH_2}")
    set(ZAMBRELO_RELEASE_TIME_${entry} "${time}")
    set(ZAMBRELO_RELEASE_TEXT_${entry} "")
  elseif(entry AND line MATCHES "^  \\* ")
    string(APPEND ZAMBRELO_RELEASE_TEXT_${entry} "${line}\n")
  elseif(entry AND line MATCHES "^    [^ ]")
    string(APPEND ZAMBRELO_RELEASE_TEXT_${entry} "${line}\n")
  elseif(entry AND NOT line STREQUAL "")
    message(FATAL_ERROR "NEWS: '${line}' is neither an item (\"  * \") nor its continuation")
  endif()
endforeach()

list(LENGTH ZAMBRELO_RELEASES count)
if(count EQUAL 0)
  message(FATAL_ERROR "NEWS has no release entry")
endif()
list(GET ZAMBRELO_RELEASES 0 latest)
if(NOT latest STREQUAL zambrelo_version)
  message(FATAL_ERROR "NEWS's latest release is ${latest}, the project's version ${zambrelo_version}: "
    "write the release in both (tools/release.sh does)")
endif()
foreach(version IN LISTS ZAMBRELO_RELEASES)
  if(ZAMBRELO_RELEASE_TEXT_${version} STREQUAL "")
    message(FATAL_ERROR "NEWS: release ${version} has no item")
  endif()
endforeach()

# The Debian changelog of the releases in NEWS, signed by the maintainer; a
# second argument is the Debian revision of every version.
function(zambrelo_debian_changelog out)
  set(revision "")
  if(ARGC GREATER 1 AND NOT ARGV1 STREQUAL "")
    set(revision "-${ARGV1}")
  endif()
  set(text "")
  set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(day_names Sun Mon Tue Wed Thu Fri Sat)
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)   # for the day of the week (Sakamoto)
  foreach(version IN LISTS ZAMBRELO_RELEASES)
    string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" ymd "${ZAMBRELO_RELEASE_DATE_${version}}")
    set(y ${CMAKE_MATCH_1})
    set(m ${CMAKE_MATCH_2})
    set(d ${CMAKE_MATCH_3})
    math(EXPR mi "${m} - 1")
    list(GET month_names ${mi} month)
    list(GET month_offsets ${mi} offset)
    set(yy ${y})
    if(m LESS 3)
      math(EXPR yy "${y} - 1")
    endif()
    math(EXPR weekday "(${yy} + ${yy} / 4 - ${yy} / 100 + ${yy} / 400 + ${offset} + ${d}) % 7")
    list(GET day_names ${weekday} day)
    if(d LESS 10)
      set(d "0${d}")
    endif()
    string(APPEND text "zambrelo (${version}${revision}) unstable; urgency=medium\n\n"
      "${ZAMBRELO_RELEASE_TEXT_${version}}\n"
      " -- ${ZAMBRELO_MAINTAINER}  ${day}, ${d} ${month} ${y}${ZAMBRELO_RELEASE_TIME_${version}}:00 +0000\n\n")
  endforeach()
  string(REGEX REPLACE "\n+$" "\n" text "${text}")
  if(EXISTS "${out}")
    file(READ "${out}" old)
  endif()
  if(NOT old STREQUAL text)   # an unchanged file keeps its time, and is not compressed again
    file(WRITE "${out}" "${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  zambrelo_debian_changelog("${OUT}" "${REVISION}")
endif()
