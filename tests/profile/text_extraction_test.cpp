#include "text_extraction.hpp"

#include "core/atomic_file.hpp"
#include "core/localizer.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

std::vector<std::string> textsOf(std::string_view source, bool qml)
{
    std::vector<std::string> out;
    for (const auto& found : extractLookedUpTexts(source, qml)) out.push_back(found.text);
    return out;
}

} // namespace

TEST(TextExtraction, FindsTheTextsALookupIsGiven)
{
    using Texts = std::vector<std::string>;
    struct Case {
        const char* source;
        bool qml;
        Texts texts;
    };
    const Case cases[] = {
        {R"(x = tr("Fold"); y = trf("Call %lld", {n});)", false, {"Fold", "Call %lld"}},
        {R"(parlorix::tr("A"); UiKit::tr(english); tr(name);)", false, {"A"}},
        // Both sides of a choice, joined pieces, escapes.
        {R"(trf(won ? "You win %lld" : "%@ wins %lld", {n}))", false, {"You win %lld", "%@ wins %lld"}},
        {"tr(\"Hand \"\n   \"%lld\")", false, {"Hand %lld"}},
        {R"(tr("\u2605 \"best\"\n"))", false, {"\u2605 \"best\"\n"}},
        {R"(tr(R"x(a "raw" one)x"))", false, {"a \"raw\" one"}},
        // Texts looked up later through a table carry the marker.
        {R"(constexpr Row rows[] = {{trNoop("Easy"), 1}, {trNoop("Hard"), 2}};)", false, {"Easy", "Hard"}},
        // Only the first argument is the text; other calls, comments and member functions are not lookups.
        {R"(trf("%@ and %@", {std::string("not this"), other.tr("nor this")}); // tr("no")
            /* tr("no") */ attr("no"); str("no"); char c = '"'; tr("yes");)", false, {"%@ and %@", "yes"}},
        // A counted text: the count, then both forms.
        {R"(trn(n, "%lld hand", "%lld hands", {n}); trn(count("no"), "one", b ? "c" : "d", {"no"}))", false,
         {"%lld hand", "%lld hands", "one", "c", "d"}},
        {R"(UiKit.trn(n, "%lld second", "%lld seconds", [n]))", true, {"%lld second", "%lld seconds"}},
        {R"(text: UiKit.tr("Deal"); t: UiKit.trf('%lld left', [n]); q: qsTr("Q"))", true, {"Deal", "%lld left", "Q"}},
        {R"(title: QT_TR_NOOP("Reset?"); x: other.tr("no"); y: UiKit.tr("A " + "B"); z: UiKit.tr(a ? "C" : 'D'))",
         true, {"Reset?", "A B", "C", "D"}},
        {R"(UiKit.tr("\uD83C\uDCCF \u2605"); s = `tr("no")`; UiKit.tr(x + "tail"))", true, {"\U0001F0CF \u2605", "tail"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textsOf(c.source, c.qml), c.texts) << c.source;
    }
    const auto found = extractLookedUpTexts(std::string_view("\n/* one\n two */\nx = tr(\"Here\");"), false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 4u);
}

// A translator works from en.json: every text the program looks up, in every folder, must be
// one of its keys, or no other language can translate it.
TEST(TextExtraction, EnglishTableHoldsEveryLookedUpText)
{
    const auto file = readFile(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n" / "en.json");
    ASSERT_TRUE(file);
    const auto english = Localizer::parseTable(*file);
    ASSERT_TRUE(english);
    const auto texts = extractLookedUpTexts(std::filesystem::path(PARLORIX_SOURCE_DIR) / "src");
    ASSERT_GT(texts.size(), 500u);
    std::ostringstream missing;
    std::size_t count = 0;
    for (const auto& [text, where] : texts) {
        if (english->contains(text)) continue;
        ++count;
        std::string shown = text;
        for (std::size_t at = 0; (at = shown.find('\n', at)) != std::string::npos;) shown.replace(at, 1, "\\n");
        missing << "\n  " << where << "  \"" << shown << '"';
    }
    EXPECT_EQ(count, 0u) << count << " looked-up texts are missing from i18n/en.json:" << missing.str();
}
