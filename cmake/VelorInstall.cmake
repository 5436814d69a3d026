# Installation and the Debian package.
#
#   <prefix>/bin/velor, <prefix>/bin/velor-cli      the programs
#   <prefix>/share/velor/{Fluids,HeatExch,TechData,Language,Projects,Reports}
#                                                   the shipped data, read only at run time
#   <prefix>/share/applications/velor.desktop       the menu entry (opens *.dca files)
#   <prefix>/share/mime/packages/velor.xml          the project-file type
#   <prefix>/share/icons/hicolor/scalable/apps/velor.svg, .../<n>x<n>/apps/velor.png
#   <prefix>/share/metainfo/org.velor_project.velor.metainfo.xml   what software centres list
#   <prefix>/share/man/man1/velor.1.gz, velor-cli.1.gz
#   <prefix>/share/bash-completion/completions/velor-cli
#   <prefix>/share/doc/velor/copyright, changelog.gz
#
# The programs find the shipped data in ../share/velor beside their folder; what the user
# changes or creates lives in $XDG_DATA_HOME/velor, made from the shipped data at the first start.
include(GNUInstallDirs)
# Folders made by the install get rwxr-xr-x whatever the umask, as a package needs them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

set(VELOR_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/velor)
install(TARGETS velor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET velor)
  install(TARGETS velor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The data folders as the build made them beside the programs; working copies and scratch files
# of a program run from the build folder are left out.
foreach(folder Fluids HeatExch TechData Language Projects Reports)
  install(DIRECTORY ${VELOR_RUNTIME_DIR}/${folder} DESTINATION ${VELOR_DATA_DESTINATION}
          PATTERN "*.tmp" EXCLUDE PATTERN "*.new" EXCLUDE PATTERN "*.part*" EXCLUDE
          PATTERN "Old*.dat" EXCLUDE)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velor-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME velor.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/velor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
include(VelorPackageFiles)

# cpack -G DEB in the build folder gives velor_3.4.0_amd64.deb for Debian 12.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VELOR")
set(CPACK_PACKAGE_CONTACT "VELOR maintainers <maintainers@velor-project.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Heat exchanger selection and rating")
# The extended description as dpkg shows it: lines within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "VELOR selects and rates heat exchangers from one manufacturer's catalogue.
An engineer enters a liquid or condensing duty, ticks sizes in a type tree and
calculates; VELOR lists the sizes that fit, shows the full rating of the chosen
one and prints calculation and technical data sheets. A fluid database, unit
systems, project files and English, Polish and Russian texts complete it.
.
The package includes velor-cli, the command-line tool on the same engine.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velor-project.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian 12 (bookworm) packages of the Qt 6.4 run-time the programs link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6svg6 (>= 6.4), qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
