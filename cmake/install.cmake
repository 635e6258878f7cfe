# Installation and the Debian package: the program, its manual page and the sample city
# as an example directory that a user copies to run the program in.
include(GNUInstallDirs)

install(TARGETS jizdoplan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages are installed compressed; -n leaves the name and time out of the gzip
# header, so the same page always gives the same bytes.
find_program(JIZDO_GZIP gzip REQUIRED)
set(JIZDO_MAN_PAGE ${PROJECT_BINARY_DIR}/man/jizdoplan.1)
add_custom_command(
  OUTPUT ${JIZDO_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/jizdoplan.1 ${JIZDO_MAN_PAGE}
  COMMAND ${JIZDO_GZIP} -9 -n -f ${JIZDO_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/jizdoplan.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${JIZDO_MAN_PAGE}.gz)
install(FILES ${JIZDO_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Outside share/doc, which minimal systems may leave out when installing packages: the
# example is what a new user needs to try the program at all.
set(JIZDO_EXAMPLE_DIR ${CMAKE_INSTALL_DATADIR}/jizdoplan/example)
install(FILES
    ${PROJECT_SOURCE_DIR}/data/linky.txt
    ${PROJECT_SOURCE_DIR}/data/interval.txt
    ${PROJECT_SOURCE_DIR}/data/sourad.txt
    ${PROJECT_SOURCE_DIR}/data/README.md
  DESTINATION ${JIZDO_EXAMPLE_DIR}/data)
install(FILES ${PROJECT_SOURCE_DIR}/docs/map.svg DESTINATION ${JIZDO_EXAMPLE_DIR})
# The program never creates the results directory, so the example brings an empty one.
install(DIRECTORY DESTINATION ${JIZDO_EXAMPLE_DIR}/vysledky)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jizdoplan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Jizdoplan developers <jizdoplan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "route finder for a small city's public transport (Czech text UI)")
set(CPACK_PACKAGE_DESCRIPTION
"Jizdoplan finds the earliest arrival between two stops of a small
public-transport network, combining rides, waits of one headway and walks
within a walking allowance, lists the route leg by leg in a colour terminal
and may save it to a results file. The network is read from three text
files; a sample city is in /usr/share/jizdoplan/example.

Jizdoplan hledá nejdřívější příjezd mezi dvěma zastávkami malé sítě městské
hromadné dopravy s jízdami, čekáním jednoho intervalu a chůzí v mezích
povolené doby chůze, vypíše cestu úsek po úseku v barevném terminálu a může
ji uložit do souboru výsledků. Síť čte ze tří textových souborů; ukázkové
město je v /usr/share/jizdoplan/example.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
find_program(JIZDO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(JIZDO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # What the program links on Debian 12, for builds on machines without dpkg-dev.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libncursesw6 (>= 6), libtinfo6 (>= 6)")
endif()
include(CPack)
