# The version text, the man pages, the install rules and the Debian package.
#
# The version is the project's (project() in the top-level CMakeLists.txt);
# programs include "payrota_version.h" for it. Man pages are built from
# docs/man/*.scd with scdoc when it is installed, each as page.1 (the tests
# render it) and page.1.gz (installed). `cmake --install` puts payrota, kz
# and payrota-tool into bin/, the gzipped man pages into share/man/man1/ and
# the manual, the README, the copyright file and the gzipped changelog into
# share/doc/payrota/, and payrota-tool's bash completion into
# share/bash-completion/completions/. The installer stays with the package file payrota.the:
# on PATH its name would shadow install(1).

configure_file(${CMAKE_SOURCE_DIR}/cmake/payrota_version.h.in
               ${CMAKE_BINARY_DIR}/generated/payrota_version.h @ONLY)

find_program(SCDOC scdoc)
set(PAYROTA_MAN_PAGES)
if(SCDOC)
  foreach(page payrota kz payrota-tool)
    set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1.scd)
    set(output ${CMAKE_BINARY_DIR}/man/${page}.1)
    # gzip -n leaves out the name and time, so that equal pages give equal
    # bytes.
    add_custom_command(
      OUTPUT ${output} ${output}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "\"$0\" < \"$1\" > \"$2\" && gzip -9n < \"$2\" > \"$2.gz\""
              ${SCDOC} ${source} ${output}
      DEPENDS ${source}
      COMMENT "Building the man page ${page}(1)"
      VERBATIM)
    list(APPEND PAYROTA_MAN_PAGES ${output}.gz)
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${PAYROTA_MAN_PAGES})
else()
  message(STATUS "scdoc not found: the man pages are not built")
endif()

include(GNUInstallDirs)
install(TARGETS payrota kz payrota-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(PAYROTA_MAN_PAGES)
  install(FILES ${PAYROTA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The copyright file in Debian's machine-readable form, made from LICENSE:
# its copyright line, then the licence text indented, a blank line written
# as " .".
set(PAYROTA_CONTACT "Payrota developers <developers@payrota.org>")
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(.*)$")
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line")
endif()
set(license_holder ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(PAYROTA_COPYRIGHT ${CMAKE_BINARY_DIR}/copyright)
file(CONFIGURE OUTPUT ${PAYROTA_COPYRIGHT} @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: payrota
Upstream-Contact: ${PAYROTA_CONTACT}

Files: *
Copyright: ${license_holder}
License: Expat
 ${license_text}
")

# The changelog, gzipped; its newest entry must name this version.
set(changelog ${CMAKE_SOURCE_DIR}/cmake/changelog)
file(STRINGS ${changelog} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^payrota \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()
set(PAYROTA_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${PAYROTA_CHANGELOG}
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${changelog} ${PAYROTA_CHANGELOG}
  DEPENDS ${changelog}
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${PAYROTA_CHANGELOG})

# bash finds a command's completion by the command's name.
install(FILES ${CMAKE_SOURCE_DIR}/completion/payrota-tool.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME payrota-tool)
install(FILES ${PAYROTA_MANUAL} ${CMAKE_SOURCE_DIR}/README.md ${PAYROTA_COPYRIGHT}
              ${PAYROTA_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME payrota)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Personnel, payroll and scheduling for a small store, in a text terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Payrota keeps the employee list and the departments of a store, books the
week's hours, plans shifts against each department's hours and wage cost,
and prints the weekly payroll and the reports. The main program, payrota,
runs one person's session in an 80x25 text terminal behind two passwords,
which kz, the password utility, sets.

payrota-tool reads a store without changing it: it exports the records as
CSV or JSON, writes the week's shifts as an iCalendar file, prints the
week's rota as a PDF (or SVG or PNG pages) to pin on the wall, archives
old records, checks a store for damage, and keeps every week in a ledger
(SQLite for one store, PostgreSQL for a chain) with reports and charts
over the weeks.")
set(CPACK_PACKAGE_CONTACT ${PAYROTA_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The rota and the charts are drawn in the DejaVu fonts, which fontconfig
# finds at run time; the libraries come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
