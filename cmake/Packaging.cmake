# The documentation that goes with an installed copy (manual pages, shell completion, the
# copyright, the read-me, the news and the change log) and `cpack -G DEB`, the Debian package
# (`make package`).

# monopx --version tells the project's version, as monopx-cli and the package do.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/command_line.cpp
             DIRECTORY ${PROJECT_SOURCE_DIR}/src/app
             APPEND PROPERTY COMPILE_DEFINITIONS MONOPX_VERSION="${PROJECT_VERSION}")

# Manual pages and the change log are installed compressed, as Debian keeps them; -n leaves
# the name and time out, so the same source gives the same bytes.
find_program(MONOPX_GZIP gzip REQUIRED)
set(monopx_doc_dir ${CMAKE_BINARY_DIR}/doc)
set(monopx_compressed)
function(monopx_compress source output)
  add_custom_command(OUTPUT ${monopx_doc_dir}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${monopx_doc_dir}
    COMMAND ${MONOPX_GZIP} -9n -c ${source} > ${monopx_doc_dir}/${output}
    DEPENDS ${source} VERBATIM)
  set(monopx_compressed ${monopx_compressed} ${monopx_doc_dir}/${output} PARENT_SCOPE)
endfunction()
monopx_compress(${PROJECT_SOURCE_DIR}/docs/man/monopx.1 monopx.1.gz)
monopx_compress(${PROJECT_SOURCE_DIR}/docs/man/monopx-cli.1 monopx-cli.1.gz)
monopx_compress(${PROJECT_SOURCE_DIR}/resources/debian/changelog changelog.gz)
monopx_compress(${PROJECT_SOURCE_DIR}/resources/debian/NEWS NEWS.gz)
monopx_compress(${PROJECT_SOURCE_DIR}/README.md README.md.gz)
add_custom_target(monopx_documentation ALL DEPENDS ${monopx_compressed})

install(FILES ${monopx_doc_dir}/monopx.1.gz ${monopx_doc_dir}/monopx-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/monopx-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME monopx-cli)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${monopx_doc_dir}/changelog.gz
              ${monopx_doc_dir}/NEWS.gz ${monopx_doc_dir}/README.md.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Lintian overrides go into the package only when there are some: each stands below a comment
# that says why the tag does not apply (the package test checks that).
set(monopx_lintian_overrides ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides)
if(EXISTS ${monopx_lintian_overrides})
  install(FILES ${monopx_lintian_overrides}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME monopx)
endif()

# Who answers for the package and where the project lives; replace them for a build of your
# own.
set(MONOPX_MAINTAINER "MONOPX maintainers <maintainers@users.noreply.c-seed-ef749edd.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(MONOPX_HOMEPAGE "https://monopx.example.org/" CACHE STRING "Home page of the project")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME monopx)
set(CPACK_PACKAGE_VENDOR "The MONOPX developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MONOPX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture editor for the HP 48 calculator's graphic screen")
# The extended description, in lines of at most 80 characters as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "MONOPX edits one black-and-white picture of 131 x 64 pixels, the size of the"
  "HP 48 calculator's screen, drawn three times enlarged on a picture of the"
  "calculator itself. It has pen, line, rectangle, ellipse and circle tools, text"
  "in TrueType fonts and in the calculator's own fonts, marking and moving, undo,"
  "mirroring and rotating, a gallery of picture pieces and printing to scale."
  "Pictures are saved as HP 48 graphics (HPG) that the calculator runs to show"
  "them; HPG and GROB files open again and images are imported in black and white."
  ""
  "The command monopx-cli converts, shows and transfers pictures without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MONOPX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MONOPX_HOMEPAGE})
# The libraries the programs link come from dpkg-shlibdeps (the serial line is the system's
# terminal interface, no library). Qt's own translations of its dialogs (the file and print dialogs in German)
# are only recommended: without them those dialogs speak English and all else works.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
