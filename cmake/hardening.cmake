# SPDX-License-Identifier: GPL-2.0-or-later
# The hardening Debian gives a distributed program, for what is installed (the
# game, the content tool and the libraries they are made of) in the optimised
# builds: fortified libc calls (which need optimisation), a stack protector,
# stack-clash protection, control-flow protection where the processor has it,
# a position-independent executable, and relocations resolved at start-up and
# then made read-only (RELRO with BIND_NOW). The sanitizer and fuzz builds
# bring their own instrumentation and go without.
#
# Flags given to the build (CXXFLAGS and LDFLAGS, as dpkg-buildflags exports
# them for a Debian package) are the packager's choice: the build then adds
# none of its own.
include(CheckPIESupported)
include(CheckCXXCompilerFlag)
check_pie_supported(LANGUAGES CXX)

set(ZAMBRELO_OWN_FLAGS OFF)
if(CMAKE_CXX_FLAGS STREQUAL "" AND CMAKE_EXE_LINKER_FLAGS STREQUAL "")
  set(ZAMBRELO_OWN_FLAGS ON)
endif()
set(ZAMBRELO_HARDENED "$<AND:$<NOT:$<BOOL:${ZAMBRELO_SANITIZE}>>,$<NOT:$<BOOL:${ZAMBRELO_FUZZ}>>,$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>")
set(zambrelo_hardening -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ZAMBRELO_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    list(APPEND zambrelo_hardening ${flag})
  endif()
endforeach()
list(JOIN zambrelo_hardening ";" zambrelo_hardening)
foreach(target zambrelo zambrelo-content zambrelo_text zambrelo_platform zambrelo_window zambrelo_window_objects
    zambrelo-window zambrelo_game zambrelo_content)
  if(NOT TARGET ${target})
    continue()
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(NOT ZAMBRELO_OWN_FLAGS)
    continue()
  endif()
  target_compile_options(${target} PRIVATE "$<${ZAMBRELO_HARDENED}:${zambrelo_hardening}>")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
    target_link_options(${target} PRIVATE "$<${ZAMBRELO_HARDENED}:LINKER:-z,relro;LINKER:-z,now>")
  endif()
endforeach()
if(NOT ZAMBRELO_OWN_FLAGS)
  set(ZAMBRELO_HARDENED 0)   # the flags given are not this build's to check
endif()
