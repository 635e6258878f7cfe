# Installation and the Debian package: the programs with their manual pages, the
# sample city as an example directory that a user copies to run the program in, and the
# package's copyright file and changelog.
include(GNUInstallDirs)

# The programs that the package holds: this list alone says which they are.
set(JIZDO_PACKAGE_PROGRAMS jizdoplan jizdoplan-query jizdoplan-map jizdoplan-import)
install(TARGETS ${JIZDO_PACKAGE_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# What the package is made of, and nothing else (the tests and benchmarks are not): the
# package build builds this target, and installing no longer builds everything first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
add_custom_target(package-contents DEPENDS ${JIZDO_PACKAGE_PROGRAMS})

# Manual pages and the changelog are installed compressed; -n leaves the name and time out
# of the gzip header, so the same file always gives the same bytes.
find_program(JIZDO_GZIP gzip REQUIRED)
function(jizdo_install_compressed source installed_name destination)
  set(copy ${PROJECT_BINARY_DIR}/compressed/${installed_name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${JIZDO_GZIP} -9 -n -f ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${installed_name}"
    VERBATIM)
  add_custom_target(compressed_${installed_name} ALL DEPENDS ${copy}.gz)
  add_dependencies(package-contents compressed_${installed_name})
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# Every section 1 page in docs/, one per program; tests/install checks each of them.
file(GLOB JIZDO_MANUAL_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.1)
foreach(page IN LISTS JIZDO_MANUAL_PAGES)
  get_filename_component(name ${page} NAME)
  jizdo_install_compressed(${page} ${name} ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Outside share/doc, which minimal systems may leave out when installing packages: the
# example is what a new user needs to try the program at all.
set(JIZDO_EXAMPLE_DIR ${CMAKE_INSTALL_DATADIR}/jizdoplan/example)
install(FILES
    ${PROJECT_SOURCE_DIR}/data/linky.txt
    ${PROJECT_SOURCE_DIR}/data/interval.txt
    ${PROJECT_SOURCE_DIR}/data/sourad.txt
    ${PROJECT_SOURCE_DIR}/data/zastavky.txt
    ${PROJECT_SOURCE_DIR}/data/README.md
  DESTINATION ${JIZDO_EXAMPLE_DIR}/data)
install(FILES ${PROJECT_SOURCE_DIR}/docs/map.svg DESTINATION ${JIZDO_EXAMPLE_DIR})
# The program never creates the results directory, so the example brings an empty one.
install(DIRECTORY DESTINATION ${JIZDO_EXAMPLE_DIR}/vysledky)

# A whole town's published timetable to import, with its licence and attribution.
set(JIZDO_GTFS_DIR ${CMAKE_INSTALL_DATADIR}/jizdoplan/gtfs)
install(FILES
    ${PROJECT_SOURCE_DIR}/examples/plzen-pmdp/gtfs.zip
    ${PROJECT_SOURCE_DIR}/examples/plzen-pmdp/README.md
  DESTINATION ${JIZDO_GTFS_DIR}/plzen-pmdp)

set(CPACK_PACKAGE_CONTACT "Jizdoplan developers <jizdoplan@example.org>")

# The package's own documents. The package version has no Debian revision (the project
# packages itself), so Debian takes it as native, whose changelog is changelog.gz.
set(JIZDO_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/jizdoplan)
jizdo_install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog changelog ${JIZDO_PACKAGE_DOC_DIR})
# The machine-readable copyright file takes its holder and licence text from LICENSE: the
# line "Copyright (c) ..." and everything after it, each line indented by one blank and
# each empty line written as " .", as the format wants.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE JIZDO_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT JIZDO_LICENSE MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" followed by the licence text")
endif()
set(JIZDO_COPYRIGHT ${CMAKE_MATCH_1})
string(REPLACE "\n\n" "\n.\n" JIZDO_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " JIZDO_LICENSE_TEXT " ${JIZDO_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${JIZDO_PACKAGE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jizdoplan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "route finder for a small city's public transport (Czech text UI)")
set(CPACK_PACKAGE_DESCRIPTION
"Jizdoplan finds the earliest arrival between two stops of a small
public-transport network, combining rides, waits of one headway and walks
within a walking allowance, lists the route leg by leg in a colour terminal
and may save it to a results file. The network is read from three text
files; a sample city is in /usr/share/jizdoplan/example. Three tools come
with it: jizdoplan-query answers queries from a file as the results file
would record them, jizdoplan-map draws a network as an SVG map, and
jizdoplan-import turns a day of a GTFS timetable into a network.

Jizdoplan hledá nejdřívější příjezd mezi dvěma zastávkami malé sítě městské
hromadné dopravy s jízdami, čekáním jednoho intervalu a chůzí v mezích
povolené doby chůze, vypíše cestu úsek po úseku v barevném terminálu a může
ji uložit do souboru výsledků. Síť čte ze tří textových souborů; ukázkové
město je v /usr/share/jizdoplan/example. Nástroj jizdoplan-query odpovídá na
dotazy ze souboru tak, jak by je zapsal soubor výsledků, jizdoplan-map
nakreslí síť jako mapu SVG a jizdoplan-import převede den jízdního řádu
GTFS na síť.")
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
    "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libncursesw6 (>= 6), libtinfo6 (>= 6), libzip4 (>= 1.7)")
endif()
include(CPack)
