# Install layout, desktop integration and the Debian package.
#
# The program reads its data and help files by bare name from its working
# directory, so they go into share/ponderon and the desktop entry starts the
# program there (its Path key).
if(NOT PONDERON_BUILD_GUI)
  return()
endif()

include(GNUInstallDirs)

set(PONDERON_APP_ID "io.github.ponderon.Ponderon")
set(PONDERON_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/ponderon")

install(FILES
    share/elements.txt share/dna.txt share/rna.txt share/aa.txt
    share/dna_formulas.txt share/rna_formulas.txt share/aa_formulas.txt share/end_groups.txt
    share/help.txt share/oligo.txt share/README.md
  DESTINATION "${CMAKE_INSTALL_DATADIR}/ponderon")

configure_file(packaging/ponderon.desktop.in
  "${CMAKE_CURRENT_BINARY_DIR}/packaging/${PONDERON_APP_ID}.desktop" @ONLY)
configure_file(packaging/ponderon.metainfo.xml.in
  "${CMAKE_CURRENT_BINARY_DIR}/packaging/${PONDERON_APP_ID}.metainfo.xml" @ONLY)

install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/${PONDERON_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/${PONDERON_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES packaging/icons/ponderon.svg
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${PONDERON_APP_ID}.svg")
foreach(size 48 256)
  install(FILES packaging/icons/ponderon-${size}.png
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
    RENAME "${PONDERON_APP_ID}.png")
endforeach()
install(FILES LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright)

# Manual pages go in compressed, as Debian ships them; building the program
# builds them.
set(PONDERON_MAN_PAGES ponderon.1 ponderon-cli.1)
foreach(page ${PONDERON_MAN_PAGES})
  set(compressed "${CMAKE_CURRENT_BINARY_DIR}/packaging/${page}.gz")
  # ponderon-cli's page is configured with the build's data folder.
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/packaging/${page}")
  if(EXISTS "${CMAKE_CURRENT_BINARY_DIR}/packaging/${page}")
    set(source "${CMAKE_CURRENT_BINARY_DIR}/packaging/${page}")
  endif()
  add_custom_command(OUTPUT "${compressed}"
    COMMAND gzip -9 -n -c "${source}" > "${compressed}"
    DEPENDS "${source}" VERBATIM)
  list(APPEND compressed_man_pages "${compressed}")
  install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()
add_custom_target(man_pages ALL DEPENDS ${compressed_man_pages})
add_dependencies(ponderon man_pages)

# Debian package: cpack -G DEB in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ponderon")
set(CPACK_PACKAGE_VENDOR "Ponderon maintainers")
set(CPACK_PACKAGE_CONTACT "Ponderon maintainers <maintainers@users.noreply.c-seed-78a9efb1.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/ponderon/ponderon")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Ponderon calculates the molecular weight of a chemical formula, of a single- or
double-stranded DNA or RNA oligonucleotide written in IUPAC base codes, or of a
protein in one-letter or three-letter amino acid codes, and shows the
composition of the molecule by atom, base or residue. Its atomic and residue
weights are plain text files in /usr/share/ponderon. The command ponderon-cli
weighs many molecules at once with the same core: arguments, FASTA files of
any size (plain or gzip) and standard input, written as TSV, CSV or JSON.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME "ponderon")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The desktop entry's Path is fixed when the build is configured; a package
# whose files land elsewhere would start the program where it finds no data.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_BINARY_DIR}/packaging/CPackProjectConfig.cmake")
file(CONFIGURE OUTPUT "${CPACK_PROJECT_CONFIG_FILE}" @ONLY CONTENT [=[
if(NOT "@CMAKE_INSTALL_PREFIX@" STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(FATAL_ERROR "The build is configured for the install prefix @CMAKE_INSTALL_PREFIX@, "
    "but the package installs into ${CPACK_PACKAGING_INSTALL_PREFIX}: configure the build "
    "with -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} before running cpack.")
endif()
]=])

include(CPack)
