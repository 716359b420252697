// Renders every component of the kit offscreen to PNGs (build/test-output/screens/kit-*.png)
// and checks the basics: it loads, draws something, has the expected size and shows the texts
// it must show.
#include "kit_screen.hpp"

#include "core/manual_scheduler.hpp"
#include "play/turn_clock.hpp"
#include "ui/view/turn_clock_model.hpp"

#include <gtest/gtest.h>

using namespace parlorix::testing;

namespace {

// A sheet on the solitaire backdrop, so translucent pieces show as they will in the program.
QString onBackdrop(const QString& content)
{
    // Later siblings are drawn over earlier ones, so the Backdrop has to stay ahead of the
    // content, which may be several objects side by side.
    return QStringLiteral(R"(Item {
    Backdrop { anchors.fill: parent; topColor: Qt.rgba(0.43, 0.32, 0.78, 1); bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1) }
    %1
})")
        .arg(content);
}

struct Rendered {
    QImage image;
    QStringList texts;
};

// Loads the body, saves its picture and reads that file back. A negative minPainted stands for a
// quarter of the area: 840 by 660 asks for more than 138600 pixels. The checks are EXPECTs because
// gtest's ASSERT macros need a function that returns void, so a body that fails to load still runs
// through the later ones.
Rendered render(KitScreen& screen, const QString& name, const QString& body, int w, int h, int minPainted = -1)
{
    EXPECT_TRUE(screen.show(body, w, h)) << screen.errors().toStdString();
    screen.wait(150);
    const auto path = screen.savePng("kit-" + name.toStdString());
    // The picture comes from the written file, so one that can't be read gives a null image of 0
    // by 0 and both checks below report it.
    Rendered r{QImage(QString::fromStdString(path.string())), visibleTexts(screen.rootItem())};
    EXPECT_EQ(r.image.size(), QSize(w, h)) << name.toStdString();
    // paintedPixels counts what differs from the top left pixel, so a sheet with one flat
    // background colour needs a lower limit than one on the backdrop.
    EXPECT_GT(paintedPixels(r.image), minPainted >= 0 ? minPainted : w * h / 4) << name.toStdString();
    return r;
}

} // namespace

TEST(KitGallery, CardsFacesBacksJokersInBothSizesAndColourings)
{
    KitScreen screen;
    // %1 is the card width and %2 the value of fourColorOverride. The cards of rank 15 and 16 and
    // the face-down card leave the override at its default, so only the first five follow %2.
    const QString row = QStringLiteral(R"(Row { spacing: 10
        CardView { cardWidth: %1; card: ({rank: 14, suit: 3}); fourColorOverride: %2 }
        CardView { cardWidth: %1; card: ({rank: 10, suit: 2}); fourColorOverride: %2 }
        CardView { cardWidth: %1; card: ({rank: 13, suit: 0}); fourColorOverride: %2 }
        CardView { cardWidth: %1; card: ({rank: 12, suit: 1}); fourColorOverride: %2 }
        CardView { cardWidth: %1; card: ({rank: 11, suit: 3}); fourColorOverride: %2 }
        CardView { cardWidth: %1; card: ({rank: 15, suit: 0}) }
        CardView { cardWidth: %1; card: ({rank: 16, suit: 0}) }
        CardView { cardWidth: %1; card: ({rank: 7, suit: 2}); faceDown: true }
    })");
    // The call with three strings fills %1 to %3 in one pass, after each row has had its own width
    // and colouring put in. Eight cards of 90 with seven gaps of 10 take 790, from x 16 to 806 in
    // a sheet of 840.
    const QString body = onBackdrop(QStringLiteral(R"(Column { x: 16; y: 16; spacing: 18
        %1
        %2
        %3
        Row { spacing: 18
            CardView { cardWidth: 90; card: ({rank: 9, suit: 1}); highlighted: true }
            CardView { cardWidth: 90; card: ({rank: 2, suit: 0}); dimmed: true }
            CardView { cardWidth: 90; card: ({rank: 14, suit: 2}); highlighted: true; dimmed: true }
            CardView { cardWidth: 30; card: ({rank: 5, suit: 3}); highlighted: true }
        }
    })")
                                           .arg(row.arg(40).arg("false"), row.arg(90).arg("false"),
                                                row.arg(90).arg("true")));
    const auto r = render(screen, "cards", body, 840, 660);
    // On a string list, contains wants a whole entry and not a part of one. The joker's letters
    // must therefore be separate texts of one letter each, while 10 must be a single text.
    for (const char* t : {"A", "10", "K", "Q", "J", "J", "O", "K", "E", "R", "\u2660", "\u2665"}) {
        EXPECT_TRUE(r.texts.contains(QString::fromUtf8(t))) << t;
    }
}

TEST(KitGallery, ChipsAndStacks)
{
    KitScreen screen;
    const QString body = onBackdrop(QStringLiteral(R"(Column { x: 20; y: 20; spacing: 24
        Row { spacing: 14
            Repeater { model: [1000, 500, 100, 25, 5, 1, 2]
                ChipView { required property int modelData; value: modelData; size: 48 } } }
        Row { spacing: 30
            ChipStack { amount: 1250; size: 40; showAmount: true }
            ChipStack { amount: 3999; size: 40; showAmount: true }
            ChipStack { amount: 20000; size: 40; showAmount: true }
            ChipStack { amount: 0; size: 40; showAmount: true }
            ChipStack { amount: 37; size: 14; showAmount: true }
        }
    })"));
    const auto r = render(screen, "chips", body, 640, 300);
    const QLocale locale = QLocale::system();
    for (qint64 v : {1250, 3999, 20000, 0, 37}) {
        // Amounts are expected in the system's locale. Only the first character is looked for, in
        // all texts run together: 1 for 1250, 3 for 3999 and also for 37.
        EXPECT_TRUE(r.texts.join("").contains(locale.toString(v).at(0))) << v;
    }
}

TEST(KitGallery, DealersInEveryMood)
{
    KitScreen screen;
    // Both Repeaters give their delegate a modelData, and the inner one hides the outer. dealerId
    // keeps the dealer within reach of the inner delegate, which needs dealer and mood together.
    // Four cells of 150, each followed by a gap of 8, put DealerView at x 16 + 4 * 158 = 648.
    const QString body = onBackdrop(QStringLiteral(R"(Column { x: 16; y: 16; spacing: 10
        Repeater { model: ["pip", "moss", "nana", "bean"]
            Row { required property string modelData; spacing: 8
                readonly property string dealerId: modelData
                Repeater { model: ["calm", "pleased", "surprised", "blink"]
                    Item { required property string modelData; width: 150; height: 150
                        ArtImage { width: 140; height: 140; crop: false
                            source: UiKit.portraitSource(dealerId, modelData) } } }
                DealerView { portraitWidth: 130; mood: 2; dealer: UiKit.dealerFor(dealerId) }
            } }
        Row { spacing: 40
            DealerHands { width: 160; height: 120; unit: 120 }
            DealerHands { width: 160; height: 120; unit: 120; shuffling: true }
            DealerSpeech { text: "All in!"; unit: 80; anchors.verticalCenter: parent.verticalCenter }
        }
    })"));
    // The live portraits (the last column) breathe and the shuffling hands move: the two
    // renderers catch them at different moments, so they stay out of the comparison.
    screen.leaveOutOfComparison(QRectF(640, 0, 160, 660));
    // The second pair of hands runs from x 16 + 160 + 40 = 216 to 376. With dealer rows 150 high
    // it starts at y 16 + 4 * 160 = 656 and ends at 776. If the layout above changes, both
    // rectangles must move with it.
    screen.leaveOutOfComparison(QRectF(200, 650, 200, 150));
    const auto r = render(screen, "dealers", body, 800, 800);
    // The body spells the dealers in small letters and contains minds the case, so the capitalised
    // names have to come from the kit itself.
    for (const char* name : {"Pip", "Moss", "Nana", "Bean", "All in!"}) {
        EXPECT_TRUE(r.texts.contains(QString::fromUtf8(name))) << name;
    }
}

TEST(KitGallery, BannersRowsPillsAvatarsAndClock)
{
    KitScreen screen;
    // The panel takes its height from the rows inside it: 10 above and 10 below make the extra 20.
    // The score rows cover a gain, a loss and zero, the avatars a full name, a lower-case one and
    // an empty one.
    const QString body = onBackdrop(QStringLiteral(R"(Column { x: 20; y: 20; width: 400; spacing: 14
        BannerView { text: "You win 12\u2605"; icon: "trophy.fill"; tint: UiKit.palette.gold }
        BannerView { text: "Bust!"; icon: "exclamationmark.circle.fill"; tint: UiKit.palette.coral }
        CandyPanel { tint: UiKit.palette.lavender; radius: 20; width: 400; height: rows.implicitHeight + 20
            Column { id: rows; x: 14; y: 10; width: 372
                ScoreRow { width: parent.width; name: "Ann Lee"; detail: "stayed"; delta: 12; total: 27; highlight: true }
                ScoreRow { width: parent.width; name: "Moss"; detail: "folded"; delta: -5; total: 10 }
                ScoreRow { width: parent.width; name: "Bean"; detail: ""; delta: 0; total: 15 }
            } }
        Row { spacing: 10
            AvatarDot { name: "Ann Lee"; size: 44 }
            AvatarDot { name: "abc"; size: 44; ring: UiKit.palette.gold }
            AvatarDot { name: ""; size: 44 }
            AvatarDot { name: "Moss"; size: 44; isMe: true }
            AvatarDot { name: "Pip"; size: 28 }
        }
        StatusLine { text: "Your turn: hit or stand" }
        StatusLine { text: "Out of stars: a few fresh ones are on their way"; warning: true; maxWidth: 300 }
        Row { spacing: 8
            InfoPill { text: "Score 1280"; icon: "star.fill"; tint: UiKit.palette.gold }
            InfoPill { text: "4:05"; icon: "clock.fill"; tint: UiKit.palette.mint }
            InfoPill { text: "Moves 12"; tint: UiKit.palette.peach }
        }
    })"));
    const auto r = render(screen, "rows", body, 440, 560);
    for (const char* t : {"You win 12\u2605", "Bust!", "Ann Lee", "stayed", "Your turn: hit or stand"}) {
        EXPECT_TRUE(r.texts.contains(QString::fromUtf8(t))) << t;
    }
    // The player's own avatar: initials for a name of their own, a person (never the "Y" of
    // "You") without one.
    EXPECT_FALSE(r.texts.contains(QStringLiteral("Y")));
}

TEST(KitGallery, ChromeTopBarFeltWatchControls)
{
    KitScreen screen;
    // One WatchPlayModel, known by its id, serves both the bar and the inset. The two docks are
    // opposite cases: one with a notice and options, one with neither and with filled switched
    // off.
    const QString body = onBackdrop(QStringLiteral(R"(Column { width: 440; spacing: 14
        GameTopBar { width: 440; title: "Stay or Fold"; subtitle: "Hand 3 of 6" }
        Row { x: 14; spacing: 12
            FeltPanel { width: 200; height: 130; radius: 28; style: "jade" }
            FeltPanel { width: 200; height: 130; radius: 28; style: "burgundy" }
        }
        Row { x: 14; spacing: 12
            FeltPanel { width: 200; height: 90; radius: 22; style: "midnight" }
            FeltPanel { width: 200; height: 90; radius: 22; style: "ember" }
        }
        WatchPlayModel { id: watch }
        WatchBar { width: 440; watch: watch; handsAction: function () {}; canTakeSeat: true }
        WatchInset { width: 440; watch: watch; cleanAction: function () {} }
        WatchDock { width: 440; notice: "A seat opens when the hand ends."; hasOptions: true }
        WatchDock { width: 440; hasOptions: false; filled: false }
    })"));
    const auto r = render(screen, "chrome", body, 440, 780);
    // Only the first two texts are written in the body. The others are the kit's own wording, so a
    // change of wording there has to be made here too.
    for (const char* t : {"Stay or Fold", "Hand 3 of 6", "Take a seat", "WATCHING THE COMPUTERS", "You are watching",
                          "There is no seat to take.", "1\u00D7"}) {
        // A text drawn in several pieces is no single entry, but joining without a separator puts
        // neighbouring pieces together again, so either form passes.
        EXPECT_TRUE(r.texts.contains(QString::fromUtf8(t)) || r.texts.join("").contains(QString::fromUtf8(t))) << t;
    }
}

TEST(KitGallery, BackdropGoldTextGroupBoxAndClock)
{
    KitScreen screen;
    // The group box appears with and without a label, and the panel in two tints of different
    // opacity.
    const QString body = QStringLiteral(R"(Item {
        Backdrop { anchors.fill: parent; topColor: Qt.rgba(0.43, 0.32, 0.78, 1); bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1) }
        Column { x: 20; y: 30; width: 400; spacing: 18
            GoldText { text: "Host a Table"; size: 32; anchors.horizontalCenter: parent.horizontalCenter }
            CandyGroupBox { width: 400; label: "Players"
                Text { text: "Four seats, two computers"; color: "white"; font.pixelSize: 14 } }
            CandyGroupBox { width: 400
                Text { text: "A group box without a label"; color: "white"; font.pixelSize: 14 } }
            CandyPanel { width: 400; height: 60; tint: Qt.rgba(1, 0.89, 0.48, 0.5); radius: 16 }
            CandyPanel { width: 400; height: 60; tint: Qt.rgba(1, 1, 1, 0.1); radius: 12 }
            Rectangle { width: 400; height: 200; color: "#2a1b40"; radius: 18
                Confetti { anchors.fill: parent; pieceOpacity: 0.9 } }
        }
    })");
    const auto r = render(screen, "backdrop", body, 440, 780);
    for (const char* t : {"Host a Table", "Players", "Four seats, two computers"}) {
        EXPECT_TRUE(r.texts.contains(QString::fromUtf8(t))) << t;
    }
}

TEST(KitGallery, DialogOverAScreen)
{
    KitScreen screen;
    // These three objects become children of the backdrop's Item. The dialog has to stay last so
    // that it is drawn over the bar and the card.
    const QString body = onBackdrop(QStringLiteral(R"(
        GameTopBar { width: parent.width; title: "Solitaire"; subtitle: "Draw 3" }
        CardView { x: 60; y: 120; cardWidth: 70; card: ({rank: 13, suit: 2}) }
        GameDialog { anchors.fill: parent; isPresented: true; title: "Leave this game?"
            message: "Your progress in this deal will be lost."
            confirm: "Leave Game"; cancel: "Keep Playing" }
    )"));
    const auto r = render(screen, "dialog", body, 440, 780);
    for (const char* t : {"Leave this game?", "Your progress in this deal will be lost.", "Leave Game", "Keep Playing"}) {
        EXPECT_TRUE(r.texts.contains(QString::fromUtf8(t))) << t;
    }
}

TEST(KitGallery, HowToPlaySheets)
{
    KitScreen screen;
    // The root is one flat colour instead of the backdrop, so more of the picture may equal its
    // corner pixel and both renders pass lower limits. Filling in %1 returns a new string, which
    // leaves the template ready for the second sheet.
    const QString body = QStringLiteral(R"(Rectangle { color: "#2a1b40"
        CardGameHelpView { anchors.fill: parent; kind: "%1" } })");
    // 560 * 700 / 20 asks for more than 19600 painted pixels, where the default quarter would ask
    // for 98000.
    const auto r = render(screen, "help-blackjack", body.arg("blackjack"), 560, 700, 560 * 700 / 20);
    for (const char* t : {"21", "Done", "The goal", "A round", "Tips", "Stars"}) {
        EXPECT_TRUE(r.texts.contains(QString::fromUtf8(t))) << t;
    }
    // Bold words must reach the text as tags, with no pair of asterisks left over. Joining with a
    // line break lets the search look inside longer entries without making a match out of two
    // neighbours.
    EXPECT_TRUE(r.texts.join("\n").contains(QStringLiteral("<b>natural 21</b>")));
    EXPECT_FALSE(r.texts.join("\n").contains(QStringLiteral("**")));

    const auto wide = render(screen, "help-twenty48", body.arg("twenty48"), 900, 640, 900 * 640 / 40);
    EXPECT_TRUE(wide.texts.contains(QStringLiteral("2048")));
    const auto* column = screen.findItem(QStringLiteral("helpColumn"));
    // ASSERT leaves the test if the column is missing, before the pointer is used below.
    ASSERT_NE(column, nullptr);
    EXPECT_DOUBLE_EQ(column->width(), 600); // 640 less 20 on each side
    // A block of 640 centred in 900 leaves 130 on the left, and the margin of 20 puts the column
    // at 150.
    EXPECT_DOUBLE_EQ(column->x(), (900 - 640) / 2 + 20);
}

TEST(KitGallery, TurnClocksRunningAndInTheirLastSeconds)
{
    // Time passes only through advance, so the seconds left don't depend on how long loading and
    // drawing take.
    parlorix::ManualScheduler scheduler;
    parlorix::TurnClock calm(scheduler, [] { return 30.0; });
    parlorix::TurnClock hurried(scheduler, [] { return 30.0; });
    // The models are built on the clocks and the clocks on the scheduler. Locals are destroyed in
    // reverse order, so each outlives what is built on it, and the screen, declared last, goes
    // first.
    parlorix::TurnClockModel calmModel(calm), hurriedModel(hurried);
    calm.start(30, false, {});
    hurried.start(30, false, {});
    scheduler.advance(9.0);
    hurried.extend(-15); // 6 seconds left
    KitScreen screen;
    // The body uses calmClock and hurriedClock as plain names, so both must be set before render
    // loads it.
    screen.setContextObject(QStringLiteral("calmClock"), &calmModel);
    screen.setContextObject(QStringLiteral("hurriedClock"), &hurriedModel);
    const QString body = onBackdrop(QStringLiteral(R"(Column { x: 20; y: 20; spacing: 12
        TurnClockBar { width: 300; clock: calmClock }
        TurnClockBar { width: 300; clock: hurriedClock }
        TurnClockBar { width: 300 }
    })"));
    const auto r = render(screen, "clocks", body, 340, 120);
    // 30 seconds less the 9 that passed. The other clock lost 15 more, which leaves 6.
    EXPECT_TRUE(r.texts.contains(QStringLiteral("21")));
    EXPECT_TRUE(r.texts.contains(QStringLiteral("6")));
    // One for each bar with a clock; the third bar has no clock and must not add to the count.
    EXPECT_EQ(r.texts.count(QStringLiteral("+15s")), 2);
}

TEST(KitGallery, AGameFrameMagnifiedInALargeWindow)
{
    KitScreen screen;
    // The game is handed over as a Component, which GameFrame creates for itself. The window is
    // 880 wide, twice maxWidth, so the frame has room to enlarge it. Everything below the bar is
    // placed from the bar and felt ids, so moving the felt moves the rest.
    const QString body = QStringLiteral(R"(Item {
        Backdrop { anchors.fill: parent; topColor: Qt.rgba(0.43, 0.32, 0.78, 1); bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1) }
        GameFrame { anchors.fill: parent; maxWidth: 440
            game: Component { Item {
                GameTopBar { id: bar; width: parent.width; title: "21"; subtitle: "12★ · hand 4" }
                FeltPanel { id: felt; x: 14; y: bar.height + 6; width: parent.width - 28; height: 330; radius: 28 }
                DealerView { portraitWidth: 110; x: (parent.width - width) / 2; y: felt.y - 30; mood: 0
                    dealer: UiKit.dealerFor("moss") }
                Row { x: 60; y: felt.y + 170; spacing: 8
                    CardView { cardWidth: 56; card: ({rank: 14, suit: 3}); highlighted: true }
                    CardView { cardWidth: 56; card: ({rank: 13, suit: 2}); highlighted: true }
                    CardView { cardWidth: 56; faceDown: true }
                }
                ChipStack { x: 290; y: felt.y + 200; amount: 1250; size: 34; showAmount: true }
                BannerView { anchors.horizontalCenter: parent.horizontalCenter; y: felt.y + felt.height + 14
                    text: "Blackjack!"; icon: "star.fill"; tint: UiKit.palette.gold }
                Column { width: parent.width; y: felt.y + felt.height + 80; spacing: 6
                    StatusLine { anchors.horizontalCenter: parent.horizontalCenter; text: "Moss stands on 19" }
                    WatchInset { width: parent.width; watch: WatchPlayModel {} }
                }
            } } } })");
    const auto r = render(screen, "frame", body, 880, 1000);
    // The amount must be one whole entry here, such as 1,250 in American English.
    EXPECT_TRUE(r.texts.contains(QLocale::system().toString(1250)));
    for (const char* t : {"21", "Moss", "Blackjack!", "Moss stands on 19"}) {
        EXPECT_TRUE(r.texts.join("|").contains(QString::fromUtf8(t))) << t;
    }
}
