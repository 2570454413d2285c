# Installation rules and the Debian package (cpack -G DEB, made by
# scripts/package): the two programs in /usr/bin, the menu entry, the icon,
# the AppStream metadata, the manual pages and the bash completion. Qt, its
# plugins and translations, the Firebird client and engine and the report
# fonts come from Debian packages named in Depends, never bundled.
include(GNUInstallDirs)

set(TCERJ_MANTENEDOR "Equipe do TCE-RJ SIGFIS <sigfis@tcerj.invalid>"
    CACHE STRING "Maintainer of the Debian package (name <address>)")

install(TARGETS tcerj sigfis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES packaging/tcerj.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES resources/tcerj-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tcerj.png)
endforeach()
install(FILES resources/tcerj.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES docs/screenshots/main-window.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tcerj/screenshots)
install(FILES packaging/sigfis.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME sigfis)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/KELM.INI DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# Files made at build time: the metadata with this version, and the manual
# pages and changelog compressed as Debian keeps them.
string(TIMESTAMP TCERJ_DATA_VERSAO "%Y-%m-%d" UTC) # honours SOURCE_DATE_EPOCH
string(TIMESTAMP TCERJ_DATA_CHANGELOG "%a, %d %b %Y %H:%M:%S +0000" UTC)
# The screenshot of the metadata: the copy the package installs, until the
# program has a public web address for it (software centres want http(s)).
set(TCERJ_URL_CAPTURA "file:///usr/share/tcerj/screenshots/main-window.png"
    CACHE STRING "Address of the main window's screenshot in the AppStream metadata")
set(pacote_dir ${CMAKE_BINARY_DIR}/pacote)
configure_file(packaging/tcerj.metainfo.xml ${pacote_dir}/tcerj.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${pacote_dir}/changelog @ONLY)
install(FILES ${pacote_dir}/tcerj.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(comprimidos)
  foreach(pagina sigfis.1 tcerj.1)
    add_custom_command(OUTPUT ${pacote_dir}/${pagina}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/man/${pagina} ${pacote_dir}/${pagina}
      COMMAND ${GZIP_PROGRAM} -9nf ${pacote_dir}/${pagina}
      DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${pagina} VERBATIM)
    list(APPEND comprimidos ${pacote_dir}/${pagina}.gz)
    install(FILES ${pacote_dir}/${pagina}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_command(OUTPUT ${pacote_dir}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${pacote_dir}/changelog
    DEPENDS ${pacote_dir}/changelog VERBATIM)
  list(APPEND comprimidos ${pacote_dir}/changelog.gz)
  add_custom_target(arquivos_pacote ALL DEPENDS ${comprimidos})
  install(FILES ${pacote_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES docs/man/sigfis.1 docs/man/tcerj.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# --- the Debian package ------------------------------------------------------
# A dependency at least at the version this build found installed.
function(tcerj_depende_de out pacote)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${pacote}
                  OUTPUT_VARIABLE versao RESULT_VARIABLE falhou ERROR_QUIET)
  if(falhou OR versao STREQUAL "")
    set(${out} "${pacote}" PARENT_SCOPE)
  else()
    string(REGEX REPLACE "^[0-9]+:" "" versao "${versao}") # no epoch in the floor
    string(REGEX REPLACE "[-+~].*$" "" versao "${versao}") # the upstream version
    set(${out} "${pacote} (>= ${versao})" PARENT_SCOPE)
  endif()
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tcerj)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TCERJ_MANTENEDOR}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tcerj_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TCERJ_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # Qt, Firebird client, FreeXL, libzip, with versions
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "arquivos do SIGFIS e anexos da Deliberação TCE-RJ nº 200/96")
# The summary above is the synopsis; CPack indents these lines and marks the
# empty one as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Programa do setor de contabilidade dos órgãos municipais do Estado do Rio
de Janeiro. Trabalha sobre a base de dados Firebird do sistema de
contabilidade pública do órgão e produz os arquivos mensais do SIGFIS do
Tribunal de Contas do Estado (TCE-RJ), com o log de erros, confere um mês
antes do envio e imprime os anexos da Deliberação nº 200/96.

Traz o programa de janelas tcerj e a ferramenta de linha de comando sigfis.")
# Loaded at run time, so not seen by the library scan: Qt's Firebird driver,
# Qt's own Portuguese texts, the embedded database engine (a database file on
# this computer), the report fonts and xdg-open (model documents, files).
set(tcerj_extras)
foreach(pacote libqt6sql6-ibase qt6-translations-l10n firebird3.0-server-core fonts-dejavu-core
               xdg-utils)
  tcerj_depende_de(dependencia ${pacote})
  list(APPEND tcerj_extras "${dependencia}")
endforeach()
list(JOIN tcerj_extras ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
