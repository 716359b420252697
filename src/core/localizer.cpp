#include "core/localizer.hpp"

#include "core/json_support.hpp"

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
        if (it != table_.end() && !it->second.empty()) {
            return it->second;
        }
    }
    return std::string(english);
}

std::string Localizer::format(std::string_view englishFormat, const std::vector<FormatArg>& args) const
{
    return formatText(text(englishFormat), args);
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
