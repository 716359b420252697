// What the kit's components do: watch controls, dialog, clock bar, dock, card, dealer, frame.
#include "kit_screen.hpp"

#include "core/defaults.hpp"
#include "core/localizer.hpp"
#include "core/manual_scheduler.hpp"
#include "profile/settings_store.hpp"
#include "play/turn_clock.hpp"
#include "ui/view/turn_clock_model.hpp"
#include "ui/view/ui_kit.hpp"
#include "ui/view/ui_settings.hpp"
#include "ui/view/watch_play_model.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// Gives an empty string when the chip or its symbol is missing, so a comparison fails with a
// readable message instead of a crash.
QString symbolOf(QQuickItem* chip)
{
    auto* symbol = chip ? chip->findChild<QQuickItem*>(QStringLiteral("chipSymbol")) : nullptr;
    return symbol ? symbol->property("name").toString() : QString();
}

// Qt's isVisible() already takes hidden parents into account, but opacity() is the item's own, so
// a parent faded to 0 goes unnoticed here. A missing item counts as not shown, which means
// EXPECT_FALSE(shown(...)) also passes when nothing has that object name.
bool shown(QQuickItem* item)
{
    return item && item->isVisible() && item->opacity() > 0;
}

} // namespace

TEST(KitBehaviour, WatchBarPauseSpeedAndHands)
{
    KitScreen screen;
    WatchPlayModel watch;
    // Starting paused makes the first click a resume. The button shows what a click will do, not
    // the current state, hence play.fill and "Resume" while paused.
    watch.setPaused(true);
    screen.setContextObject(QStringLiteral("testWatch"), &watch);
    // handsAction records the value of showHands at the moment it is called, which is how the
    // order of flag and action is checked further down.
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Item {
        property var handsSeen: []
        WatchBar { objectName: "bar"; width: 800; watch: testWatch
            handsAction: function () { parent.handsSeen.push(testWatch.showHands) } }
    })"),
                            800, 100))
        << screen.errors().toStdString();
    auto* pause = screen.findItem(QStringLiteral("pauseButton"));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(symbolOf(pause), QStringLiteral("play.fill"));
    EXPECT_EQ(pause->property("accessibleName").toString(), QStringLiteral("Resume"));
    auto* capsule = screen.findItem(QStringLiteral("watchCapsule"));
    ASSERT_NE(capsule, nullptr);
    click(screen.window(), pause);
    // The whole bar fades with the change, and comes back whole.
    EXPECT_LT(capsule->opacity(), 1.0);
    // The fade belongs to the capsule as a whole. If the button faded as well, the two opacities
    // would multiply and it would look dimmer than the rest.
    EXPECT_DOUBLE_EQ(pause->opacity(), 1.0);
    screen.wait(300);
    EXPECT_DOUBLE_EQ(capsule->opacity(), 1.0);
    EXPECT_FALSE(watch.paused());
    EXPECT_EQ(symbolOf(pause), QStringLiteral("pause.fill"));
    EXPECT_EQ(pause->property("accessibleName").toString(), QStringLiteral("Pause"));

    auto* speed = screen.findItem(QStringLiteral("speedButton"));
    QStringList labels;
    // The speeds go round: from 1× to 2×, to 4× and back to 1×, so three clicks end where they
    // began.
    for (int i = 0; i < 3; ++i) {
        click(screen.window(), speed);
        screen.wait(20);
        labels << speed->property("text").toString();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("2\u00D7"), QStringLiteral("4\u00D7"), QStringLiteral("1\u00D7")}));

    auto* hands = screen.findItem(QStringLiteral("handsButton"));
    ASSERT_TRUE(shown(hands));
    EXPECT_TRUE(hands->property("lit").toBool());
    click(screen.window(), hands);
    screen.wait(20);
    EXPECT_FALSE(watch.showHands());
    EXPECT_FALSE(hands->property("lit").toBool());
    // The action ran after the flag had changed.
    EXPECT_EQ(screen.root()->property("handsSeen").toList(), (QVariantList{false}));

    // The bar was given neither a clean nor a seat action, and a button without an action is not
    // offered.
    EXPECT_FALSE(shown(screen.findItem(QStringLiteral("cleanButton"))));
    EXPECT_FALSE(shown(screen.findItem(QStringLiteral("takeSeatButton"))));
    // Offered 800 points, the capsule stops at 560.
    auto* bar = screen.findItem(QStringLiteral("bar"));
    ASSERT_NE(bar, nullptr);
    // This relies on the capsule being the first visual child of the bar; an item placed before it
    // in the QML would be measured instead.
    EXPECT_DOUBLE_EQ(bar->childItems().first()->width(), 560);
}

// The inset appears only with a controller that is not in recording mode. In both other cases its
// implicit height must fall to 0 as well, or a layout that goes by that height would keep an empty
// strip for it.
TEST(KitBehaviour, WatchInsetHidesInRecordingModeAndWithoutAController)
{
    KitScreen screen;
    WatchPlayModel watch;
    screen.setContextObject(QStringLiteral("testWatch"), &watch);
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Column {
        property int cleaned: 0
        property int seats: 0
        WatchInset { objectName: "inset"; width: 440; watch: testWatch
            cleanAction: function () { parent.cleaned++ }; takeSeat: function () { parent.seats++ } }
        WatchInset { objectName: "empty"; width: 440 }
    })"),
                            440, 300))
        << screen.errors().toStdString();
    auto* inset = screen.findItem(QStringLiteral("inset"));
    EXPECT_TRUE(shown(inset));
    EXPECT_GT(inset->implicitHeight(), 0);
    EXPECT_TRUE(shown(screen.findItem(QStringLiteral("takeSeatButton"))));
    // The counterpart of the bar above: here the clean and seat actions are given and the hands
    // action is not, so the set of buttons is reversed.
    EXPECT_FALSE(shown(screen.findItem(QStringLiteral("handsButton"))));
    click(screen.window(), screen.findItem(QStringLiteral("takeSeatButton")));
    click(screen.window(), screen.findItem(QStringLiteral("cleanButton")));
    EXPECT_EQ(screen.root()->property("seats").toInt(), 1);
    EXPECT_EQ(screen.root()->property("cleaned").toInt(), 1);

    // The flag is set on the model, not by a click: cleanAction in this scene only counts its
    // calls.
    watch.setClean(true);
    screen.wait(20);
    EXPECT_FALSE(inset->isVisible());
    EXPECT_EQ(inset->implicitHeight(), 0);
    auto* empty = screen.findItem(QStringLiteral("empty"));
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(empty->implicitHeight(), 0);
}

// The dialog is opened three times, once for each way out: confirm, cancel and a click on the
// dimmed surroundings. The log in the root item records confirmations only, so it shows that the
// other two ways do not confirm.
TEST(KitBehaviour, GameDialogConfirmCancelDimAndKeys)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Item {
        property var log: []
        GameDialog { id: dialog; objectName: "dialog"; anchors.fill: parent; title: "Leave this game?"
            confirm: "Leave Game"; cancel: "Keep Playing"
            onConfirmed: parent.log.push("confirmed:" + isPresented) }
    })"),
                            440, 780))
        << screen.errors().toStdString();
    auto* dialog = screen.findItem(QStringLiteral("dialog"));
    EXPECT_FALSE(dialog->isVisible()); // not presented: nothing drawn, nothing taken

    // The wait lets the dialog finish appearing before it is clicked. Each way of closing resets
    // isPresented, so open() can be called again.
    const auto open = [&] {
        dialog->setProperty("isPresented", true);
        screen.wait(200);
    };
    open();
    EXPECT_TRUE(shown(dialog));
    EXPECT_FALSE(shown(screen.findItem(QStringLiteral("dialogMessage")))); // no message: no line
    click(screen.window(), screen.findItem(QStringLiteral("dialogConfirm")));
    EXPECT_FALSE(dialog->property("isPresented").toBool());
    // The logged "false" shows the order: the dialog is already dismissed when confirmed is
    // emitted, so a handler may present it again or leave the screen without the dialog undoing
    // that.
    EXPECT_EQ(screen.root()->property("log").toList(), (QVariantList{QStringLiteral("confirmed:false")}));

    open();
    click(screen.window(), screen.findItem(QStringLiteral("dialogCancel")));
    EXPECT_FALSE(dialog->property("isPresented").toBool());

    open();
    auto* card = screen.findItem(QStringLiteral("dialogCard"));
    // The panel has to take this click itself. If it fell through to the dimmed area behind, a tap
    // between two texts would close the dialog.
    click(screen.window(), card, QPointF(card->width() / 2, 10)); // on the panel, between texts
    EXPECT_TRUE(dialog->property("isPresented").toBool());
    // Neither key answers the question: Return does not confirm and Escape does not cancel, so a
    // stray key press cannot end a game.
    pressKey(screen.window(), Qt::Key_Return);
    pressKey(screen.window(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->property("isPresented").toBool());
    // A negative y lies above the card's top edge, so this click reaches the dimmed area and
    // dismisses.
    click(screen.window(), card, QPointF(card->width() / 2, -12)); // in the margin just outside
    EXPECT_FALSE(dialog->property("isPresented").toBool());
    // Still the single entry from the first round; cancelling and clicking outside added nothing.
    EXPECT_EQ(screen.root()->property("log").toList().size(), 1);
    // The window is 440 wide, but the card stops growing at 340.
    EXPECT_LE(card->width(), 340);
}

// Two bars share one clock: the first uses the built-in extension, the second a caller's action.
// The countdown is moved with scheduler.advance, while screen.wait gives the scene time to catch
// up.
TEST(KitBehaviour, TurnClockBarCountsDownAndExtends)
{
    ManualScheduler scheduler;
    TurnClock clock(scheduler, [] { return 30.0; });
    TurnClockModel model(clock);
    KitScreen screen;
    screen.setContextObject(QStringLiteral("testClock"), &model);
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Column {
        property int custom: 0
        TurnClockBar { objectName: "own"; width: 300; clock: testClock }
        TurnClockBar { objectName: "given"; width: 300; clock: testClock; extendAction: function () { parent.custom++ } }
    })"),
                            300, 60))
        << screen.errors().toStdString();
    auto* own = screen.findItem(QStringLiteral("own"));
    EXPECT_EQ(own->height(), 26);
    auto rowOf = [](QQuickItem* bar) { return bar->findChild<QQuickItem*>(QStringLiteral("clockRow")); };
    // The height is reserved even when no turn is running, so the layout around the bar does not
    // jump when the clock starts or stops.
    EXPECT_FALSE(shown(rowOf(own))); // idle: empty, still 26 points high

    clock.start(30, false, {});
    // 30 - 20.7 leaves 9.3 seconds. The display rounds up, so it reads 10, and the bar has already
    // changed to coral.
    scheduler.advance(20.7);
    screen.wait(250);
    EXPECT_TRUE(shown(rowOf(own)));
    auto* seconds = own->findChild<QQuickItem*>(QStringLiteral("clockSeconds"));
    EXPECT_EQ(seconds->property("text").toString(), QStringLiteral("10"));
    EXPECT_EQ(own->property("ink").value<QColor>(), UiKit::toQColor(Palette::coral));

    click(screen.window(), own->findChild<QQuickItem*>(QStringLiteral("moreTime")));
    screen.wait(80);
    // The extension adds 15 to the total of 30. With 20.7 gone, 24.3 remain, shown as 25, and the
    // colour goes back to gold.
    EXPECT_DOUBLE_EQ(clock.total(), 45);
    EXPECT_EQ(seconds->property("text").toString(), QStringLiteral("25"));
    EXPECT_EQ(own->property("ink").value<QColor>(), UiKit::toQColor(Palette::gold));

    auto* given = screen.findItem(QStringLiteral("given"));
    // A given extendAction replaces the built-in extension instead of running beside it; otherwise
    // the total would now be 60.
    click(screen.window(), given->findChild<QQuickItem*>(QStringLiteral("moreTime")));
    EXPECT_EQ(screen.root()->property("custom").toInt(), 1);
    EXPECT_DOUBLE_EQ(clock.total(), 45); // only the caller's action ran

    clock.stop();
    screen.wait(250);
    EXPECT_FALSE(shown(rowOf(own)));
    EXPECT_EQ(own->height(), 26);
}

// The button for more time reads in the player's language, as the poker table's time bank does.
TEST(KitBehaviour, TurnClockBarOffersMoreTimeInTheLanguage)
{
    ManualScheduler scheduler;
    TurnClock clock(scheduler, [] { return 30.0; });
    TurnClockModel model(clock);
    clock.start(30, false, {});
    // The table maps the English format, which serves as the key, to its translation; the number
    // is filled in afterwards. The language is set before the scene is loaded, so the label is
    // built in it from the start.
    Localizer::shared().setLanguage("ja", {{"+%llds", "+%lld\u79D2"}});
    KitScreen screen;
    screen.setContextObject(QStringLiteral("testClock"), &model);
    // The result is kept for later instead of being asserted here. A failing ASSERT leaves the
    // test at once, and the shared Localizer would stay in Japanese for the tests that follow.
    const bool shownOk = screen.show(QStringLiteral("TurnClockBar { width: 300; clock: testClock }"), 300, 30);
    auto* label = screen.root()->findChild<QQuickItem*>(QStringLiteral("moreTimeLabel"));
    // The text is copied while the other language is still set, since the label may change once it
    // is switched back.
    const QString text = label ? label->property("text").toString() : QString();
    Localizer::shared().setLanguage("en", {});
    ASSERT_TRUE(shownOk) << screen.errors().toStdString();
    // 15 is the length of one extension, put in place of %lld.
    EXPECT_EQ(text, QString::fromUtf8("+15\u79D2"));
}

// The dock shows either its toggle or the text that there is no seat, depending on hasOptions.
// Losing the options while the dock is open is the case that matters, because the open panel would
// otherwise be left with nothing to offer.
TEST(KitBehaviour, WatchDockClosesWhenTheLastSeatGoes)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(WatchDock {
        objectName: "dock"; width: 440; hasOptions: true
        options: Component { Text { objectName: "seatChoices"; text: "Seat 3"; color: "white" } } })"),
                            440, 300))
        << screen.errors().toStdString();
    auto* dock = screen.findItem(QStringLiteral("dock"));
    auto* toggle = screen.findItem(QStringLiteral("dockToggle"));
    EXPECT_TRUE(shown(toggle));
    EXPECT_FALSE(shown(screen.findItem(QStringLiteral("noSeatText"))));
    EXPECT_FALSE(shown(screen.findItem(QStringLiteral("dockNotice"))));
    click(screen.window(), toggle);
    screen.wait(250);
    // The options component's own text must be among the visible ones, and the toggle now offers
    // "Hide".
    EXPECT_TRUE(dock->property("open").toBool());
    EXPECT_TRUE(visibleTexts(dock).contains(QStringLiteral("Seat 3")));
    EXPECT_TRUE(visibleTexts(dock).contains(QStringLiteral("Hide")));

    dock->setProperty("hasOptions", false);
    screen.wait(20);
    // open itself has to turn false, not just the panel become invisible; a dock still marked open
    // would spring up again as soon as options returned.
    EXPECT_FALSE(dock->property("open").toBool());
    EXPECT_FALSE(shown(toggle));
    EXPECT_TRUE(shown(screen.findItem(QStringLiteral("noSeatText"))));
}

TEST(KitBehaviour, CardFacesLabelsAndColourSetting)
{
    KitScreen screen;
    auto& settings = SettingsStore::shared();
    // SettingsStore is shared by the whole test program, so the starting value is set here rather
    // than assumed, and it is put back further down.
    settings.setFourColor(false);
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Row {
        CardView { objectName: "back"; card: ({rank: 14, suit: 0}); faceDown: true }
        CardView { objectName: "ten"; cardWidth: 100; card: ({rank: 10, suit: 1}) }
        CardView { objectName: "ace"; card: ({rank: 14, suit: 2}) }
        CardView { objectName: "queen"; card: ({rank: 12, suit: 1}); fourColorOverride: false }
        CardView { objectName: "jack"; card: ({rank: 11, suit: 1}); fourColorOverride: true }
        CardView { objectName: "joker"; card: ({rank: 16, suit: 9}); faceDown: true }
        CardView { objectName: "bad"; card: ({rank: 5, suit: 42}) }
        FlipIn { objectName: "flip"; width: 10; height: 10 }
    })"),
                            800, 200))
        << screen.errors().toStdString();
    // The back is shown whatever the card is, an ordinary ace or a rank above it.
    auto* back = screen.findItem(QStringLiteral("back"));
    EXPECT_TRUE(back->property("showsBack").toBool());
    EXPECT_TRUE(screen.findItem(QStringLiteral("joker"))->property("showsBack").toBool());
    auto* ten = screen.findItem(QStringLiteral("ten"));
    auto* rankText = ten->findChild<QQuickItem*>(QStringLiteral("rankText"));
    EXPECT_EQ(rankText->property("text").toString(), QStringLiteral("10"));
    // The rank's size follows the card's width: 0.4 × 100 = 40.
    EXPECT_DOUBLE_EQ(rankText->property("font").value<QFont>().pixelSize(), 40);
    auto* ace = screen.findItem(QStringLiteral("ace"));
    // The ornament item exists on every face looked at here but is visible only where it belongs:
    // hidden on the ace, a sparkle on the queen.
    EXPECT_FALSE(ace->findChild<QQuickItem*>(QStringLiteral("courtOrnament"))->isVisible());
    auto* queen = screen.findItem(QStringLiteral("queen"));
    EXPECT_EQ(queen->findChild<QQuickItem*>(QStringLiteral("courtOrnament"))->property("name").toString(),
              QStringLiteral("sparkle"));

    // Suit 1 is diamonds, one of the suits whose colour depends on the setting, so it shows at
    // once which scheme is in force. The jack is blue before the setting changes because its
    // override is true.
    const QColor red = UiKit::toQColor(Palette::cardRed);
    const QColor blue = UiKit::toQColor(Color{0.10, 0.36, 0.86});
    EXPECT_EQ(ten->property("ink").value<QColor>(), red);
    EXPECT_EQ(screen.findItem(QStringLiteral("jack"))->property("ink").value<QColor>(), blue);
    settings.setFourColor(true);
    screen.wait(20);
    EXPECT_EQ(ten->property("ink").value<QColor>(), blue);                  // follows the setting at once
    EXPECT_EQ(queen->property("ink").value<QColor>(), red);                 // its override holds
    EXPECT_EQ(screen.findItem(QStringLiteral("bad"))->property("ink").value<QColor>(),
              UiKit::toQColor(Palette::suitPlum)); // a suit out of range draws as spades
    settings.setFourColor(false);

    auto* flip = screen.findItem(QStringLiteral("flip"));
    // Near 90 degrees the card is seen edge-on and is hidden. The sign does not matter, and the
    // limit lies above 89 and no higher than 89.5.
    for (const auto& [angle, opacity] : std::vector<std::pair<double, double>>{{89, 1}, {89.5, 0}, {-90, 0}, {0, 1}}) {
        flip->setProperty("angle", angle);
        EXPECT_EQ(flip->opacity(), opacity) << angle;
    }
}

// Each card-back style has its own colouring; a card without a style of its own shows the
// player's choice and follows it at once.
TEST(KitBehaviour, CardBacksFollowTheChosenStyle)
{
    KitScreen screen;
    auto& settings = SettingsStore::shared();
    settings.setCardBack(CardBackStyle::lacquer);
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Row {
        CardView { objectName: "mine"; faceDown: true }
        CardView { objectName: "lacquer"; faceDown: true; backStyle: "lacquer" }
        CardView { objectName: "jade"; faceDown: true; backStyle: "jade" }
        CardView { objectName: "midnight"; faceDown: true; backStyle: "midnight" }
        CardView { objectName: "ink"; faceDown: true; backStyle: "ink" }
        CardView { objectName: "amethyst"; faceDown: true; backStyle: "amethyst" }
    })"),
                            500, 120))
        << screen.errors().toStdString();
    // The source is looked up anew on each call, so the same helper reads the picture before and
    // after the setting changes.
    const auto art = [&](const char* name) {
        return screen.findItem(QString::fromLatin1(name))
            ->findChild<QQuickItem*>(QStringLiteral("backArt"))
            ->property("source")
            .toString();
    };
    QStringList sources;
    // Comparing each picture with those collected so far proves that all five differ. Without
    // that, a style falling back to another one's picture would go unnoticed, and the comparisons
    // for "mine" below would prove little.
    for (const char* name : {"lacquer", "jade", "midnight", "ink", "amethyst"}) {
        EXPECT_FALSE(art(name).isEmpty()) << name;
        EXPECT_FALSE(sources.contains(art(name))) << name;
        sources.append(art(name));
    }
    EXPECT_EQ(art("mine"), art("lacquer"));
    settings.setCardBack(CardBackStyle::midnight);
    // The wait lets the binding run; the card is neither reloaded nor touched.
    screen.wait(20);
    EXPECT_EQ(art("mine"), art("midnight"));
    screen.savePng("kit-card-backs");
    // The choice is shared with other tests, so it goes back to the value set at the start.
    settings.setCardBack(CardBackStyle::lacquer);
}

TEST(KitBehaviour, CardAccessibilityAndRims)
{
    KitScreen screen;
    // Accessible.name is an attached property and cannot be read from C++ through property() on
    // the card. The root therefore mirrors each label in a plain property of its own.
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Row {
        property string backLabel: back.Accessible.name
        property string aceLabel: ace.Accessible.name
        property string jokerLabel: joker.Accessible.name
        CardView { id: back; faceDown: true }
        CardView { id: ace; card: ({rank: 14, suit: 3}) }
        CardView { id: joker; card: ({rank: 15, suit: 0}) }
    })"),
                            400, 200))
        << screen.errors().toStdString();
    EXPECT_EQ(screen.root()->property("backLabel").toString(), QStringLiteral("Face-down card"));
    // Rank 14 reads as A and suit 3 as the spade sign; a joker is named in words and its suit is
    // left out.
    EXPECT_EQ(screen.root()->property("aceLabel").toString(), QStringLiteral("A\u2660"));
    EXPECT_EQ(screen.root()->property("jokerLabel").toString(), QStringLiteral("small joker"));
}

TEST(KitBehaviour, DealerFollowsTheChoiceSetting)
{
    // Written before the scene loads, so the first check covers reading a stored choice and the
    // later ones cover changes to it while the dealer is on screen.
    standardDefaults().setString("wqb.dealerWho", "nana");
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(DealerView { objectName: "dealer"; portraitWidth: 120 })"), 200, 200))
        << screen.errors().toStdString();
    auto* dealer = screen.findItem(QStringLiteral("dealer"));
    EXPECT_TRUE(visibleTexts(dealer).contains(QStringLiteral("Nana")));
    standardDefaults().setString("wqb.dealerWho", "bean");
    screen.wait(20);
    EXPECT_TRUE(visibleTexts(dealer).contains(QStringLiteral("Bean")));
    // A stored value that names no dealer must still give a portrait and a name, so it is treated
    // like "today".
    standardDefaults().setString("wqb.dealerWho", "../../etc/passwd");
    screen.wait(20);
    // The dealer of the day depends on when the test runs, so the expected name is asked from the
    // kit instead of being written down.
    const QString ofTheDay = UiKit().dealerFor(QStringLiteral("today")).value(QStringLiteral("name")).toString();
    EXPECT_TRUE(visibleTexts(dealer).contains(ofTheDay));
    // Removing the key, rather than writing a default, leaves the store as if no choice had been
    // made.
    standardDefaults().remove("wqb.dealerWho");
    EXPECT_EQ(dealer->width(), 120);
    // The height is 0.96 of the width, here 115.2, so a layout can reserve the room from
    // portraitWidth alone.
    EXPECT_DOUBLE_EQ(dealer->height(), 0.96 * 120);
}

TEST(KitBehaviour, GameFrameMagnifiesAndCentresTheColumn)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(GameFrame { objectName: "frame"; anchors.fill: parent; maxWidth: 440
        game: Component { Rectangle { objectName: "game"; color: "teal" } } })"),
                            1200, 780))
        << screen.errors().toStdString();
    auto* frame = screen.findItem(QStringLiteral("frame"));
    // The height of 780 gives a factor of 1, so the extra width is not used for magnifying; it
    // becomes margins of (1200 - 440) / 2 = 380 on each side.
    EXPECT_DOUBLE_EQ(frame->property("factor").toDouble(), 1);
    auto* column = screen.findItem(QStringLiteral("gameColumn"));
    ASSERT_NE(column, nullptr);
    EXPECT_DOUBLE_EQ(column->width(), 440);
    EXPECT_DOUBLE_EQ(column->x(), (1200 - 440) / 2);

    screen.window()->resize(880, 1000);
    frame->setSize(QSizeF(880, 1000));
    screen.wait(20);
    // Now the height decides: 1000 / 780 = 1.282, less than the 880 / 440 = 2 the width would
    // allow.
    EXPECT_DOUBLE_EQ(frame->property("factor").toDouble(), 1000.0 / 780);
    // The column keeps 440 in its own units. The magnification is applied on top, so the game is
    // laid out as before and only appears larger, about 564 wide.
    EXPECT_DOUBLE_EQ(column->width(), 440);
}

TEST(KitBehaviour, AvatarDotOfThePlayerFollowsTheSettings)
{
    auto& settings = SettingsStore::shared();
    // 9 lies outside the eight hues and wraps to 1, which is the hue the dot is compared with
    // below.
    settings.setAvatarHue(9);
    // The spaces round the name must not count as words; the initials come out as AL.
    settings.setPlayerName("  Ann Lee ");
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Row {
        AvatarDot { objectName: "me"; isMe: true; size: 40 }
        AvatarDot { objectName: "other"; name: "abc"; size: 40 } })"),
                            200, 100))
        << screen.errors().toStdString();
    auto* me = screen.findItem(QStringLiteral("me"));
    UiKit kit;
    EXPECT_EQ(me->property("tones").toMap(), kit.avatarOfHue(1));
    EXPECT_TRUE(visibleTexts(me).contains(QStringLiteral("AL")));
    // A chosen symbol takes the place of the initials, and the dot on screen changes without being
    // rebuilt.
    settings.setAvatarSymbol("cat.fill");
    screen.wait(20);
    EXPECT_FALSE(visibleTexts(me).contains(QStringLiteral("AL")));
    EXPECT_EQ(me->findChild<QQuickItem*>(QStringLiteral("avatarSymbol"))->property("name").toString(),
              QStringLiteral("cat.fill"));
    auto* other = screen.findItem(QStringLiteral("other"));
    // Another player's dot takes nothing from the settings: its animal comes from the name, and
    // "abc" gives the ladybug as in the avatar hash.
    EXPECT_EQ(other->findChild<QQuickItem*>(QStringLiteral("avatarSymbol"))->property("name").toString(),
              QStringLiteral("ladybug.fill"));
    EXPECT_DOUBLE_EQ(other->width(), 48); // framed to 1.2 × the size, ring or not
    // Without a name of one's own, a person rather than the initial of "You" (or "Du").
    settings.setAvatarSymbol(std::nullopt);
    settings.setPlayerName("You");
    screen.wait(20);
    EXPECT_FALSE(visibleTexts(me).contains(QStringLiteral("Y"))) << visibleTexts(me).join(' ').toStdString();
    EXPECT_EQ(me->findChild<QQuickItem*>(QStringLiteral("avatarSymbol"))->property("name").toString(),
              QStringLiteral("person.fill"));
    // Hue, name and symbol live in the shared store, so all three are reset for the tests that
    // follow.
    settings.setAvatarHue(0);
    settings.setPlayerName("You");
    settings.setAvatarSymbol(std::nullopt);
}

TEST(KitBehaviour, ScoreRowSignsAndColours)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Column {
        ScoreRow { objectName: "up"; width: 300; name: "A"; delta: 12; total: 3 }
        ScoreRow { objectName: "down"; width: 300; name: "B"; delta: -5; total: 3 }
        ScoreRow { objectName: "zero"; width: 300; name: "C"; delta: 0; total: 3 } })"),
                            300, 100))
        << screen.errors().toStdString();
    struct Case {
        const char* row;
        const char* text;
        QColor color;
    };
    // A gain gets a plus sign and a loss the true minus sign U+2212, not the hyphen from the
    // keyboard; zero has no sign and a muted white.
    const Case cases[] = {{"up", "+12", UiKit::toQColor(Palette::green)},
                          {"down", "\u22125", UiKit::toQColor(Palette::coral)},
                          {"zero", "0", QColor::fromRgbF(1, 1, 1, 0.6f)}};
    for (const auto& c : cases) {
        auto* delta = screen.findItem(QString::fromLatin1(c.row))->findChild<QQuickItem*>(QStringLiteral("scoreDelta"));
        EXPECT_EQ(delta->property("text").toString(), QString::fromUtf8(c.text)) << c.row;
        // rgba() compares at eight bits per channel, so tiny differences between a colour
        // converted in C++ and one set in QML do not count.
        EXPECT_EQ(delta->property("color").value<QColor>().rgba(), c.color.rgba()) << c.row;
    }
}

TEST(KitBehaviour, SheetDoneByButtonAndReturn)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(CardGameHelpView { objectName: "sheet"; kind: "spider"
        property int closed: 0; onDismissed: closed++ })"),
                            520, 640))
        << screen.errors().toStdString();
    auto* sheet = screen.findItem(QStringLiteral("sheet"));
    // Key presses go to the item with the active focus, so without this line Return would not be
    // sure to reach the sheet.
    sheet->forceActiveFocus();
    pressKey(screen.window(), Qt::Key_Return);
    EXPECT_EQ(sheet->property("closed").toInt(), 1);
    // The sheet only reports that it was dismissed and leaves closing to its owner. Here nobody
    // closes it, so it can be dismissed a second time and the counter reaches 2.
    click(screen.window(), screen.findItem(QStringLiteral("doneButton")));
    EXPECT_EQ(sheet->property("closed").toInt(), 2);
    // Repeated sections are children of the scene, not of the sheet object.
    std::function<int(QQuickItem*)> count = [&](QQuickItem* item) {
        int n = item->objectName() == QStringLiteral("helpSection") ? 1 : 0;
        for (QQuickItem* child : item->childItems()) n += count(child);
        return n;
    };
    // The same number as the spider entry in the help table, so each section was given an item of
    // its own.
    EXPECT_EQ(count(sheet), 5);
}

// The rules sheet is presented straight over a game: its own backing hides what lies beneath
// (a red board here), also beside and between its texts.
TEST(KitBehaviour, RulesSheetHidesTheGameBeneathIt)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Rectangle { color: "red"
        CardGameHelpView { x: 20; y: 20; width: 480; height: 600; kind: "twenty48" } })"),
                            520, 640))
        << screen.errors().toStdString();
    const QImage picture = screen.grab();
    ASSERT_FALSE(picture.isNull());
    const auto red = [&](int x, int y) {
        // The positions are in the scene's 520 × 640 points. Scaling them by the size of the
        // picture keeps them right on a display with more than one pixel per point.
        const QColor c = picture.pixelColor(x * picture.width() / 520, y * picture.height() / 640);
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };
    // This point is outside the sheet, which starts at x = 20. It proves that the board was drawn
    // and that red() recognises it; without it the checks below would also pass on a blank
    // picture.
    EXPECT_TRUE(red(10, 320)) << "the board beside the sheet";
    // These points all lie within the sheet, which covers x from 20 to 500 and y from 20 to 620:
    // near its edges, at the top and low down.
    for (const auto& [x, y] : {std::pair{30, 320}, {260, 40}, {490, 600}, {260, 560}, {30, 100}}) {
        EXPECT_FALSE(red(x, y)) << "at " << x << ", " << y;
    }
}

TEST(KitBridge, TextsSymbolsAndAssetsNeverTurnIntoMarkupOrPaths)
{
    screenApp(); // the fonts need the application
    UiKit kit;
    // Only the double stars become tags. Angle brackets and ampersands in the text are escaped, so
    // they appear as written and are not taken for formatting.
    EXPECT_EQ(kit.markdown(QStringLiteral("a **b** <i>c</i> & d")),
              QStringLiteral("a <b>b</b> &lt;i&gt;c&lt;/i&gt; &amp; d"));
    // A bold mark that is never closed is closed at the end of the text, so the tags stay
    // balanced.
    EXPECT_EQ(kit.markdown(QStringLiteral("open **end")), QStringLiteral("open <b>end</b>"));
    // Both the dealer and the expression must be known names; one wrong part is enough for an
    // empty source. The same words without the dots, or with another known expression, do give
    // one.
    EXPECT_TRUE(kit.portraitSource(QStringLiteral("../pip"), QStringLiteral("calm")).isEmpty());
    EXPECT_TRUE(kit.portraitSource(QStringLiteral("pip"), QStringLiteral("../calm")).isEmpty());
    EXPECT_FALSE(kit.portraitSource(QStringLiteral("pip"), QStringLiteral("blink")).isEmpty());
    EXPECT_TRUE(kit.artSource(QStringLiteral("../CardBack")).isEmpty());
    // An unknown symbol comes back as an outline to draw, not as nothing, so a misspelt name
    // leaves a visible placeholder. A known one such as gift.fill is a font glyph.
    EXPECT_TRUE(kit.symbol(QStringLiteral("no.such.symbol")).contains(QStringLiteral("path")));
    EXPECT_TRUE(kit.symbol(QStringLiteral("gift.fill")).contains(QStringLiteral("glyph")));
    EXPECT_EQ(kit.dealerRoster().size(), 4);
    EXPECT_EQ(kit.trf(QStringLiteral("%lld seconds"), {7}), QStringLiteral("7 seconds"));
    // 7 is no speed, so the label falls back to the normal 1×.
    EXPECT_EQ(kit.speedLabel(7), QStringLiteral("1\u00D7"));
    EXPECT_EQ(kit.suitColor(0, false), UiKit::toQColor(Palette::suitGreen));
    EXPECT_EQ(kit.suitColor(1, true), UiKit::toQColor(Color{0.10, 0.36, 0.86}));
    EXPECT_EQ(kit.suitColor(-1, false), UiKit::toQColor(Palette::suitPlum)); // out of range: spades
    EXPECT_EQ(kit.feltColors(QStringLiteral("jade")).first().value<QColor>(), UiKit::toQColor(Palette::jadeLight));
    // A felt nobody knows gets the colours of jade. In the same way an unknown name counts as the
    // default felt, while ember, a real style, does not.
    EXPECT_EQ(kit.feltColors(QStringLiteral("no such felt")), kit.feltColors(QStringLiteral("jade")));
    EXPECT_TRUE(kit.isDefaultFelt(QStringLiteral("anything")));
    EXPECT_FALSE(kit.isDefaultFelt(QStringLiteral("ember")));
}

TEST(KitBridge, WatchModelPublishesOwnAndOutsideChanges)
{
    screenApp();
    // The game is declared before the model and so is destroyed after it; the model never holds a
    // pointer to a game that has gone.
    WatchPlay game;
    WatchPlayModel model;
    model.setWatch(&game);
    int published = 0;
    QObject::connect(&model, &WatchPlayModel::changed, [&] { ++published; });
    // The value has to be in place when changed is emitted, since listeners read it back from the
    // model at that moment.
    model.setPaused(true); // from the bar: published at once, after the value landed
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(game.paused());
    // A speed that does not exist is refused, and without a signal: the count is still 1 when it
    // is checked again below.
    model.setSpeed(9); // no such speed
    EXPECT_EQ(model.speed(), 0);
    // Two changes in a row from outside lead to one signal, delivered when the events are
    // processed. The count goes from 1 to 2, not 3, and both new values can be read by then.
    game.setShowHands(false); // from the game: published from the event loop
    game.setClean(true);
    EXPECT_EQ(published, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(published, 2);
    EXPECT_FALSE(model.showHands());
    EXPECT_TRUE(model.clean());
    // The game is still paused, so reading false here shows that the model has let go of it and
    // does not carry its state over.
    model.setWatch(nullptr); // back to a controller of its own, with the defaults
    EXPECT_FALSE(model.paused());
}
