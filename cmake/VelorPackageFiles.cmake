# What a Debian user expects of the package beside the programs and their data: the manual
# pages, the copyright and changelog, the software-centre entry, bitmap icons and the shell
# completion. Built into <build>/packaging and installed by the rules of VelorInstall.
#
# Everything made here is byte for byte the same on every build of a commit: the manual pages
# carry the release date of packaging/changelog, gzip stores no name or time, the icons are
# rendered by one program from one drawing.
set(VELOR_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging)
set(VELOR_PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${VELOR_PACKAGING_BUILD})
set(VELOR_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velor)
find_program(VELOR_GZIP gzip REQUIRED)

# The release date is the date of the changelog's newest entry (its first trailer line).
file(STRINGS ${VELOR_PACKAGING_SOURCE}/changelog VELOR_CHANGELOG_TRAILER REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" VELOR_RELEASE_DATE "${VELOR_CHANGELOG_TRAILER}")
execute_process(COMMAND date -u -d "${VELOR_RELEASE_DATE}" +%s OUTPUT_VARIABLE VELOR_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE VELOR_RELEASE_DATE_RESULT)
if(NOT VELOR_RELEASE_DATE_RESULT EQUAL 0 OR NOT VELOR_RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "packaging/changelog: no release date in its first entry ('${VELOR_RELEASE_DATE}')")
endif()
file(STRINGS ${VELOR_PACKAGING_SOURCE}/changelog VELOR_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT VELOR_CHANGELOG_HEAD MATCHES "^velor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()

set(VELOR_PACKAGE_OUTPUTS)

# changelog.gz
add_custom_command(
  OUTPUT ${VELOR_PACKAGING_BUILD}/changelog.gz
  COMMAND ${VELOR_GZIP} -9nc ${VELOR_PACKAGING_SOURCE}/changelog > ${VELOR_PACKAGING_BUILD}/changelog.gz
  DEPENDS ${VELOR_PACKAGING_SOURCE}/changelog
  VERBATIM)
list(APPEND VELOR_PACKAGE_OUTPUTS ${VELOR_PACKAGING_BUILD}/changelog.gz)
install(FILES ${VELOR_PACKAGING_SOURCE}/copyright ${VELOR_PACKAGING_BUILD}/changelog.gz
        DESTINATION ${VELOR_DOC_DESTINATION})

# Manual pages: docs/man/<page>.1.scd -> <page>.1.gz.
find_program(VELOR_SCDOC scdoc)
set(VELOR_MAN_PAGES velor-cli)
if(TARGET velor)
  list(APPEND VELOR_MAN_PAGES velor)
endif()
if(VELOR_SCDOC)
  foreach(page ${VELOR_MAN_PAGES})
    set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.1.scd)
    set(output ${VELOR_PACKAGING_BUILD}/${page}.1.gz)
    add_custom_command(
      OUTPUT ${output}
      # Left-aligned and unhyphenated: option and quantity names are never broken.
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELOR_RELEASE_EPOCH} ${VELOR_SCDOC} < ${source}
              | sed -e "/^\\.TH /a .nh\\n.ad l" > ${VELOR_PACKAGING_BUILD}/${page}.1
      COMMAND ${VELOR_GZIP} -9nf ${VELOR_PACKAGING_BUILD}/${page}.1
      DEPENDS ${source} ${VELOR_PACKAGING_SOURCE}/changelog
      COMMENT "Writing the manual page ${page}(1)"
      VERBATIM)
    list(APPEND VELOR_PACKAGE_OUTPUTS ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(WARNING "scdoc not found (scripts/install-deps.sh installs it): the manual pages are not built")
endif()

# Bitmap icons beside the scalable one, for menus and software centres that want them.
find_program(VELOR_RSVG_CONVERT rsvg-convert)
if(VELOR_RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256)
    set(output ${VELOR_PACKAGING_BUILD}/icons/${size}x${size}/velor.png)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELOR_PACKAGING_BUILD}/icons/${size}x${size}
      COMMAND ${VELOR_RSVG_CONVERT} --width ${size} --height ${size} --output ${output}
              ${PROJECT_SOURCE_DIR}/resources/icons/velor.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/velor.svg
      VERBATIM)
    list(APPEND VELOR_PACKAGE_OUTPUTS ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (scripts/install-deps.sh installs it): no bitmap icons are built")
endif()

add_custom_target(velor_package_files ALL DEPENDS ${VELOR_PACKAGE_OUTPUTS})

if(TARGET velor)
  install(FILES ${VELOR_PACKAGING_SOURCE}/org.velor_project.velor.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
# bash-completion loads completions/<command> the first time the command is completed.
install(FILES ${VELOR_PACKAGING_SOURCE}/velor-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME velor-cli)
