# `cpack -G DEB` after a build: a Debian package of what cmake/install.cmake installs, with
# its library dependencies worked out from the binary by dpkg-shlibdeps (dpkg-dev).

set(SKALVENTOR_MAINTAINER "Skalventor maintainers <maintainers@skalventor.org>" CACHE STRING
    "The Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skalventor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Skalventor developers")
set(CPACK_PACKAGE_CONTACT ${SKALVENTOR_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cumulative response recorder for behaviour research")
set(CPACK_PACKAGE_DESCRIPTION "\
The observer presses a key for every response of the subject; the program
draws two rising, stepped curves against time on a 640x480 16-colour chart,
one black and one red. Both pens move right with the clock and start a new
sweep higher up at the right edge. Markers, a pause and saving the chart as
a PCX picture complete it. Every session is logged as CSV, and the log's
readers work on it: replay draws the chart again, summary gives rates,
inter-response times and responses per bin, agree computes inter-observer
agreement between two logs, plot draws the record as a figure (PDF, SVG,
PNG), study draws every session of a study with its phases and agreement
checks on one graph, and export writes its events into a BIDS dataset. A
headless mode runs scripted sessions on a virtual clock for automation and
tests.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Figures are set in DejaVu Sans, which no library dependency brings.
if(SKALVENTOR_FIGURES)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
# Only the files of the package, owned by root, whatever the build tree's owner is.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

include(CPack)
