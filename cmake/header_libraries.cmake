# Header-only libraries from Debian: CLI11 (libcli11-dev) for the command line,
# stb_image_write (libstb-dev) for the screenshots' PNG and nlohmann/json
# (nlohmann-json3-dev) for the BIDS export's JSON files. A cross build must not take this
# machine's /usr/include as a whole (its C library headers are not the target's): it gets
# a copy of just these headers in the build folder.

# skv_header_library(TARGET HEADER PACKAGE [SUBDIR]): an interface target whose include
# folder holds HEADER (a path such as CLI/CLI.hpp); SUBDIR is where the distribution puts
# that folder under its include root (stb's go into /usr/include/stb).
function(skv_header_library target header package)
  set(suffix ${ARGN})
  find_path(${target}_DIR ${header} PATHS /usr/include PATH_SUFFIXES ${suffix} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${target}_DIR)
    message(FATAL_ERROR "${header} not found: install the Debian package ${package} (scripts/setup.sh does)")
  endif()
  set(dir ${${target}_DIR})
  if(CMAKE_CROSSCOMPILING)
    # Only the header's own folder (CLI/) or the header itself.
    get_filename_component(top ${header} DIRECTORY)
    set(copy ${CMAKE_BINARY_DIR}/header_libraries/${target})
    if(top)
      file(COPY ${dir}/${top} DESTINATION ${copy})
    else()
      file(COPY ${dir}/${header} DESTINATION ${copy})
    endif()
    set(dir ${copy})
  endif()
  add_library(${target} INTERFACE)
  # SYSTEM: their own warnings are theirs, not this build's errors.
  target_include_directories(${target} SYSTEM INTERFACE ${dir})
endfunction()

skv_header_library(skalventor_cli11 CLI/CLI.hpp libcli11-dev)
skv_header_library(skalventor_stb stb_image_write.h libstb-dev stb)
skv_header_library(skalventor_json nlohmann/json.hpp nlohmann-json3-dev)
