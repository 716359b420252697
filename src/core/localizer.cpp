/*
 * Translates text by using the English wording itself as the lookup key, and falls back to that
 * wording when the table has no translation. setLanguage replaces the code and the table before it
 * emits changed, so listeners already read the new language. format translates the pattern first
 * and only then fills in the arguments.
 */
#include "core/localizer.hpp"

#include "core/json_support.hpp"
#include "core/number_text.hpp"

namespace parlorix {

Localizer& Localizer::shared()
{
    static Localizer instance;
    return instance;
}

void Localizer::setLanguage(std::string code, Table table)
{
    code_ = std::move(code);
    table_ = std::move(table);
    changed.emit();
}

std::string Localizer::text(std::string_view english) const
{
    if (!table_.empty()) {
        const auto it = table_.find(std::string(english));
        // An empty translation counts as missing, so an entry that maps "Fold" to "" still shows
        // "Fold".
        if (it != table_.end() && !it->second.empty()) {
            return it->second;
        }
    }
    return std::string(english);
}

std::string Localizer::format(std::string_view englishFormat, const std::vector<FormatArg>& args) const
{
    // A number reaches the player as the language writes it (digit groups, the minus sign),
    // wherever the text is shown or copied to.
    std::vector<FormatArg> shown;
    shown.reserve(args.size());
    for (const FormatArg& arg : args) {
        if (const auto* number = std::get_if<long long>(&arg)) {
            // Whole numbers become text here, so 1500 reaches formatText as "1.500" under "de".
            shown.emplace_back(localNumber(*number, code_));
        } else {
            shown.push_back(arg);
        }
    }
    return formatText(text(englishFormat), shown);
}

std::optional<Localizer::Table> Localizer::parseTable(std::string_view jsonText)
{
    auto parsed = json::parse(jsonText);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    Table table;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (it.value().is_string()) {
            table.emplace(it.key(), it.value().get<std::string>());
        }
    }
    return table;
}

} // namespace parlorix
