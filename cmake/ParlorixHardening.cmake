# The optimized build is the one that ships (make package), and the program parses what peers
# and the online server send: it is built with the hardening Debian's dpkg-buildflags gives
# (hardening=+all): stack protector, fortified C library calls, read-only relocations bound at
# start, a position-independent executable. Fortification needs optimization, so debug builds
# stay as they are (and sanitizer builds, which check the same faults their own way).
set(release "$<CONFIG:Release>")
add_compile_options(
    "$<${release}:-fstack-protector-strong;-Wformat;-Werror=format-security;-fPIE>"
    # Some compilers define it already; ours is the one level everywhere.
    "$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(
    "$<${release}:LINKER:-z,relro;LINKER:-z,now>"
    "$<$<AND:${release},$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-pie>")
unset(release)

# The same sources give the same package: the date the sources carry (their newest change log
# entry, or SOURCE_DATE_EPOCH when the caller sets one) stands for every file time the build
# and CPack write: the modification times rcc keeps with resources and the times in the .deb.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PARLORIX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    set(changelog "${PROJECT_SOURCE_DIR}/packaging/linux/changelog")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
    file(STRINGS "${changelog}" trailer REGEX "^ -- .*  [A-Z][a-z][a-z], " LIMIT_COUNT 1)
    string(REGEX REPLACE "^.*  [A-Z][a-z][a-z], " "" when "${trailer}")
    execute_process(COMMAND date -u -d "${when}" +%s
        OUTPUT_VARIABLE PARLORIX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
    if(failed OR NOT PARLORIX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No date in the change log's first entry: '${trailer}'")
    endif()
    unset(changelog)
    unset(trailer)
    unset(when)
endif()
# Every custom command (rcc, qmlcachegen, the icon renderer) runs with it.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PARLORIX_SOURCE_DATE_EPOCH}")
