#pragma once

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "solitaire/solitaire_layout.hpp"
#include "solitaire/view/solitaire_game_model.hpp"
#include "sound/sound_output.hpp"
#include "support/recording_sound.hpp"
#include "support/screen_test.hpp"

#include <QPointF>
#include <gtest/gtest.h>
#include <QQuickItem>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace parlorix::testing {

// Every cue and haptic the screen sends, in order.
struct RecordingSound final : testing_sound::RecordingSound {
    long count(SoundCue cue) const
    {
        const auto all = cues();
        return std::count(all.begin(), all.end(), cue);
    }
};

// One solitaire screen over an in-memory store, on virtual time, with the searches run at once.
class SolitaireScreenFixture {
public:
    SolitaireScreenFixture();
    ~SolitaireScreenFixture();

    // Opens the screen for kind with the opening, at width × height; animations off unless
    // asked for. False (with the errors printed) when the screen does not load.
    bool open(const QString& kind, SolitaireOpening opening, int width = 440, int height = 780,
              bool animations = false);

    SolitaireGameModel& model() { return *model_; }
    QVariantMap state() { return model_->state(); }
    QQuickItem* board() { return screen.findItem(QStringLiteral("solitaireBoard")); }
    QQuickItem* item(const QString& name) { return screen.findItem(name); }
    QSizeF boardSize();
    // The drawn card of an id (repeater delegates are found through the item tree).
    QQuickItem* cardItem(int id);

    // Pointer input through the window, in board coordinates.
    void clickBoard(QPointF at);
    void dragBoard(QPointF from, QPointF to, int steps = 6);
    void press(QPointF at);
    void moveTo(QPointF at);
    void release(QPointF at);
    void clickItem(const QString& objectName);
    // Where the stock slot is, in board coordinates.
    QPointF stockPoint();
    // Lets the event loop run (bindings, deferred calls), without real waiting for long.
    void settle(int ms = 5) { screen.wait(ms); }

    ManualScheduler scheduler;
    InlineSolverWorker worker;
    MemoryDefaults defaults;
    SolitaireStore store{&defaults};
    // Installed before the screen and removed after it.
    RecordingSound sound;

private:
    // Made before the screen and destroyed after it: the screen stops the session as it goes.
    std::unique_ptr<SolitaireGameModel> model_;

public:
    ScreenTest screen;
};

// The card a move picks up and where it must be let go, found through the layout: the
// placed card whose drop at its place after the move names exactly that move.
template <typename G, typename L>
struct ScreenMove {
    bool stock = false;
    int cardID = -1;
    std::optional<typename G::Source> source{};
    BoardPoint from{};
    BoardPoint to{};
};

template <typename G, typename L>
std::optional<ScreenMove<G, L>> screenMoveFor(const G& game, const typename G::Move& m, double w, double h)
{
    if (const auto s = game.stockMove(); s && *s == m) {
        return ScreenMove<G, L>{true};
    }
    G next = game;
    if (!next.apply(m)) {
        return std::nullopt;
    }
    const L before(game, w, h);
    const L after(next, w, h);
    const auto now = before.places(game);
    const auto later = after.places(next);
    // Where the grabbed card goes is where it is let go; a move that takes the cards off the
    // board (a completed Spider run) is dropped on any point of the target pile instead.
    std::vector<BoardPoint> targets;
    for (const auto& [id, p] : now) targets.push_back(p.point);
    for (const auto& s : before.slots(game)) targets.push_back(s.point);
    for (const auto& [id, p] : now) {
        if (!p.source) continue;
        const auto it = later.find(id);
        if (it == later.end() || it->second.point == p.point) continue;
        const auto drop = before.dropMove(*p.source, game, it->second.point);
        if (drop && *drop == m) {
            return ScreenMove<G, L>{false, id, p.source, p.point, it->second.point};
        }
    }
    for (const auto& [id, p] : now) {
        if (!p.source) continue;
        const auto it = later.find(id);
        if (it != later.end() && it->second.point == p.point) continue;
        for (const BoardPoint& t : targets) {
            const auto drop = before.dropMove(*p.source, game, t);
            if (drop && *drop == m) {
                return ScreenMove<G, L>{false, id, p.source, p.point, t};
            }
        }
    }
    return std::nullopt;
}

struct PlayCount {
    int clicks = 0;
    int drags = 0;
    int stock = 0;
    int runDrags = 0; // drags that carried more than one card
};

// Plays the plan move by move through the screen: the stock by a click on its slot, a move the
// card's own click makes by a click on every other such move, everything else by dragging the
// grabbed card to where the move puts it. Once the deal can finish by itself, time runs on;
// stopWhen, when given and true after a move, ends the replay there.
template <typename G, typename L>
PlayCount playThroughScreen(SolitaireScreenFixture& f, G game, const std::vector<typename G::Move>& plan,
                             const std::function<bool()>& stopWhen = {})
{
    PlayCount count;
    const QSizeF size = f.boardSize();
    bool clickNext = true;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto& m = plan[i];
        const auto sm = screenMoveFor<G, L>(game, m, size.width(), size.height());
        if (!sm) {
            ADD_FAILURE() << "move " << i << " has no card on screen";
            return count;
        }
        bool clicked = false;
        if (sm->stock) {
            f.clickBoard(f.stockPoint());
            ++count.stock;
        } else {
            const auto tap = game.tapMove(*sm->source);
            if (tap && *tap == m && clickNext) {
                const double ch = f.state().value(QStringLiteral("cardHeight")).toDouble();
                f.clickBoard(QPointF(sm->from.x, sm->from.y - ch / 2 + 3));
                ++count.clicks;
                clicked = true;
            } else {
                // Grabbed by its top edge, the part of a card in a fan that shows; the drop
                // point is the card's centre all the same.
                const double ch = f.state().value(QStringLiteral("cardHeight")).toDouble();
                const QPointF grab(sm->from.x, sm->from.y - ch / 2 + 3);
                f.dragBoard(grab, grab + QPointF(sm->to.x - sm->from.x, sm->to.y - sm->from.y));
                ++count.drags;
                const L layout(game, size.width(), size.height());
                if (layout.places(game).at(sm->cardID).group.size() > 1) ++count.runDrags;
            }
            if (tap && *tap == m) clickNext = !clickNext;
        }
        game.apply(m);
        f.scheduler.runPosted();
        const QString moves = f.state().value(QStringLiteral("movesText")).toString();
        if (moves != QStringLiteral("Moves %1").arg(moveCount(game))) {
            ADD_FAILURE() << "after move " << i << " the screen shows " << moves.toStdString() << ", expected "
                          << moveCount(game) << " (card " << sm->cardID << " from " << sm->from.x << "," << sm->from.y
                          << " to " << sm->to.x << "," << sm->to.y << ", stock " << sm->stock << ", blocked cues "
                          << f.sound.count(SoundCue::blocked) << (clicked ? ", by a click" : ", by a drag") << ")";
            return count;
        }
        if (stopWhen && stopWhen()) {
            return count;
        }
        if (game.canAutoFinish()) {
            break;
        }
    }
    f.scheduler.advance(120.0);
    f.settle(5);
    return count;
}

} // namespace parlorix::testing
