# SPDX-License-Identifier: GPL-2.0-or-later
# The hardening Debian gives a distributed program, for what is installed (the
# game, the content tool and the libraries they are made of) in the optimised
# builds: fortified libc calls (which need optimisation), a stack protector,
# a position-independent executable, and relocations resolved at start-up and
# then made read-only (RELRO with BIND_NOW). The sanitizer and fuzz builds
# bring their own instrumentation and go without.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

set(ZAMBRELO_HARDENED "$<AND:$<NOT:$<BOOL:${ZAMBRELO_SANITIZE}>>,$<NOT:$<BOOL:${ZAMBRELO_FUZZ}>>,$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>")
foreach(target zambrelo zambrelo-content zambrelo_text zambrelo_platform zambrelo_window zambrelo_window_objects
    zambrelo-window zambrelo_game zambrelo_content)
  if(NOT TARGET ${target})
    continue()
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE
    "$<${ZAMBRELO_HARDENED}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
    target_link_options(${target} PRIVATE "$<${ZAMBRELO_HARDENED}:LINKER:-z,relro;LINKER:-z,now>")
  endif()
endforeach()
