# What a desktop needs besides the program: the desktop entry, the icon in the hicolor theme,
# the AppStream metainfo, and the Debian package that carries them (make package).
include(GNUInstallDirs)

set(PARLORIX_APP_ID "org.parlorix.Parlorix")
# The date of the release named by the project's version (AppStream shows it in software centres).
set(PARLORIX_RELEASE_DATE "2026-12-16")
# Pictures the screen tests render, shown on the software centre's page.
set(PARLORIX_SCREENSHOTS app-poker-table app-room-poker app-poker-history app-solitaire-klondike app-2048-play)
set(PARLORIX_SCREENSHOT_CAPTION_app-poker-table "A hand of Texas Hold'em against computer players")
set(PARLORIX_SCREENSHOT_CAPTION_app-room-poker "The poker room: tournaments, cash tables and tables with friends")
set(PARLORIX_SCREENSHOT_CAPTION_app-poker-history "The hand history, ready to replay a hand step by step")
set(PARLORIX_SCREENSHOT_CAPTION_app-solitaire-klondike "Klondike solitaire with winnable deals")
set(PARLORIX_SCREENSHOT_CAPTION_app-2048-play "2048 played with cards")
set(PARLORIX_SCREENSHOT_BASE "https://parlorix.org/screenshots")

set(pkg "${PROJECT_SOURCE_DIR}/packaging/linux")
set(gen "${CMAKE_BINARY_DIR}/packaging")

# The language tables' codes as desktop entries and AppStream spell them.
set(desktop_lang_de de)
set(desktop_lang_fr fr)
set(desktop_lang_es es)
set(desktop_lang_ja ja)
set(desktop_lang_ko ko)
set(desktop_lang_zh-Hans zh_CN)
set(desktop_lang_zh-Hant zh_TW)

function(parlorix_xml_escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The entry's name, generic name and comment in every language that has a table: a table's
# translation of the English text, where it has one.
set(DESKTOP_NAMES "")
set(DESKTOP_GENERIC_NAMES "")
set(DESKTOP_COMMENTS "")
set(METAINFO_SUMMARIES "")
set(generic_en "Card Games")
set(comment_en "Texas Hold'em poker, 21, solitaire and 2048 with cards")
file(GLOB tables "${PROJECT_SOURCE_DIR}/i18n/*.json")
list(SORT tables)
foreach(table IN LISTS tables)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
    get_filename_component(lang "${table}" NAME_WE)
    if(lang STREQUAL "en" OR NOT DEFINED desktop_lang_${lang})
        continue()
    endif()
    set(code "${desktop_lang_${lang}}")
    file(READ "${table}" json)
    string(JSON generic ERROR_VARIABLE missing GET "${json}" "${generic_en}")
    if(NOT missing AND NOT generic STREQUAL "")
        string(APPEND DESKTOP_GENERIC_NAMES "GenericName[${code}]=${generic}\n")
    endif()
    string(JSON comment ERROR_VARIABLE missing GET "${json}" "${comment_en}")
    if(NOT missing AND NOT comment STREQUAL "")
        string(APPEND DESKTOP_COMMENTS "Comment[${code}]=${comment}\n")
        parlorix_xml_escape(summary "${comment}")
        string(APPEND METAINFO_SUMMARIES "  <summary xml:lang=\"${code}\">${summary}</summary>\n")
    endif()
endforeach()

set(METAINFO_SCREENSHOTS "")
set(first TRUE)
foreach(shot IN LISTS PARLORIX_SCREENSHOTS)
    if(first)
        string(APPEND METAINFO_SCREENSHOTS "    <screenshot type=\"default\">\n")
        set(first FALSE)
    else()
        string(APPEND METAINFO_SCREENSHOTS "    <screenshot>\n")
    endif()
    parlorix_xml_escape(caption "${PARLORIX_SCREENSHOT_CAPTION_${shot}}")
    string(APPEND METAINFO_SCREENSHOTS "      <caption>${caption}</caption>\n")
    string(APPEND METAINFO_SCREENSHOTS "      <image>${PARLORIX_SCREENSHOT_BASE}/${shot}.png</image>\n    </screenshot>\n")
endforeach()

configure_file("${pkg}/${PARLORIX_APP_ID}.desktop.in" "${gen}/${PARLORIX_APP_ID}.desktop" @ONLY)
configure_file("${pkg}/${PARLORIX_APP_ID}.metainfo.xml.in" "${gen}/${PARLORIX_APP_ID}.metainfo.xml" @ONLY)

# The icon's PNG sizes, rendered from the SVG by a small Qt tool at build time.
set(PARLORIX_ICON_SIZES 16 24 32 48 64 128 256 512)
qt_add_executable(parlorix_render_icon "${pkg}/render_icon.cpp")
target_link_libraries(parlorix_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(icon_pngs "")
foreach(size IN LISTS PARLORIX_ICON_SIZES)
    set(png "${gen}/icons/${size}x${size}/${PARLORIX_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${gen}/icons/${size}x${size}"
        COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:parlorix_render_icon> "${pkg}/${PARLORIX_APP_ID}.svg" ${size} "${png}"
        DEPENDS parlorix_render_icon "${pkg}/${PARLORIX_APP_ID}.svg"
        VERBATIM)
    list(APPEND icon_pngs "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(parlorix_icons ALL DEPENDS ${icon_pngs})

install(FILES "${gen}/${PARLORIX_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${gen}/${PARLORIX_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${pkg}/${PARLORIX_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# What Debian asks of every package: its copyright and its change log, compressed.
add_custom_command(OUTPUT "${gen}/changelog.gz"
    COMMAND gzip -9nc "${pkg}/changelog" > "${gen}/changelog.gz"
    DEPENDS "${pkg}/changelog"
    VERBATIM)
add_custom_target(parlorix_changelog ALL DEPENDS "${gen}/changelog.gz")
# The copyright file carries the full text of the typeface licence Debian keeps no copy of
# (the OFL, from the font's own licence file).
set(ofl_file "${PROJECT_SOURCE_DIR}/assets/ui/fonts/Quicksand-LICENSE.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ofl_file}")
file(READ "${ofl_file}" ofl)
if(NOT ofl MATCHES "\nLicense: OFL-1.1\n(( [^\n]*\n)+)")
    message(FATAL_ERROR "${ofl_file} has no OFL-1.1 text")
endif()
string(REGEX REPLACE "\n$" "" PARLORIX_OFL_TEXT "${CMAKE_MATCH_1}")
configure_file("${pkg}/copyright.in" "${gen}/copyright" @ONLY)
install(FILES "${gen}/copyright" "${gen}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/parlorix")

# The manual page (section 6, games), compressed as Debian keeps them.
configure_file("${pkg}/parlorix.6.in" "${gen}/parlorix.6" @ONLY)
add_custom_command(OUTPUT "${gen}/parlorix.6.gz"
    COMMAND gzip -9nc "${gen}/parlorix.6" > "${gen}/parlorix.6.gz"
    DEPENDS "${gen}/parlorix.6"
    VERBATIM)
add_custom_target(parlorix_manpage ALL DEPENDS "${gen}/parlorix.6.gz")
install(FILES "${gen}/parlorix.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The Debian package: parlorix_<version>_amd64.deb. The shared libraries come from the binary
# (dpkg-shlibdeps; libqt6svg6, which also holds the SVG image plugin, among them); what it
# loads at run time by name does not show there: the QML modules its screens import (and the
# modules those import: QtQml brings WorkerScript, Controls its templates), the Qt platform
# plugins, the certificate bundle online sign-in trusts, and the icon theme its icons install
# into. The discovery daemon and a keyring are recommended: without them nearby tables are not
# found and the online password is not kept; xdg-utils too: "Check for Updates…" reaches a
# software centre without xdg-open.
set(CPACK_PACKAGE_NAME "parlorix")
set(CPACK_PACKAGE_VENDOR "The Parlorix developers")
set(CPACK_PACKAGE_CONTACT "The Parlorix developers <developers@parlorix.org>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${comment_en}")
set(CPACK_PACKAGE_DESCRIPTION "A poker room with computer players, an odds coach, hand history and replay,
and tables shared with friends nearby and online; Stay or Fold, 21,
Klondike, FreeCell, Spider and 2048 with cards; a player profile with
levels, missions and achievements. Play money only.")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://parlorix.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates, qml6-module-qtquick-window, qt6-qpa-plugins, ca-certificates, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "avahi-daemon, gnome-keyring | kwalletmanager, fonts-noto-color-emoji, fonts-noto-cjk, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "parlorix_${PROJECT_VERSION}_amd64")
# CPack stamps the package's files and archive members with SOURCE_DATE_EPOCH: the build's.
configure_file("${pkg}/cpack_project_config.cmake.in" "${gen}/cpack_project_config.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${gen}/cpack_project_config.cmake")
include(CPack)
