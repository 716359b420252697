#pragma once

#include "app/navigation.hpp"
#include "app/poker_room.hpp"
#include "core/signal.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace parlorix {

class Defaults;
class Scheduler;
class SavedPokerStore;
class SettingsStore;
class StatsStore;
class StarStore;
class CardGameStore;
class ProgressStore;
class TableSession;
class TableHost;

// The root view's bridge: the navigation state (screen, last room, menu sheet), the objects the
// current screen runs on, and the figures the concourse, rooms and statistics sheet show. QML
// lays out; every rule of where a click leads lives in Navigation and here.
class AppModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString screen READ screen NOTIFY navigationChanged)
    Q_PROPERTY(QString room READ room NOTIFY navigationChanged)
    Q_PROPERTY(QString game READ game NOTIFY navigationChanged)
    Q_PROPERTY(bool watching READ watching NOTIFY navigationChanged)
    Q_PROPERTY(QString lastRoom READ lastRoom NOTIFY navigationChanged)
    Q_PROPERTY(QString sheet READ sheet NOTIFY navigationChanged)
    Q_PROPERTY(int screenSerial READ screenSerial NOTIFY navigationChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString locale READ locale NOTIFY languageChanged)
    Q_PROPERTY(qint64 stars READ stars NOTIFY storesChanged)
    Q_PROPERTY(QString starsText READ starsText NOTIFY storesChanged)
    Q_PROPERTY(QString recordPill READ recordPill NOTIFY storesChanged)
    Q_PROPERTY(QVariantList statsSections READ statsSections NOTIFY storesChanged)
    Q_PROPERTY(bool hasSavedPoker READ hasSavedPoker NOTIFY savedPokerChanged)
    Q_PROPERTY(QString savedPokerLine READ savedPokerLine NOTIFY savedPokerChanged)
    // The saved game is a table hosted for friends: "Continue" opens it for them again.
    Q_PROPERTY(bool savedPokerHosted READ savedPokerHosted NOTIFY savedPokerChanged)
    Q_PROPERTY(bool replaceQuestion READ replaceQuestion NOTIFY replaceQuestionChanged)
    Q_PROPERTY(bool splashShowing READ splashShowing NOTIFY splashChanged)

public:
    explicit AppModel(QObject* parent = nullptr);
    AppModel(Scheduler& scheduler, Defaults& defaults, SettingsStore& settings, StatsStore& stats, StarStore& stars,
             CardGameStore& cards, ProgressStore& progress, SavedPokerStore& saves, QObject* parent = nullptr);
    ~AppModel() override;

    QString screen() const;
    QString room() const;
    QString game() const;
    bool watching() const;
    QString lastRoom() const;
    QString sheet() const;
    int screenSerial() const { return screenSerial_; }
    QString language() const;
    QString locale() const;
    qint64 stars() const;
    QString starsText() const;
    QString recordPill() const;
    QVariantList statsSections() const;
    bool hasSavedPoker() const;
    QString savedPokerLine() const;
    bool savedPokerHosted() const;
    bool replaceQuestion() const { return pendingReplace_.has_value(); }
    bool splashShowing() const { return splashShowing_; }

    const Navigation& navigation() const { return nav_; }
    const std::shared_ptr<TableSession>& pokerSession() const { return poker_; }
    // The Hold'em table hosted for friends nearby (case "hostPoker"), new or resumed.
    const std::shared_ptr<TableHost>& hostedPoker() const { return hostedPoker_; }

    // Navigation.
    Q_INVOKABLE void enterRoom(const QString& room);
    Q_INVOKABLE void backToLobby();
    Q_INVOKABLE void leaveGame();
    Q_INVOKABLE void openSheet(const QString& sheet);
    Q_INVOKABLE void closeSheet();
    // The rewards sheet's "Open Style": the style sheet half a second later.
    Q_INVOKABLE void openStyleSoon();

    // Room actions.
    Q_INVOKABLE void startCards(const QString& kind);
    Q_INVOKABLE void startStay(bool watching);
    Q_INVOKABLE void setUpTable(const QString& kind, bool host);
    Q_INVOKABLE void watchComputers(const QString& kind);
    // The room's nearby tables: the join screen (its case builds the nearby-tables model).
    Q_INVOKABLE void showJoin();
    // Hold'em against computers: format "sng" or "cash", a structure name, a seat count. Over a
    // saved game this first asks the replace question.
    Q_INVOKABLE void startPoker(const QString& format, const QString& structure, int seats);
    Q_INVOKABLE void watchPoker(const QString& format, const QString& structure, int seats);
    // The saved game: a solo table resumes against the computers, a hosted one opens again
    // for friends nearby (its seats held for them).
    Q_INVOKABLE void continuePoker();
    // A Hold'em table for friends nearby, set up as chosen: the host's lobby. Over a saved
    // game this first asks the replace question.
    Q_INVOKABLE void hostPoker(const QString& format, const QString& structure, int seats);
    // The answer to "A saved game will be replaced": true starts the waiting table.
    Q_INVOKABLE void answerReplace(bool replace);

    // The splash is on screen: it goes 1.3 s later, whatever else happens.
    Q_INVOKABLE void splashShown();
    // The window was first shown / became active.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void becameActive();

    // {raw, title, blurb, accent, top, bottom, second, icon} of a room.
    Q_INVOKABLE QVariantMap roomInfo(const QString& room) const;
    // {raw, title, blurb} of a card game kind.
    Q_INVOKABLE QVariantMap gameInfo(const QString& kind) const;
    // [{raw, title, blurb}] of the sit-and-go structures.
    Q_INVOKABLE QVariantList structures() const;
    Q_INVOKABLE QString difficultyTitle() const;
    // The online table (the friends sheet's invitation); an accepted invitation opens it only
    // over the concourse or a room.
    void showOnline();
    bool canOpenOnline() const;

Q_SIGNALS:
    void navigationChanged();
    void languageChanged();
    void storesChanged();
    void savedPokerChanged();
    void replaceQuestionChanged();
    void splashChanged();

private:
    void showPoker(std::shared_ptr<TableSession> session, bool watching);
    void showHostedPoker(std::shared_ptr<TableHost> host);
    // A new solo or hosted table, after the replace question when a game is saved.
    void askOrOpenPokerTable(const PokerTableChoice& choice, bool hosted);
    void openPokerTable(const PokerTableChoice& choice, bool hosted);
    void releasePayload();
    void onNavigation();

    Scheduler& scheduler_;
    Defaults& defaults_;
    SettingsStore& settings_;
    StatsStore& stats_;
    StarStore& stars_;
    CardGameStore& cards_;
    ProgressStore& progress_;
    SavedPokerStore& saves_;
    Navigation nav_;
    Navigation::Screen shown_;
    int screenSerial_ = 0;
    std::shared_ptr<TableSession> poker_;
    std::shared_ptr<TableHost> hostedPoker_;
    std::optional<PokerTableChoice> pendingReplace_;
    bool pendingReplaceHosts_ = false; // the question waits to open a hosted table
    std::string languageSeen_;
    std::vector<ScopedConnection> connections_;
    Task styleTask_;
    Task splashTask_;
    bool splashShowing_ = true;
};

} // namespace parlorix
