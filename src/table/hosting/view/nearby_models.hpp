#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "core/tr_noop.hpp"
#include "net/nearby_browser.hpp"
#include "profile/settings_store.hpp"
#include "table/hosting/guest_lobby.hpp"
#include "table/hosting/table_host.hpp"
#include "table/view/table_screen_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace parlorix {

// How a screen that shows a table builds its table model: the app joins the effects and the
// hand history; without a maker the plain table model is used.
using TableModelMaker = std::function<TableScreenModel*(TableDriver& driver, QString leaveWarning, QObject* parent)>;

// The host's screen over a TableHost: the lobby's setup, seat list, countdown and start, and,
// once the game runs, the table model over the host's session.
class HostTableModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app over a table host")
    Q_PROPERTY(QString playerName READ playerName NOTIFY changed)
    Q_PROPERTY(QString tableName READ tableName NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(bool tournament READ tournament NOTIFY changed)
    Q_PROPERTY(int structure READ structure NOTIFY changed)
    Q_PROPERTY(QVariantList structures READ structures CONSTANT)
    Q_PROPERTY(QString structureBlurb READ structureBlurb NOTIFY changed)
    Q_PROPERTY(int seatCount READ seatCount NOTIFY changed)
    Q_PROPERTY(int seatMinimum READ seatMinimum NOTIFY changed)
    Q_PROPERTY(QString seatsTitle READ seatsTitle NOTIFY changed)
    Q_PROPERTY(int waitMinutes READ waitMinutes NOTIFY changed)
    Q_PROPERTY(QVariantList waitChoices READ waitChoices CONSTANT)
    Q_PROPERTY(QString hostName READ hostName NOTIFY changed)
    Q_PROPERTY(QVariantList guests READ guests NOTIFY changed)
    Q_PROPERTY(int botCount READ botCount NOTIFY changed)
    Q_PROPERTY(int openSeats READ openSeats NOTIFY changed)
    Q_PROPERTY(bool canAddBot READ canAddBot NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY changed)
    Q_PROPERTY(QString countdownLine READ countdownLine NOTIFY changed)
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(QString startTitle READ startTitle NOTIFY changed)
    Q_PROPERTY(TableScreenModel* table READ table NOTIFY tableChanged)

public:
    HostTableModel(std::shared_ptr<TableHost> host, Scheduler& scheduler, SettingsStore& settings,
                   TableModelMaker makeTable = {}, QObject* parent = nullptr);
    ~HostTableModel() override;

    static constexpr const char* kLeaveWarning =
        trNoop("The table closes for everyone. Players still at the table are sent back to the menu.");

    QString playerName() const;
    QString tableName() const;
    QString intro() const;
    bool tournament() const;
    int structure() const;
    QVariantList structures() const;
    QString structureBlurb() const;
    int seatCount() const;
    int seatMinimum() const;
    QString seatsTitle() const;
    int waitMinutes() const;
    QVariantList waitChoices() const;
    QString hostName() const;
    QVariantList guests() const;
    int botCount() const;
    int openSeats() const;
    bool canAddBot() const;
    QString header() const;
    bool countdownRunning() const;
    QString countdownLine() const;
    QString warning() const;
    QString startTitle() const;
    TableScreenModel* table() const { return table_; }

    // The lobby came on screen: the countdown starts again from its full length.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void setPlayerName(const QString& name);
    Q_INVOKABLE void setTableName(const QString& name);
    Q_INVOKABLE void setTournament(bool value);
    Q_INVOKABLE void setStructure(int index);
    Q_INVOKABLE void setSeats(int value);
    Q_INVOKABLE void setWaitMinutes(int minutes);
    Q_INVOKABLE void addBot();
    Q_INVOKABLE void removeBot();
    Q_INVOKABLE void removeGuest(const QString& id);
    Q_INVOKABLE void start();

    TableHost& host() const { return *host_; }

Q_SIGNALS:
    void changed();
    void tableChanged();

private:
    void hostChanged();

    std::shared_ptr<TableHost> host_;
    Scheduler& scheduler_;
    SettingsStore& settings_;
    TableModelMaker makeTable_;
    TableScreenModel* table_ = nullptr;
    // The "Your name" field: it starts with the profile's name while no multiplayer name is
    // stored, then shows what the player types (an emptied field stays empty).
    QString nameField_;
    ScopedConnection connection_;
};

// The poker guest's screen over a GuestLobby: the waiting room (connecting, the host's lobby
// and countdown, or why it ended) and, once the game runs, the remote table's model and how it
// ended. The owner's search state (reconnecting, gaveUp) comes in through setSearch.
class GuestLobbyModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app over a guest lobby")
    // "connecting", "lobby", "closed" or "table".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(QString closedReason READ closedReason NOTIFY changed)
    Q_PROPERTY(QString tableName READ tableName NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY changed)
    Q_PROPERTY(QString countdownLine READ countdownLine NOTIFY countdownChanged)
    Q_PROPERTY(TableScreenModel* table READ table NOTIFY tableChanged)
    Q_PROPERTY(QString endedReason READ endedReason NOTIFY changed)
    Q_PROPERTY(bool connectionLost READ connectionLost NOTIFY changed)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY changed)
    Q_PROPERTY(bool gaveUp READ gaveUp NOTIFY changed)
    Q_PROPERTY(bool canReconnect READ canReconnect NOTIFY changed)

public:
    GuestLobbyModel(std::shared_ptr<GuestLobby> lobby, Scheduler& scheduler, SettingsStore& settings,
                    TableModelMaker makeTable = {}, QObject* parent = nullptr);
    ~GuestLobbyModel() override;

    static constexpr const char* kLeaveWarning = trNoop("A bot takes your seat and the others keep playing.");

    QString phase() const;
    QString waitingText() const;
    QString closedReason() const;
    QString tableName() const;
    QString subtitle() const;
    QVariantList players() const;
    bool countdownRunning() const;
    QString countdownLine() const;
    TableScreenModel* table() const { return table_; }
    QString endedReason() const;
    bool connectionLost() const;
    bool reconnecting() const { return reconnecting_; }
    bool gaveUp() const { return gaveUp_; }
    bool canReconnect() const { return static_cast<bool>(onReconnect); }

    void setSearch(bool reconnecting, bool gaveUp);
    GuestLobby& lobby() const { return *lobby_; }

    // What the screen's buttons run; the owner decides.
    std::function<void()> onLost;
    std::function<void()> onBack;
    std::function<void()> onReconnect;
    std::function<void()> onExit;

    Q_INVOKABLE void back();
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void exit();

Q_SIGNALS:
    void changed();
    void countdownChanged();
    void tableChanged();

private:
    void lobbyChanged();
    void tick();

    std::shared_ptr<GuestLobby> lobby_;
    Scheduler& scheduler_;
    SettingsStore& settings_;
    TableModelMaker makeTable_;
    TableScreenModel* table_ = nullptr;
    ScopedConnection connection_;
    ScopedConnection tableConnection_;
    bool wasLost_ = false;
    bool reconnecting_ = false;
    bool gaveUp_ = false;
    Task ticker_;
};

// The join screen: the player's name, the tables found nearby with what each offers, and the
// guest lobby of the table joined (pushed in by the owner, which holds the join model).
class JoinScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app over a join model")
    Q_PROPERTY(QString playerName READ playerName NOTIFY changed)
    Q_PROPERTY(QVariantList tables READ tables NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(GuestLobbyModel* lobby READ lobby NOTIFY lobbyChanged)
    Q_PROPERTY(bool cardTable READ cardTable NOTIFY changed)

public:
    JoinScreenModel(NearbyBrowser& browser, Scheduler& scheduler, SettingsStore& settings,
                    TableModelMaker makeTable = {}, QObject* parent = nullptr);
    ~JoinScreenModel() override;

    QString playerName() const;
    QVariantList tables() const;
    QString error() const;
    GuestLobbyModel* lobby() const { return lobby_; }
    bool cardTable() const { return cardTable_; }

    // The owner's state: the poker lobby in use (or none), a card-table lobby in use, and its
    // search for a lost table.
    void setState(const std::shared_ptr<GuestLobby>& lobby, bool cardLobby, bool reconnecting, bool gaveUp);

    std::function<void(const FoundTable& table, bool spectate)> onJoin;
    std::function<void()> onLost;
    std::function<void()> onBack;
    std::function<void()> onExit;
    // Whether friends' card tables can be joined from this screen (their guest screen is built
    // in); when not, their rows offer no buttons.
    void setCardTablesJoinable(bool joinable);

    Q_INVOKABLE void setPlayerName(const QString& name);
    Q_INVOKABLE void join(const QString& id, bool spectate);
    // "Back" on the list, or leaving from a guest screen: onExit, then exitRequested.
    Q_INVOKABLE void exit();

Q_SIGNALS:
    void changed();
    void lobbyChanged();
    void exitRequested();

private:
    NearbyBrowser& browser_;
    Scheduler& scheduler_;
    SettingsStore& settings_;
    TableModelMaker makeTable_;
    GuestLobbyModel* lobby_ = nullptr;
    std::shared_ptr<GuestLobby> shownLobby_;
    bool cardTable_ = false;
    bool cardTablesJoinable_ = false;
    QString nameField_; // as HostTableModel's
    ScopedConnection connection_;
    ScopedConnection settingsConnection_;
};

} // namespace parlorix
