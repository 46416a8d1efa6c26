# The version text, the man pages, the install rules and the Debian package.
#
# The version is the project's (project() in the top-level CMakeLists.txt);
# programs include "payrota_version.h" for it. Man pages are built from
# docs/man/*.scd with scdoc when it is installed. `cmake --install` puts
# payrota and kz into bin/, the man pages into share/man/man1/ and the manual
# and README into share/doc/payrota/. The installer stays with the package
# file payrota.the: on PATH its name would shadow install(1).

configure_file(${CMAKE_SOURCE_DIR}/cmake/payrota_version.h.in
               ${CMAKE_BINARY_DIR}/generated/payrota_version.h @ONLY)

find_program(SCDOC scdoc)
set(PAYROTA_MAN_PAGES)
if(SCDOC)
  foreach(page payrota kz)
    set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1.scd)
    set(output ${CMAKE_BINARY_DIR}/man/${page}.1)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${SCDOC} ${source} ${output}
      DEPENDS ${source}
      COMMENT "Building the man page ${page}(1)"
      VERBATIM)
    list(APPEND PAYROTA_MAN_PAGES ${output})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${PAYROTA_MAN_PAGES})
else()
  message(STATUS "scdoc not found: the man pages are not built")
endif()

include(GNUInstallDirs)
install(TARGETS payrota kz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(PAYROTA_MAN_PAGES)
  install(FILES ${PAYROTA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PAYROTA_MANUAL} ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME payrota)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Personnel, payroll and scheduling for a small store, in a text terminal")
set(CPACK_PACKAGE_CONTACT "Payrota developers <payrota@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
