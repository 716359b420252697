#include "core/name_form.hpp"

#include "core/text_cut.hpp"
#include "core/utf8.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>

#include <limits>
#include <memory>

namespace parlorix {

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kBlackFlag = 0x1F3F4;

bool has(char32_t c, UProperty property)
{
    return u_hasBinaryProperty(static_cast<UChar32>(c), property);
}

bool isTag(char32_t c)
{
    return c >= 0xE0020 && c <= 0xE007F;
}

bool isVariationSelector(char32_t c)
{
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Shows as empty space: blanks, line breaks and the other control characters (which could
// fake lines of a list or a log), and the blank braille pattern, which is no blank to Unicode.
bool showsBlank(char32_t c)
{
    return u_isUWhiteSpace(static_cast<UChar32>(c)) || u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR ||
           c == 0x2800;
}

bool isEmojiPart(char32_t c)
{
    return has(c, UCHAR_EXTENDED_PICTOGRAPHIC) || has(c, UCHAR_EMOJI_MODIFIER) || c == 0xFE0F;
}

// Letters of the scripts whose shapes a joiner or non-joiner changes (Arabic, the Indic
// scripts ...); in Latin, Greek, Cyrillic or the CJK scripts the two only hide in a name.
bool joinsInScript(char32_t c)
{
    const bool letterOrMark = (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
    if (!letterOrMark) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(static_cast<UChar32>(c), &status)) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
    case USCRIPT_UNKNOWN:
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL: return false;
    default: return U_SUCCESS(status);
    }
}

// Whether `c`, which shows nothing by itself, shapes the characters around it here: kept
// after `before` (the last character kept) and before `after` (the next one given, or 0).
bool shapes(char32_t c, char32_t before, char32_t after)
{
    if (c == kZeroWidthJoiner && isEmojiPart(before) && has(after, UCHAR_EXTENDED_PICTOGRAPHIC)) {
        return true;
    }
    if (c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) {
        return joinsInScript(before) && joinsInScript(after);
    }
    if (isTag(c)) {
        return before == kBlackFlag || isTag(before);
    }
    if (isVariationSelector(c)) {
        if (isVariationSelector(before)) {
            return false;
        }
        return ((c == 0xFE0E || c == 0xFE0F) && has(before, UCHAR_EMOJI)) || has(before, UCHAR_IDEOGRAPHIC);
    }
    return false;
}

bool showsNothing(char32_t c)
{
    return has(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_charType(static_cast<UChar32>(c)) == U_FORMAT_CHAR;
}

std::u32string cleaned(std::string_view text)
{
    const std::u32string points = utf8::decode(text);
    std::u32string out;
    bool blank = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (showsBlank(c)) {
            blank = true;
            continue;
        }
        const char32_t before = out.empty() ? 0 : out.back();
        if (showsNothing(c) && !shapes(c, before, i + 1 < points.size() ? points[i + 1] : 0)) {
            continue;
        }
        if (blank && !out.empty()) {
            out.push_back(U' ');
        }
        blank = false;
        out.push_back(c);
    }
    return out;
}

struct SpoofCheckerClose {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// One checker for the process: ICU allows concurrent skeleton lookups on a checker once it
// is set up.
const USpoofChecker* spoofChecker()
{
    static const std::unique_ptr<USpoofChecker, SpoofCheckerClose> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* made = uspoof_open(&status);
        return std::unique_ptr<USpoofChecker, SpoofCheckerClose>(U_SUCCESS(status) ? made : nullptr);
    }();
    return checker.get();
}

} // namespace

std::string cleanName(std::string_view text, std::size_t characters)
{
    const std::size_t most = std::numeric_limits<std::size_t>::max() / kNameBytesPerCharacter;
    return cleanName(text, characters, characters > most ? std::numeric_limits<std::size_t>::max()
                                                         : characters * kNameBytesPerCharacter);
}

std::string cleanName(std::string_view text, std::size_t characters, std::size_t bytes)
{
    std::string cut = cutToCharacters(utf8::encode(cleaned(text)), characters, bytes);
    // The cut may end on a blank between two words.
    while (!cut.empty() && cut.back() == ' ') {
        cut.pop_back();
    }
    return cut;
}

std::string nameForm(std::string_view name)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    const USpoofChecker* checker = spoofChecker();
    std::string clean = utf8::encode(cleaned(name));
    if (U_FAILURE(status) || !checker) {
        return clean;
    }
    // Case is folded first, so that two names that differ only in letter case always meet: the
    // skeleton keeps capitals and reads a capital "I" as "l", which the small "i" it folds to
    // is not. Then the folded text is reduced to its skeleton as it stands and as capitals, each
    // folded again, so that letters alike only as small letters ("rn" and "m") and letters alike
    // only as capitals ("I" and "l") meet too; twice, since a skeleton holds capitals ("0"
    // stands for "O") and folding makes letters that have look-alikes of their own. A name form
    // must meet both its capitals and its look-alikes, so "i" and "l" share one form.
    icu::UnicodeString text = fold->normalize(icu::UnicodeString::fromUTF8(clean), status);
    const auto reduce = [&](const icu::UnicodeString& from) {
        icu::UnicodeString skeleton;
        uspoof_getSkeletonUnicodeString(checker, 0, from, skeleton, &status);
        return fold->normalize(skeleton, status);
    };
    for (int round = 0; round < 2 && U_SUCCESS(status); ++round) {
        text = reduce(text);
        icu::UnicodeString capitals = text;
        text = reduce(capitals.toUpper(icu::Locale::getRoot()));
    }
    if (U_FAILURE(status)) {
        return clean;
    }
    std::string form;
    text.toUTF8String(form);
    return form;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a == b || nameForm(a) == nameForm(b);
}

} // namespace parlorix
