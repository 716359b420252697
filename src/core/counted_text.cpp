/*
 * Fits counted phrases, runs of sentences and lists to the current language of the shared
 * Localizer. The rules look at the language code up to its hyphen, and a language without a rule
 * of its own is treated like English.
 */
#include "core/counted_text.hpp"

#include "core/localizer.hpp"

namespace parlorix {

namespace {

// "zh" for "zh-Hans": the rules below follow the language, not its script.
std::string_view languageOf(std::string_view code)
{
    return code.substr(0, code.find('-'));
}

} // namespace

bool takesSingular(std::string_view languageCode, long long count)
{
    const std::string_view language = languageOf(languageCode);
    if (language == "ja" || language == "ko" || language == "zh") {
        return false;
    }
    if (language == "fr") {
        return count == 0 || count == 1;
    }
    return count == 1;
}

std::string trn(long long count, std::string_view one, std::string_view other, const std::vector<FormatArg>& args)
{
    const Localizer& localizer = Localizer::shared();
    // For a count of 0, French picks `one` and English picks `other`. The count only chooses the
    // form, so a caller who wants the number shown must also put it in args.
    return localizer.format(takesSingular(localizer.languageCode(), count) ? one : other, args);
}

namespace {

// The separator goes between items only: a single item comes back unchanged and an empty list
// gives an empty text.
std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

bool writesWithoutSpaces(std::string_view language)
{
    return language == "ja" || language == "zh";
}

} // namespace

std::string sentencesText(const std::vector<std::string>& sentences)
{
    return joined(sentences, writesWithoutSpaces(languageOf(Localizer::shared().languageCode())) ? "" : " ");
}

std::string listText(const std::vector<std::string>& items)
{
    return joined(items, writesWithoutSpaces(languageOf(Localizer::shared().languageCode())) ? "\u3001" : ", ");
}

} // namespace parlorix
