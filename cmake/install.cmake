# What `cmake --install` puts where, in the places a Linux desktop looks: the program, its
# desktop entry, icon, manual page and AppStream metainfo, and the licences.

set(SKALVENTOR_APP_ID "org.skalventor.skalventor" CACHE STRING
    "Reverse-DNS application id: the desktop entry's file name and the AppStream id")

install(TARGETS skalventor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) drops the compiler's notes as well, as Debian's own
# packages do.
find_program(SKV_OBJCOPY NAMES objcopy)
if(SKV_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${SKV_OBJCOPY}\" --remove-section=.comment
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/skalventor\")
    endif()")
endif()

install(FILES data/skalventor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${SKALVENTOR_APP_ID}.desktop)
configure_file(data/skalventor.metainfo.xml.in ${SKALVENTOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${SKALVENTOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(SKV_ICON_THEME ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES data/icons/skalventor.svg DESTINATION ${SKV_ICON_THEME}/scalable/apps)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES data/icons/skalventor-${size}.png DESTINATION ${SKV_ICON_THEME}/${size}x${size}/apps
          RENAME skalventor.png)
endforeach()

# Manual pages go out compressed, as Debian's do; -n keeps the archive free of a time stamp.
find_program(SKV_GZIP gzip REQUIRED)
set(SKV_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/man/skalventor.1)
add_custom_command(
  OUTPUT ${SKV_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/man/skalventor.1 ${SKV_MAN_PAGE}
  COMMAND ${SKV_GZIP} -9nf ${SKV_MAN_PAGE}
  DEPENDS man/skalventor.1
  VERBATIM)
add_custom_target(skalventor_man ALL DEPENDS ${SKV_MAN_PAGE}.gz)
install(FILES ${SKV_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog, compressed as Debian keeps it (changelog.gz beside the copyright).
set(SKV_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_command(
  OUTPUT ${SKV_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/data/changelog ${SKV_CHANGELOG}
  COMMAND ${SKV_GZIP} -9nf ${SKV_CHANGELOG}
  DEPENDS data/changelog
  VERBATIM)
add_custom_target(skalventor_changelog ALL DEPENDS ${SKV_CHANGELOG}.gz)
install(FILES ${SKV_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# One copyright file in Debian's place for it: the project's licence and the fonts' notice,
# put together from the two files the source tree keeps them in.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE tools/fontgen/LICENSE-fonts.txt)
file(READ LICENSE SKV_LICENSE_TEXT)
file(READ tools/fontgen/LICENSE-fonts.txt SKV_FONT_LICENSE_TEXT)
file(CONFIGURE OUTPUT copyright CONTENT
"skalventor: a cumulative response recorder.

The program is MIT-licensed:

${SKV_LICENSE_TEXT}

${SKV_FONT_LICENSE_TEXT}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The guides the README points to, where its links find them.
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
