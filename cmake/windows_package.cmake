# The Windows packages, built by `cmake --build build-windows --target windows_packages`:
#   skalventor-VERSION-win64.zip   the program, the Windows guide as README.md, licences, the manual
#                                  as HTML and text
#   skalventor-VERSION-setup.exe   the NSIS installer (packaging/windows/skalventor.nsi)
# The program goes in stripped; mandoc renders the manual, makensis builds the installer.

find_program(SKV_MANDOC mandoc)
find_program(SKV_MAKENSIS makensis)
if(NOT SKV_MANDOC OR NOT SKV_MAKENSIS)
  message(STATUS "mandoc or makensis missing: no windows_packages target (scripts/windows.sh installs them)")
  return()
endif()

set(SKV_STAGE ${CMAKE_BINARY_DIR}/package/skalventor-${PROJECT_VERSION})
set(SKV_ZIP ${CMAKE_BINARY_DIR}/skalventor-${PROJECT_VERSION}-win64.zip)
set(SKV_SETUP ${CMAKE_BINARY_DIR}/skalventor-${PROJECT_VERSION}-setup.exe)
set(SKV_NSI ${CMAKE_SOURCE_DIR}/packaging/windows/skalventor.nsi)

configure_file(packaging/windows/RELEASE-NOTES.txt ${CMAKE_BINARY_DIR}/package/RELEASE-NOTES.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${CMAKE_BINARY_DIR}/package/LICENSE.txt NEWLINE_STYLE CRLF)
configure_file(tools/fontgen/LICENSE-fonts.txt ${CMAKE_BINARY_DIR}/package/LICENSE-fonts.txt NEWLINE_STYLE CRLF)

# The licences of what skalventor.exe carries inside for its figures: the libraries built
# for it and the DejaVu Sans fonts.
set(SKV_LIBRARY_LICENCES ${CMAKE_BINARY_DIR}/package/LICENSE-libraries.in)
if(SKALVENTOR_FIGURES)
  file(WRITE ${SKV_LIBRARY_LICENCES}
       "skalventor.exe carries these inside, for its figures: cairo, pixman, FreeType, HarfBuzz,\n"
       "libpng and zlib, built from Debian's source packages, and the DejaVu Sans fonts.\n\n")
  file(GLOB SKV_LICENCE_FILES ${SKALVENTOR_FIGURE_LIBRARIES}/share/licences/*.txt)
  list(APPEND SKV_LICENCE_FILES /usr/share/doc/fonts-dejavu-core/copyright)
  foreach(licence IN LISTS SKV_LICENCE_FILES)
    file(READ ${licence} text)
    file(APPEND ${SKV_LIBRARY_LICENCES} "${text}\n")
  endforeach()
else()
  file(WRITE ${SKV_LIBRARY_LICENCES} "This build of skalventor.exe carries no other libraries inside.\n")
endif()
configure_file(${SKV_LIBRARY_LICENCES} ${CMAKE_BINARY_DIR}/package/LICENSE-libraries.txt @ONLY NEWLINE_STYLE CRLF)

add_custom_command(
  OUTPUT ${SKV_ZIP} ${SKV_SETUP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SKV_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SKV_STAGE}
  COMMAND ${CMAKE_STRIP} -o ${SKV_STAGE}/skalventor.exe $<TARGET_FILE:skalventor>
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/windows.md ${SKV_STAGE}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/package/RELEASE-NOTES.txt
          ${CMAKE_BINARY_DIR}/package/LICENSE.txt ${CMAKE_BINARY_DIR}/package/LICENSE-fonts.txt
          ${CMAKE_BINARY_DIR}/package/LICENSE-libraries.txt ${SKV_STAGE}
  # mandoc's own stylesheet, inside the page: one file that reads well anywhere.
  COMMAND ${SKV_MANDOC} -T html ${CMAKE_SOURCE_DIR}/man/skalventor.1 > ${SKV_STAGE}/skalventor.html
  # Plain text without the terminal's overstriking, lines ended as Notepad expects.
  COMMAND sh -c "MANWIDTH=78 ${SKV_MANDOC} -T ascii '${CMAKE_SOURCE_DIR}/man/skalventor.1' | col -b | sed 's/$/\\r/' > '${SKV_STAGE}/skalventor.txt'"
  COMMAND ${CMAKE_COMMAND} -E rm -f ${SKV_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
          ${CMAKE_COMMAND} -E tar cf ${SKV_ZIP} --format=zip skalventor-${PROJECT_VERSION}
  COMMAND ${SKV_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${SKV_STAGE} -DOUTFILE=${SKV_SETUP} ${SKV_NSI}
  DEPENDS skalventor ${SKV_NSI} docs/windows.md man/skalventor.1 ${CMAKE_BINARY_DIR}/package/RELEASE-NOTES.txt
          ${CMAKE_BINARY_DIR}/package/LICENSE.txt ${CMAKE_BINARY_DIR}/package/LICENSE-fonts.txt
          ${CMAKE_BINARY_DIR}/package/LICENSE-libraries.txt
  COMMENT "Packaging skalventor ${PROJECT_VERSION} for Windows"
  VERBATIM)
add_custom_target(windows_packages DEPENDS ${SKV_ZIP} ${SKV_SETUP})
