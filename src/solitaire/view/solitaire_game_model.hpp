#pragma once

#include "core/defaults.hpp"
#include "core/scheduler.hpp"
#include "solitaire/solitaire_session.hpp"
#include "ui/view/watch_play_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace parlorix {

// What a solitaire screen needs from the program: where its timed work runs, where searches
// run, the records and saves, the domain that remembers the chosen variant and mode, the
// profile hooks (results, today) and the haptics setting. Sound goes to soundOutput().
struct SolitaireScreenServices {
    Scheduler& scheduler;
    SolverWorker& worker;
    SolitaireStore& store;
    Defaults& remembered;
    // Results, today's day number, cues and haptics (standardSolitaireHooks()); a missing cue or
    // haptic goes to soundOutput().
    SolitaireHooks hooks;
    // Missing: haptics are on.
    std::function<bool()> hapticsOn;
};

// How the app opens a game. play: the saved deal when there is one, else a fresh deal of the
// remembered variant and mode. fresh: a new deal of the given (or remembered) variant and mode,
// dropping nothing but replacing the save once a move is made. watch: the computer plays
// winnable deals and the player's save is left alone until the watcher takes a seat.
struct SolitaireOpening {
    enum class How { play, fresh, watch };
    How how = How::play;
    // Variant key ("1"/"3" Klondike, "1"/"2"/"4" Spider; FreeCell has one) and mode for fresh;
    // empty takes the remembered one.
    QString variantKey{};
    QString mode{};
    std::optional<std::uint64_t> seed{};
};

// One game kind behind the screen; the templates live in the source file.
class SolitaireDriver {
public:
    virtual ~SolitaireDriver() = default;
    virtual Signal<>& changed() = 0;
    virtual QVariantMap snapshot(double boardW, double boardH) = 0;
    virtual void setBoard(double w, double h) = 0;
    virtual bool tapCard(int id) = 0;
    virtual bool tapStock() = 0;
    virtual bool drop(int id, double dx, double dy) = 0;
    virtual void undo() = 0;
    virtual void askHint() = 0;
    virtual void watchThisDeal() = 0;
    virtual void stopWatching() = 0;
    virtual void winNewGame() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual std::shared_ptr<WatchPlay> watch() = 0;
    virtual void chooseRow(const std::string& key) = 0;
};

// The QML face of one solitaire deal (Klondike, FreeCell or Spider): the board as drawn cards
// and slot outlines for the board's size, the header's texts, and the player's actions. It owns
// the session; the app makes one per opened screen.
class SolitaireGameModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with a session")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QVariantMap state READ state NOTIFY changed)
    Q_PROPERTY(WatchPlayModel* watch READ watchModel NOTIFY changed)

public:
    // kind: "solitaire" (Klondike), "freecell" or "spider"; an unknown kind is Klondike.
    SolitaireGameModel(const QString& kind, SolitaireScreenServices services, SolitaireOpening opening = {},
                       QObject* parent = nullptr);
    ~SolitaireGameModel() override;

    QString kind() const { return kind_; }
    // Everything the screen draws, for the last board size given: texts, flags, "cards",
    // "slots", "cardWidth", "cardHeight", "newGameRows".
    QVariantMap state();
    WatchPlayModel* watchModel();

    Q_INVOKABLE void setBoardSize(double w, double h);
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE bool tapCard(int cardID);
    Q_INVOKABLE bool tapStock();
    // The grabbed card's place plus the translation is the drop point. A drop that names no
    // move or that the session refuses plays the blocked cue (and the haptic); false then.
    Q_INVOKABLE bool dropCard(int cardID, double dx, double dy);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void askHint();
    Q_INVOKABLE void watchThisDeal();
    Q_INVOKABLE void stopWatching();
    Q_INVOKABLE void setClean(bool clean);
    // A row of the new-game panel by its key: "restart", "variant:<key>", "winnable",
    // "daily", "watch".
    Q_INVOKABLE void chooseRow(const QString& key);
    // The win overlay's "New Game": the current variant, the remembered mode.
    Q_INVOKABLE void winNewGame();

    // The clock's text for s seconds: minutes (never folded into hours) and seconds.
    static QString clockText(std::int64_t seconds);

Q_SIGNALS:
    void changed();

private:
    void republish();

    QString kind_;
    std::unique_ptr<SolitaireDriver> driver_;
    ScopedConnection connection_;
    WatchPlayModel watchModel_;
    // Held while followed, so the model never follows a controller the session has let go.
    std::shared_ptr<WatchPlay> followed_;
    double boardW_ = 0, boardH_ = 0;
    QVariantMap state_;
    bool stale_ = true;
};

} // namespace parlorix
