# Writes a C++ source holding every language table of i18n/ as text, so the program carries its
# tables wherever it is installed or moved.
# Run as: cmake -DI18N_DIR=<repo>/i18n -DOUTPUT=<file.cpp> -P embed_translations.cmake
file(GLOB tables "${I18N_DIR}/*.json")
list(SORT tables)
set(delimiter "parlorix_table")
set(body "")
foreach(table IN LISTS tables)
    get_filename_component(code "${table}" NAME_WE)
    file(READ "${table}" text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${table} holds the text ')${delimiter}\"', which ends the embedded string")
    endif()
    string(APPEND body "        {\"${code}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()
set(source "// Generated from i18n/*.json by cmake/embed_translations.cmake; do not edit.
#include \"profile/translation_tables.hpp\"

#include <array>
#include <utility>

namespace parlorix {

std::optional<std::string_view> bundledTranslationTable(std::string_view code)
{
    static const std::pair<std::string_view, std::string_view> tables[] = {
${body}        {\"\", \"\"},
    };
    for (const auto& [name, text] : tables) {
        if (!name.empty() && name == code) {
            return text;
        }
    }
    return std::nullopt;
}

} // namespace parlorix
")
# Rewrite only on change, so an unchanged table rebuilds nothing.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
    if(previous STREQUAL source)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
