#pragma once

#include "core/signal.hpp"
#include "core/text_format.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parlorix {

// Texts shown to the player are written in English, and the English text is its own key in
// each language's table. The process-wide Localizer holds the table of the chosen language;
// a text missing from it shows in English. Main thread only.
class Localizer {
public:
    using Table = std::unordered_map<std::string, std::string>;

    static Localizer& shared();

    // Installs the table of a language ("en" with an empty table is plain English).
    void setLanguage(std::string code, Table table);
    const std::string& languageCode() const { return code_; }

    std::string text(std::string_view english) const;
    // Looks the format up, then fills its placeholders (see formatText); whole numbers are
    // written as the language writes them (localNumber).
    std::string format(std::string_view englishFormat, const std::vector<FormatArg>& args) const;

    // A table file: one JSON object from English text to translated text. Members whose value
    // is not a text are skipped; a file that is not such an object gives nothing.
    static std::optional<Table> parseTable(std::string_view jsonText);

    // Emitted after the language changes.
    Signal<> changed;

private:
    std::string code_ = "en";
    Table table_;
};

inline std::string tr(std::string_view english)
{
    return Localizer::shared().text(english);
}
inline std::string trf(std::string_view englishFormat, const std::vector<FormatArg>& args)
{
    return Localizer::shared().format(englishFormat, args);
}

} // namespace parlorix
