// What the solitaire screen shows and what its controls do, and its pictures.
#include "solitaire_screen_fixture.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "core/seeded_generator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

bool shown(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0) return false;
    }
    return item != nullptr;
}

QString text(SolitaireScreenFixture& f, const char* key)
{
    return f.state().value(QString::fromLatin1(key)).toString();
}

SolitaireOpening freshDeal(const char* variant, const char* mode, std::uint64_t seed)
{
    return {SolitaireOpening::How::fresh, QString::fromLatin1(variant), QString::fromLatin1(mode), seed};
}

// A card of the board by id, from the published places.
QVariantMap cardOf(SolitaireScreenFixture& f, int id)
{
    for (const QVariant& v : f.state().value(QStringLiteral("cards")).toList()) {
        if (v.toMap().value(QStringLiteral("id")).toInt() == id) return v.toMap();
    }
    return {};
}

QPointF pointOf(const QVariantMap& card)
{
    return {card.value(QStringLiteral("x")).toDouble(), card.value(QStringLiteral("y")).toDouble()};
}

// A first legal move that is not the stock's, dragged on screen, for the pictures.
template <typename G, typename L>
void dragOneMove(SolitaireScreenFixture& f, const G& game)
{
    const QSizeF size = f.boardSize();
    for (const auto& m : game.legalMoves()) {
        const auto sm = screenMoveFor<G, L>(game, m, size.width(), size.height());
        if (sm && !sm->stock) {
            f.dragBoard(QPointF(sm->from.x, sm->from.y), QPointF(sm->to.x, sm->to.y));
            return;
        }
    }
}

} // namespace

TEST(SolitaireScreen, ClockTextKeepsMinutesUnfolded)
{
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {0, "0:00"}, {75, "1:15"}, {3725, "62:05"}, {-4, "0:00"}, {59, "0:59"}};
    for (const auto& [s, want] : cases) {
        EXPECT_EQ(SolitaireGameModel::clockText(s).toStdString(), want) << s;
    }
}

TEST(SolitaireScreen, HeaderByGameAndMode)
{
    struct Case {
        const char* kind;
        SolitaireOpening opening;
        const char* title;
        const char* subtitle;
        bool score;
    };
    const std::vector<Case> cases{
        {"solitaire", freshDeal("1", "random", 7), "Solitaire", "Draw 1", true},
        {"solitaire", freshDeal("3", "daily", 0), "Solitaire", "Draw 3 \u00B7 Daily", true},
        {"freecell", freshDeal("", "random", 7), "FreeCell", "", false},
        {"freecell", freshDeal("", "winnable", 0), "FreeCell", "Winnable", false},
        {"spider", freshDeal("2", "random", 7), "Spider", "2 suits", true},
    };
    for (const Case& c : cases) {
        SolitaireScreenFixture f;
        ASSERT_TRUE(f.open(QString::fromLatin1(c.kind), c.opening));
        EXPECT_EQ(text(f, "title").toStdString(), c.title);
        EXPECT_EQ(text(f, "subtitle").toStdString(), c.subtitle) << c.kind;
        EXPECT_EQ(shown(f.item(QStringLiteral("scorePill"))), c.score) << c.kind;
        EXPECT_EQ(text(f, "movesText"), QStringLiteral("Moves 0"));
        EXPECT_EQ(text(f, "clockText"), QStringLiteral("0:00"));
        // Undo is disabled before the first move and drawn faded.
        auto* undo = f.item(QStringLiteral("undoButton"));
        EXPECT_FALSE(undo->isEnabled());
        EXPECT_NEAR(undo->opacity(), 0.45, 1e-6);
    }
}

TEST(SolitaireScreen, ClockTicksOnVirtualTime)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), freshDeal("1", "random", 7)));
    f.scheduler.advance(75.0);
    EXPECT_EQ(text(f, "clockText"), QStringLiteral("1:15"));
}

TEST(SolitaireScreen, RefusedDropSpringsBackWithOneBlockedCue)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), freshDeal("1", "random", 11)));
    // The top card of the first column, dropped on the empty middle of the board.
    const Klondike game = Klondike::newGame(11, Klondike::Draw::one);
    const QSizeF size = f.boardSize();
    const KlondikeLayout layout(game, size.width(), size.height());
    int top = -1;
    for (const auto& [id, p] : layout.places(game)) {
        if (p.source && p.source->kind == Klondike::Source::Kind::tableau && p.source->pile == 0) top = id;
    }
    ASSERT_GE(top, 0);
    const QPointF from = pointOf(cardOf(f, top));
    auto* card = f.cardItem(top);
    ASSERT_NE(card, nullptr);
    f.press(from);
    for (int i = 1; i <= 4; ++i) f.moveTo(from + QPointF(i, (size.height() - 8 - from.y()) * i / 4));
    // Mid-drag the grabbed card follows the pointer above every other card.
    EXPECT_EQ(f.board()->property("dragIds").toList(), (QVariantList{top}));
    EXPECT_GT(card->z(), 10000);
    EXPECT_NEAR(card->y() + card->height() / 2, size.height() - 8, 0.5);
    f.release(QPointF(from.x() + 4, size.height() - 8));
    EXPECT_EQ(f.sound.count(SoundCue::blocked), 1);
    EXPECT_EQ(f.sound.haptics, (std::vector<int>{2}));
    EXPECT_EQ(pointOf(cardOf(f, top)), from);
    EXPECT_NEAR(card->x() + card->width() / 2, from.x(), 0.5) << "the card springs back to its place";
    EXPECT_EQ(text(f, "movesText"), QStringLiteral("Moves 0"));

    // A movement under 8 points is a click: the card's tap move, or the blocked cue.
    f.sound.played.clear();
    f.dragBoard(from, from + QPointF(3, 4), 2);
    const bool moved = text(f, "movesText") == QStringLiteral("Moves 1");
    EXPECT_TRUE(moved || f.sound.count(SoundCue::blocked) == 1);
    EXPECT_EQ(f.item(QStringLiteral("solitaireBoard"))->property("dragIds").toList().size(), 0);
}

TEST(SolitaireScreen, StockCardsPassClicksToTheStockSlot)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), freshDeal("1", "random", 5)));
    f.clickBoard(f.stockPoint());
    EXPECT_EQ(text(f, "movesText"), QStringLiteral("Moves 1"));
    EXPECT_EQ(f.sound.count(SoundCue::flip), 1);
    EXPECT_TRUE(f.item(QStringLiteral("undoButton"))->isEnabled());
    f.clickItem(QStringLiteral("undoButton"));
    EXPECT_EQ(text(f, "movesText"), QStringLiteral("Moves 0"));
}

TEST(SolitaireScreen, LeavingAsksOnlyAfterAMove)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), freshDeal("1", "random", 5)));
    auto exits = [&] { return f.screen.root()->property("exits").toInt(); };
    f.clickItem(QStringLiteral("backButton"));
    EXPECT_EQ(exits(), 1) << "no move yet: straight out";
    EXPECT_FALSE(f.screen.root()->property("confirmExit").toBool());

    f.clickBoard(f.stockPoint());
    f.clickItem(QStringLiteral("backButton"));
    f.settle(200);
    EXPECT_EQ(exits(), 1);
    EXPECT_TRUE(f.screen.root()->property("confirmExit").toBool());
    EXPECT_TRUE(shown(f.item(QStringLiteral("dialogCard"))));
    f.clickItem(QStringLiteral("dialogCancel"));
    f.settle(200);
    EXPECT_FALSE(f.screen.root()->property("confirmExit").toBool());
    EXPECT_EQ(exits(), 1);
    // Asked again, and this time confirmed.
    f.clickItem(QStringLiteral("backButton"));
    f.settle(200);
    f.clickItem(QStringLiteral("dialogConfirm"));
    f.settle(50);
    EXPECT_EQ(exits(), 2);
}

TEST(SolitaireScreen, HintDisablesItsButtonThenLightsTheCards)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), freshDeal("1", "random", Klondike::winnableSeed(Klondike::Draw::one, 1))));
    f.clickItem(QStringLiteral("hintButton"));
    // The search ran on the worker; its answer waits in the main thread's queue.
    EXPECT_TRUE(f.state().value(QStringLiteral("hinting")).toBool());
    EXPECT_FALSE(f.item(QStringLiteral("hintButton"))->isEnabled());
    f.scheduler.runPosted();
    f.settle(5);
    EXPECT_TRUE(f.item(QStringLiteral("hintButton"))->isEnabled());
    int lit = 0;
    for (const QVariant& v : f.state().value(QStringLiteral("cards")).toList()) {
        if (v.toMap().value(QStringLiteral("highlighted")).toBool()) ++lit;
    }
    EXPECT_TRUE(lit > 0 || !text(f, "notice").isEmpty());
}

// The hint's words stand in a bright capsule over the board: a sheet or dialog opened over the
// board hides them rather than letting them show through its veil, and they are back once it closes.
TEST(SolitaireScreen, AHintsWordsHideUnderTheSheetsAndDialogs)
{
    SolitaireScreenFixture f;
    // In this deal no card can move before the stock is turned, so the hint is the draw.
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), freshDeal("1", "random", 10)));
    const auto hint = [&] {
        f.clickItem(QStringLiteral("hintButton"));
        f.scheduler.runPosted();
        f.settle(5);
    };
    const auto words = [&] { return shown(f.item(QStringLiteral("noticeLine"))); };
    hint();
    ASSERT_EQ(text(f, "notice"), QStringLiteral("Turn over the stock."));
    ASSERT_TRUE(words());

    QObject* root = f.screen.root();
    for (const char* over : {"showNew", "showHelp", "confirmExit"}) {
        root->setProperty(over, true);
        f.settle(200);
        EXPECT_FALSE(words()) << over << ": the words show through";
        root->setProperty(over, false);
        f.settle(200);
        EXPECT_TRUE(words()) << over << ": the words stay hidden once it is closed";
    }
    // Opened as a player opens them.
    f.clickItem(QStringLiteral("newGameButton"));
    EXPECT_TRUE(f.screen.waitUntil([&] { return f.item(QStringLiteral("newGamePanel"))->opacity() == 1.0; }));
    EXPECT_FALSE(words());
    f.clickBoard(QPointF(4, 4)); // on the dim beside the panel: it closes
    f.settle(200);
    ASSERT_FALSE(root->property("showNew").toBool());
    EXPECT_TRUE(words());
    f.clickItem(QStringLiteral("helpButton"));
    f.settle(200);
    EXPECT_FALSE(words());
    root->setProperty("showHelp", false);
    f.settle(200);

    // Once a move is made, a hint asked for there is taken back with the move by Undo.
    f.clickBoard(f.stockPoint());
    f.settle(5);
    hint();
    ASSERT_EQ(text(f, "notice"), QStringLiteral("Turn over the stock."));
    f.clickItem(QStringLiteral("undoButton"));
    f.settle(5);
    EXPECT_EQ(text(f, "movesText"), QStringLiteral("Moves 0"));
    EXPECT_EQ(text(f, "notice"), QString());
    EXPECT_FALSE(words());
}

TEST(SolitaireScreen, NewGamePanelRemembersVariantAndMode)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), freshDeal("1", "random", 5)));
    // The panel fades in on Qt's animation clock, which a busy machine slows: its rows take
    // clicks once it is there.
    QQuickItem* panel = f.item(QStringLiteral("newGamePanel"));
    ASSERT_NE(panel, nullptr);
    const auto fadedIn = [&] { return f.screen.waitUntil([&] { return panel->opacity() == 1.0; }); };
    f.clickItem(QStringLiteral("newGameButton"));
    EXPECT_TRUE(fadedIn());
    EXPECT_TRUE(shown(f.item(QStringLiteral("row-variant:3"))));
    f.screen.savePng("klondike-game-newgame-440x780");
    QStringList titles;
    for (const QVariant& r : f.state().value(QStringLiteral("newGameRows")).toList()) {
        titles << r.toMap().value(QStringLiteral("title")).toString();
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Restart"), QStringLiteral("New Deal \u00B7 Draw 1"),
                                   QStringLiteral("New Deal \u00B7 Draw 3"), QStringLiteral("Winnable Deal"),
                                   QStringLiteral("Daily Deal"), QStringLiteral("Watch It Solve Itself")}));
    // The dim closes the panel and changes nothing.
    f.clickBoard(QPointF(4, 4));
    f.clickItem(QStringLiteral("newGameDim"));
    f.settle(200);
    EXPECT_FALSE(f.screen.root()->property("showNew").toBool());
    EXPECT_FALSE(f.defaults.contains("wqb.solitaire.solitaire.mode"));

    f.screen.root()->setProperty("showNew", true);
    ASSERT_TRUE(fadedIn());
    f.clickItem(QStringLiteral("row-variant:3"));
    EXPECT_EQ(f.defaults.string("wqb.solitaire.solitaire.variant"), std::optional<std::string>("3"));
    EXPECT_EQ(f.defaults.string("wqb.solitaire.solitaire.mode"), std::optional<std::string>("random"));
    EXPECT_EQ(text(f, "subtitle"), QStringLiteral("Draw 3"));

    f.screen.root()->setProperty("showNew", true);
    ASSERT_TRUE(fadedIn());
    f.clickItem(QStringLiteral("row-winnable"));
    EXPECT_EQ(f.defaults.string("wqb.solitaire.solitaire.mode"), std::optional<std::string>("winnable"));
    EXPECT_EQ(text(f, "subtitle"), QStringLiteral("Draw 3 \u00B7 Winnable"));
    // Restart keeps the remembered values.
    f.screen.root()->setProperty("showNew", true);
    ASSERT_TRUE(fadedIn());
    f.clickItem(QStringLiteral("row-restart"));
    EXPECT_EQ(f.defaults.string("wqb.solitaire.solitaire.mode"), std::optional<std::string>("winnable"));
    // The win overlay's New Game reads the remembered mode.
    f.model().winNewGame();
    EXPECT_EQ(text(f, "subtitle"), QStringLiteral("Draw 3 \u00B7 Winnable"));
}

TEST(SolitaireScreen, SpiderDailyRowWritesTheSpiderKeys)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("spider"), freshDeal("2", "random", 5)));
    f.model().chooseRow(QStringLiteral("daily"));
    EXPECT_EQ(f.defaults.string("wqb.solitaire.spider.variant"), std::optional<std::string>("2"));
    EXPECT_EQ(f.defaults.string("wqb.solitaire.spider.mode"), std::optional<std::string>("daily"));
    EXPECT_EQ(text(f, "seed").toULongLong(), Spider::winnableSeed(Spider::Suits::two, 9000));
}

TEST(SolitaireScreen, WatchedDealTakenOver)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"), {SolitaireOpening::How::watch}));
    f.scheduler.runPosted();
    EXPECT_TRUE(f.state().value(QStringLiteral("watching")).toBool());
    for (const char* hidden : {"undoButton", "hintButton", "watchButton"}) {
        EXPECT_FALSE(shown(f.item(QString::fromLatin1(hidden)))) << hidden;
    }
    EXPECT_TRUE(shown(f.item(QStringLiteral("newGameButton"))));
    EXPECT_TRUE(shown(f.item(QStringLiteral("takeSeatButton"))));
    for (const QVariant& v : f.state().value(QStringLiteral("cards")).toList()) {
        ASSERT_FALSE(v.toMap().value(QStringLiteral("takes")).toBool());
    }
    f.scheduler.advance(3.0);
    f.settle(5);
    const QString watchedMoves = text(f, "movesText");
    EXPECT_NE(watchedMoves, QStringLiteral("Moves 0"));
    // Leaving a watched deal needs no confirmation.
    EXPECT_FALSE(f.state().value(QStringLiteral("leaveAsks")).toBool());

    // Recording mode: the bare board; the first click anywhere only brings the rest back.
    f.model().setClean(true);
    f.settle(5);
    EXPECT_FALSE(shown(f.item(QStringLiteral("toolbar"))));
    EXPECT_FALSE(shown(f.item(QStringLiteral("topBar"))));
    f.clickBoard(f.stockPoint());
    EXPECT_FALSE(f.state().value(QStringLiteral("recording")).toBool());
    EXPECT_TRUE(shown(f.item(QStringLiteral("toolbar"))));

    f.clickItem(QStringLiteral("takeSeatButton"));
    f.settle(5);
    EXPECT_FALSE(f.state().value(QStringLiteral("watching")).toBool());
    EXPECT_TRUE(shown(f.item(QStringLiteral("undoButton"))));
    const QString before = text(f, "movesText");
    f.clickBoard(f.stockPoint());
    EXPECT_NE(text(f, "movesText"), before) << "the player moves after taking the seat";
    EXPECT_TRUE(f.item(QStringLiteral("undoButton"))->isEnabled());
}

// The layouts keep kCardIndexDepth of each covered card showing: the kit's card face ends its
// corner index (rank over suit) within that depth for every rank and suit, and not far above
// it (a fan closed up no further than it must).
TEST(SolitaireScreen, ACardsCornerIndexEndsWithinTheDepthTheLayoutsLeaveShowing)
{
    ScreenTest t;
    t.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
    ASSERT_TRUE(t.loadText("import QtQuick\nimport Parlorix.Ui\n"
                           "Rectangle { color: \"white\"; CardView { objectName: \"face\"; cardWidth: 100; x: 10; y: 10 } }\n",
                           {}, 120, 170))
        << t.errors().toStdString();
    QQuickItem* face = t.findItem(QStringLiteral("face"));
    ASSERT_NE(face, nullptr);
    // The big suit at the bottom right and a court's ornament lie outside the index.
    for (const char* other : {"bigSuit", "courtOrnament"}) {
        QObject* item = face->findChild<QObject*>(QString::fromLatin1(other));
        ASSERT_NE(item, nullptr) << other;
        item->setProperty("opacity", 0);
    }
    double deepest = 0;
    for (int rank = 2; rank <= 14; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            face->setProperty("card", QVariantMap{{QStringLiteral("rank"), rank}, {QStringLiteral("suit"), suit}});
            const QImage picture = t.grab();
            const double dpr = t.window()->devicePixelRatio();
            int lowest = -1;
            // Within the card, above where its bottom edge's shadow could reach.
            for (int y = static_cast<int>(12 * dpr); y < static_cast<int>(130 * dpr); ++y) {
                for (int x = static_cast<int>(12 * dpr); x < static_cast<int>(108 * dpr); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    if (std::min({c.red(), c.green(), c.blue()}) < 150) lowest = y;
                }
            }
            ASSERT_GE(lowest, 0) << rank << " " << suit;
            const double depth = ((lowest + 1) / dpr - 10) / 100;
            EXPECT_LE(depth, kCardIndexDepth) << "rank " << rank << " suit " << suit;
            deepest = std::max(deepest, depth);
        }
    }
    EXPECT_GE(deepest, kCardIndexDepth - 0.06);
    std::printf("card index depth: %.3f of the card's width\n", deepest);
}

// The position with the longest column that random play from a few seeded deals meets.
template <typename G>
G longColumnPosition(const std::function<G(std::uint64_t)>& deal, const std::function<int(const G&)>& longest)
{
    G best = deal(1);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        G game = deal(seed);
        SeededGenerator rng(seed * 7919);
        for (int i = 0; i < 150; ++i) {
            if (longest(game) > longest(best)) best = game;
            const auto legal = game.legalMoves();
            if (legal.empty()) break;
            game.apply(legal[static_cast<std::size_t>(rng.nextBelow(legal.size()))]);
        }
    }
    return best;
}

// On the screen as drawn: in every column each card under another shows its corner index
// (rank and suit; Klondike's face-down cards show their backs only), and the columns end
// above the toolbar. Answers the number of covered cards checked.
int expectCoveredIndexesShow(SolitaireScreenFixture& f)
{
    const double cw = f.state().value(QStringLiteral("cardWidth")).toDouble();
    const double ch = 1.4 * cw;
    std::map<long, std::vector<std::pair<double, bool>>> columns; // x → (y, face up)
    for (const QVariant& v : f.state().value(QStringLiteral("cards")).toList()) {
        const QVariantMap c = v.toMap();
        if (c.value(QStringLiteral("hidden")).toBool()) continue;
        columns[std::lround(c.value(QStringLiteral("x")).toDouble())].push_back(
            {c.value(QStringLiteral("y")).toDouble(), c.value(QStringLiteral("faceUp")).toBool()});
    }
    int checked = 0;
    const double boardBottom = f.boardSize().height();
    for (auto& [x, cards] : columns) {
        std::sort(cards.begin(), cards.end());
        for (std::size_t k = 0; k + 1 < cards.size(); ++k) {
            const double dy = cards[k + 1].first - cards[k].first;
            if (dy < 0.5 || !cards[k].second) continue; // a pile in the top row; a card back
            EXPECT_GE(dy, kCardIndexDepth * cw - 1e-6) << "column at " << x << ", card " << k;
            ++checked;
        }
        EXPECT_LE(cards.back().first + ch / 2, boardBottom - 8 + 1e-6) << "column at " << x;
    }
    return checked;
}

// FreeCell and Klondike at the usual window sizes, dealt and with a long column: every covered
// card's rank and suit show, and FreeCell's columns reach down into the room there is.
TEST(SolitaireScreen, EveryCoveredCardShowsItsIndexAtTheUsualSizes)
{
    const FreeCell freeLong = longColumnPosition<FreeCell>(
        [](std::uint64_t seed) { return FreeCell::newGame(seed); },
        [](const FreeCell& g) {
            int n = 0;
            for (int c = 0; c < 8; ++c) n = std::max(n, g.columns.size(c));
            return n;
        });
    const Klondike klondikeLong = longColumnPosition<Klondike>(
        [](std::uint64_t seed) { return Klondike::newGame(seed, Klondike::Draw::one); },
        [](const Klondike& g) {
            int n = 0;
            for (int c = 0; c < 7; ++c) n = std::max(n, static_cast<int>(g.faceUp[static_cast<std::size_t>(c)]));
            return n;
        });
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1060, 720}, {1366, 768}, {1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (const bool longColumn : {false, true}) {
            for (const char* kind : {"freecell", "solitaire"}) {
                SCOPED_TRACE(size + " " + kind + (longColumn ? " long column" : " dealt"));
                SolitaireScreenFixture f;
                if (longColumn) {
                    if (std::string(kind) == "freecell") f.store.writeSave(SolitaireSaved<FreeCell>{freeLong});
                    else f.store.writeSave(SolitaireSaved<Klondike>{klondikeLong});
                }
                const SolitaireOpening opening = longColumn ? SolitaireOpening{SolitaireOpening::How::play}
                                                            : freshDeal(std::string(kind) == "freecell" ? "" : "1", "random", 3);
                ASSERT_TRUE(f.open(QString::fromLatin1(kind), opening, w, h));
                f.settle(100);
                std::printf("%s board %s: %.0f x %.0f, cards %.1f wide\n", kind, size.c_str(), f.boardSize().width(),
                            f.boardSize().height(), f.state().value(QStringLiteral("cardWidth")).toDouble());
                // Klondike's deal covers face-down cards only.
                const int covered = expectCoveredIndexesShow(f);
                if (longColumn || std::string(kind) == "freecell") EXPECT_GT(covered, 5);
                const std::string name = std::string(kind) == "freecell" ? "freecell" : "klondike";
                f.screen.savePng(name + "-game-" + (longColumn ? "long-column-" : "dealt-") + size);
            }
        }
    }
}

// The pictures: each game at the start, mid-game with a hint, and won, small and large.
TEST(SolitaireScreen, Pictures)
{
    struct Game {
        const char* kind;
        const char* name;
        SolitaireOpening opening;
    };
    const std::vector<Game> games{
        {"solitaire", "klondike", freshDeal("1", "random", Klondike::winnableSeed(Klondike::Draw::one, 1))},
        {"freecell", "freecell", freshDeal("", "random", 1)},
        {"spider", "spider", freshDeal("2", "random", Spider::winnableSeed(Spider::Suits::two, 1))},
    };
    const std::vector<std::pair<int, int>> sizes{{440, 780}, {1280, 800}};
    for (const Game& g : games) {
        for (const auto& [w, h] : sizes) {
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            SolitaireScreenFixture f;
            ASSERT_TRUE(f.open(QString::fromLatin1(g.kind), g.opening, w, h));
            f.settle(100);
            f.screen.savePng(std::string(g.name) + "-game-start-" + size);

            const std::string kind = g.kind;
            if (kind == "solitaire") {
                dragOneMove<Klondike, KlondikeLayout>(f, Klondike::newGame(*g.opening.seed, Klondike::Draw::one));
            } else if (kind == "freecell") {
                dragOneMove<FreeCell, FreeCellLayout>(f, FreeCell::newGame(*g.opening.seed, FreeCell::Variant::standard));
            } else {
                dragOneMove<Spider, SpiderLayout>(f, Spider::newGame(*g.opening.seed, Spider::Suits::two));
            }
            EXPECT_EQ(text(f, "movesText"), QStringLiteral("Moves 1")) << kind;
            f.clickItem(QStringLiteral("hintButton"));
            f.scheduler.runPosted();
            f.scheduler.advance(42.0);
            f.settle(100);
            f.screen.savePng(std::string(g.name) + "-game-hint-" + size);

            // Won: the computer finishes the deal on virtual time.
            f.model().watchThisDeal();
            for (int i = 0; i < 400 && !f.state().value(QStringLiteral("won")).toBool(); ++i) {
                f.scheduler.advance(0.6);
            }
            ASSERT_TRUE(f.state().value(QStringLiteral("won")).toBool()) << g.kind;
            // The overlay scales in; on a busy machine that takes longer than it should.
            for (int i = 0; i < 100 && !shown(f.item(QStringLiteral("nextDealNote"))); ++i) f.settle(50);
            f.settle(300);
            EXPECT_EQ(text(f, "winTitle"), QStringLiteral("Solved!"));
            EXPECT_TRUE(shown(f.item(QStringLiteral("nextDealNote"))));
            EXPECT_FALSE(shown(f.item(QStringLiteral("winNewGameButton"))));
            f.screen.savePng(std::string(g.name) + "-game-won-watched-" + size);
        }
    }
}

// Measures (and prints; it does not judge) the frame time of a scripted drag of a run at
// 1280 × 800 on the software renderer: each pointer step is followed by one rendered frame,
// taken as a window grab (which draws what changed and hands out the window's picture). The
// screen test's own grab() is not used: it first lets the event loop run for 20 ms. The
// frame-time figures that count come from bench_solitaire_view (no grab at all).
TEST(SolitaireScreen, DragFrameTimeIsPrinted)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("freecell"), freshDeal("", "random", 1), 1280, 800));
    // The longest run the player can grab right now.
    auto longest = [&] {
        QVariantMap best;
        for (const QVariant& v : f.state().value(QStringLiteral("cards")).toList()) {
            const QVariantMap c = v.toMap();
            if (!c.value(QStringLiteral("takes")).toBool()) continue;
            if (best.isEmpty() || c.value(QStringLiteral("group")).toList().size() >
                                      best.value(QStringLiteral("group")).toList().size()) {
                best = c;
            }
        }
        return best;
    };
    // Played on until a run of four or more can be grabbed, then drawn as a player sees it.
    const FreeCell start = FreeCell::newGame(1, FreeCell::Variant::standard);
    const auto plan = FreeCell::solve(start, 400000);
    ASSERT_TRUE(plan);
    playThroughScreen<FreeCell, FreeCellLayout>(
        f, start, *plan, [&] { return longest().value(QStringLiteral("group")).toList().size() >= 4; });
    f.screen.root()->setProperty("animationsEnabled", true);
    f.settle(400);
    const QVariantMap best = longest();
    ASSERT_FALSE(best.isEmpty());
    const QPointF from = pointOf(best);
    QQuickWindow* window = f.screen.window();
    auto send = [&](QEvent::Type type, QPointF boardPoint, Qt::MouseButtons buttons) {
        const QPointF scene = f.board()->mapToScene(boardPoint);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, scene, scene, window->mapToGlobal(scene.toPoint()), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &e);
    };
    // The same frame with nothing moving, for scale.
    f.settle(20);
    double still = 0;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer timer;
        timer.start();
        (void)window->grabWindow();
        still += double(timer.nsecsElapsed()) / 1e6 / 10;
    }
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    std::vector<double> ms;
    constexpr int kFrames = 90;
    for (int i = 1; i <= kFrames; ++i) {
        const double t = double(i) / kFrames;
        const QPointF p = from + QPointF(260 * t, 140 * std::sin(t * 3.14159));
        QElapsedTimer timer;
        timer.start();
        send(QEvent::MouseMove, p, Qt::LeftButton);
        const QImage frame = window->grabWindow();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        ASSERT_FALSE(frame.isNull());
    }
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    EXPECT_EQ(f.item(QStringLiteral("solitaireBoard"))->property("dragIds").toList().size(), 0);
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms) sum += m;
    std::printf("[ frame time ] drag of %lld cards at 1280x800, software renderer, %d frames: mean %.2f ms, "
                "median %.2f ms, 95th %.2f ms, worst %.2f ms (%.0f frames/s at the mean); a still frame "
                "grabbed: %.2f ms\n",
                static_cast<long long>(best.value(QStringLiteral("group")).toList().size()), kFrames,
                sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back(), 1000.0 / (sum / ms.size()), still);
}
