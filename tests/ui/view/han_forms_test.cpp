// Chinese, Japanese and Korean glyphs: drawn from the faces of fonts-noto-cjk, in the forms of
// the language the player chose, never as empty boxes.
#include "support/screen_test.hpp"

#include "core/localizer.hpp"
#include "ui/view/ui_kit.hpp"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// The face each glyph of a one-character text is drawn with, and whether it has the glyph.
struct Drawn {
    QString family;
    bool hasGlyph = false;
};

Drawn drawn(const QString& family, const QString& character)
{
    QFont font(family);
    font.setPixelSize(16);
    QTextLayout layout(character, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    if (runs.size() != 1) return {};
    const QRawFont raw = runs.front().rawFont();
    return {raw.familyName(), raw.supportsCharacter(character.front())};
}

} // namespace

TEST(HanForms, EachLanguageDrawsHanAndHangulInItsOwnForms)
{
    screenApp();
    UiKit kit;
    struct Row {
        const char* code;
        const char* face; // nullptr: the system's choice, which must still have the glyph
    };
    const Row rows[] = {
        {"ja", "Noto Sans CJK JP"},      {"ko", "Noto Sans CJK KR"}, {"zh-Hans", "Noto Sans CJK SC"},
        {"zh-Hant", "Noto Sans CJK TC"}, {"en", nullptr},            {"de", nullptr},
        {"fr", nullptr},                 {"ja", "Noto Sans CJK JP"},
    };
    // 骨 and 直 differ between the four forms; 한 is Hangul; A stays in the rounded face.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        Localizer::shared().setLanguage(row.code, {});
        for (const QString& family : {kit.rounded(), QGuiApplication::font().family()}) {
            for (const char* text : {"骨", "直", "한", "か"}) {
                const Drawn d = drawn(family, QString::fromUtf8(text));
                EXPECT_TRUE(d.hasGlyph) << text << " in " << family.toStdString();
                if (row.face) {
                    EXPECT_EQ(d.family.toLower().toStdString(), QString::fromLatin1(row.face).toLower().toStdString()) << text;
                }
            }
        }
        EXPECT_EQ(drawn(kit.rounded(), QStringLiteral("A")).family, kit.rounded());
    }
    Localizer::shared().setLanguage("en", {});

    // The language menu draws each name in its own script's face.
    EXPECT_EQ(kit.familyForLanguage(QStringLiteral("ko")), QStringLiteral("Noto Sans CJK KR"));
    EXPECT_EQ(kit.familyForLanguage(QStringLiteral("zh-Hant")), QStringLiteral("Noto Sans CJK TC"));
    EXPECT_EQ(kit.familyForLanguage(QStringLiteral("fr")), kit.rounded());
    EXPECT_EQ(kit.familyForLanguage(QStringLiteral("system")), kit.rounded());
    for (const char* code : {"zh-Hans", "zh-Hant", "ja", "ko"}) {
        for (const char* text : {"语", "語", "어"}) {
            EXPECT_TRUE(drawn(kit.familyForLanguage(QString::fromLatin1(code)), QString::fromUtf8(text)).hasGlyph)
                << code << " " << text;
        }
    }
}
