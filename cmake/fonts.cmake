# The screen's 8x14 and 8x16 code page 865 fonts, generated at build time from Debian's VGA console
# fonts by tools/fontgen (a host tool). See tools/fontgen/LICENSE-fonts.txt for where the glyphs
# come from.

set(SKALVENTOR_CONSOLE_FONT_DIR /usr/share/consolefonts CACHE PATH
    "Directory holding Uni2-VGA14.psf.gz and Uni2-VGA16.psf.gz")
set(SKALVENTOR_FONTGEN "" CACHE FILEPATH
    "A fontgen already built for the build machine (needed when cross-compiling)")

set(SKV_FONT_14 ${SKALVENTOR_CONSOLE_FONT_DIR}/Uni2-VGA14.psf.gz)
set(SKV_FONT_16 ${SKALVENTOR_CONSOLE_FONT_DIR}/Uni2-VGA16.psf.gz)
foreach(font IN ITEMS ${SKV_FONT_14} ${SKV_FONT_16})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR
      "Console font ${font} not found. It comes with the Debian package console-setup-linux "
      "(apt-get install console-setup-linux), or set SKALVENTOR_CONSOLE_FONT_DIR to a directory "
      "that holds Uni2-VGA14.psf.gz and Uni2-VGA16.psf.gz.")
  endif()
endforeach()

if(SKALVENTOR_FONTGEN)
  set(SKV_FONTGEN_COMMAND ${SKALVENTOR_FONTGEN})
  set(SKV_FONTGEN_DEPENDS ${SKALVENTOR_FONTGEN})
elseif(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "Cross-compiling: build tools/fontgen for the build machine and pass it as SKALVENTOR_FONTGEN.")
else()
  find_package(ZLIB REQUIRED)
  file(GLOB SKV_FONTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontgen/*.cpp)
  # The code page table is the program's own, so the glyphs and the keyboard agree.
  add_executable(skalventor_fontgen ${SKV_FONTGEN_SOURCES} ${CMAKE_SOURCE_DIR}/src/host/devices/cp865.cpp)
  target_include_directories(skalventor_fontgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(skalventor_fontgen PRIVATE ZLIB::ZLIB)
  set(SKV_FONTGEN_COMMAND skalventor_fontgen)
  set(SKV_FONTGEN_DEPENDS skalventor_fontgen)
endif()

set(SKV_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/fonts.cpp)
add_custom_command(
  OUTPUT ${SKV_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${SKV_FONTGEN_COMMAND} ${SKV_FONT_SOURCE} ${SKV_FONT_14} ${SKV_FONT_16}
  DEPENDS ${SKV_FONTGEN_DEPENDS} ${SKV_FONT_14} ${SKV_FONT_16}
  COMMENT "Generating the code page 865 screen fonts"
  VERBATIM)

add_library(skalventor_fonts STATIC ${SKV_FONT_SOURCE})
target_include_directories(skalventor_fonts PUBLIC ${CMAKE_SOURCE_DIR}/src)
