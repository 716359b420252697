#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix::testing {

// One text the sources look up, where it was found.
struct ExtractedText {
    std::string text;
    std::size_t line = 0;
};

// Finds the texts a source file looks up, the way a translation tool's extractor does: the
// string literals in the first argument of a lookup call. C++ lookups are tr(), trf() and the
// marker trNoop() (a text looked up later, through a variable or a table); QML and JavaScript
// lookups are UiKit.tr(), UiKit.trf(), qsTr() and the markers QT_TR_NOOP() and qsTrNoOp().
// Literals that follow one another (C++ "a" "b", QML "a" + "b") are one text; every other
// literal of the argument (both sides of a ?: choice) is a text of its own. Comments and
// literals outside lookups are skipped. `qml` picks the QML/JavaScript rules.
std::vector<ExtractedText> extractLookedUpTexts(std::string_view source, bool qml);

// Every looked-up text of every .cpp, .hpp, .qml and .js file under `root`, each with
// "path:line" of its first use.
struct SourceText {
    std::string text;
    std::string where;
};
std::vector<SourceText> extractLookedUpTexts(const std::filesystem::path& root);

} // namespace parlorix::testing
