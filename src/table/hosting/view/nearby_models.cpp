/*
 * Backs three screens with QObject models: the host's lobby, the guest's waiting room and the list
 * of tables found nearby. Getters mostly read the shared TableHost, GuestLobby or NearbyBrowser at
 * call time, and that object's changed signal is relayed so that QML reads them again. When a
 * session or remote table first appears, the lobby model builds one TableScreenModel over it and
 * keeps it. On the guest side the owner pushes its lobby in through JoinScreenModel::setState, and
 * button presses travel back out through std::function callbacks, during which the owner may
 * replace the calling model.
 */
#include "table/hosting/view/nearby_models.hpp"

#include "core/localizer.hpp"
#include "table/hosting/nearby_texts.hpp"
#include "ui/view/qt_text.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// Uses the app's maker when one was given and the plain model otherwise, so callers need no check
// of their own. The warning is handed on as source text, with no translation at this point.
TableScreenModel* makeModel(const TableModelMaker& maker, TableDriver& driver, const char* warning,
                            Scheduler& scheduler, SettingsStore& settings, QObject* parent)
{
    const QString leave = QString::fromLatin1(warning);
    return maker ? maker(driver, leave, parent) : new TableScreenModel(driver, scheduler, settings, leave, {}, parent);
}

// Minutes. 0 means no timer, which waitChoices labels "Never".
constexpr int kWaitChoices[] = {0, 2, 5, 10, 15};

} // namespace

// ---- Host ----

HostTableModel::HostTableModel(std::shared_ptr<TableHost> host, Scheduler& scheduler, SettingsStore& settings,
                               TableModelMaker makeTable, QObject* parent)
    : QObject(parent), host_(std::move(host)), scheduler_(scheduler), settings_(settings),
      makeTable_(std::move(makeTable)), nameField_(qs(settings.multiplayerNameShown()))
{
    connection_ = host_->changed.connect([this] { hostChanged(); });
    // The host may already have a session when this model is made. Running the handler once builds
    // the table model then, instead of waiting for the next change.
    hostChanged();
}

HostTableModel::~HostTableModel() = default;

void HostTableModel::hostChanged()
{
    // table_ is set once, so later changes during a running session keep the model that QML is
    // already showing.
    if (host_->session() && !table_) {
        table_ = makeModel(makeTable_, *host_->session(), kLeaveWarning, scheduler_, settings_, this);
        Q_EMIT tableChanged();
    }
    Q_EMIT changed();
}

QString HostTableModel::playerName() const { return nameField_; }
QString HostTableModel::tableName() const { return qs(host_->tableName()); }

QString HostTableModel::intro() const
{
    return qs(host_->isOnline()
                  ? parlorix::tr("Your friends online are connected. Add bots for empty seats and press Start when you like.")
                  : parlorix::tr("People nearby see your table under Tables nearby in the Poker Room. Start when you like, "
                       "or let the timer fill the empty seats with bots. People who arrive later can still sit "
                       "in for a bot, or watch."));
}

bool HostTableModel::tournament() const { return host_->tournament(); }
int HostTableModel::structure() const { return static_cast<int>(host_->structure()); }

QVariantList HostTableModel::structures() const
{
    QVariantList list;
    for (const auto s : kAllTournamentStructures) {
        list.append(QVariantMap{{"value", static_cast<int>(s)}, {"label", qs(title(s))}});
    }
    return list;
}

QString HostTableModel::structureBlurb() const { return qs(blurb(host_->structure())); }
int HostTableModel::seatCount() const { return static_cast<int>(host_->seatCount()); }

int HostTableModel::seatMinimum() const
{
    // The seat count may not drop below the players seated: 4 seated gives 4, while 0 to 2 seated
    // gives 2. setSeats applies the same floor.
    const auto seated = host_->seatedCount();
    return static_cast<int>(seated >= 3 ? seated : 2);
}

QString HostTableModel::seatsTitle() const
{
    return qs(trf("%lld seats", {static_cast<long long>(host_->seatCount())}));
}

int HostTableModel::waitMinutes() const { return static_cast<int>(host_->waitMinutes()); }

QVariantList HostTableModel::waitChoices() const
{
    QVariantList list;
    for (const int m : kWaitChoices) {
        list.append(QVariantMap{{"value", m},
                                {"label", m == 0 ? qs(parlorix::tr("Never")) : qs(trf("%lld min", {static_cast<long long>(m)}))}});
    }
    return list;
}

QString HostTableModel::hostName() const { return qs(host_->hostName()); }

QVariantList HostTableModel::guests() const
{
    QVariantList list;
    for (const auto& g : host_->guests()) {
        list.append(QVariantMap{{"id", qs(g.id)}, {"name", qs(g.name)}});
    }
    return list;
}

int HostTableModel::botCount() const { return static_cast<int>(host_->botCount()); }

int HostTableModel::openSeats() const
{
    // Floored at 0 so that the view gets no negative count if more are seated than there are
    // seats.
    return static_cast<int>(std::max<std::int64_t>(0, host_->seatCount() - host_->seatedCount()));
}

bool HostTableModel::canAddBot() const { return host_->seatedCount() < host_->seatCount(); }

QString HostTableModel::header() const
{
    return qs(trf("At the table (%lld of %lld)",
                  {static_cast<long long>(host_->seatedCount()), static_cast<long long>(host_->seatCount())}));
}

// Tests whether a value is present, not whether it is above zero: with 0 seconds left the
// countdown still counts as running.
bool HostTableModel::countdownRunning() const { return host_->secondsLeft().has_value(); }

QString HostTableModel::countdownLine() const
{
    if (!host_->secondsLeft()) {
        return qs(parlorix::tr("No timer. The game starts when you press Start."));
    }
    return qs(trf("Starts by itself in %@. Empty seats are filled with bots.", {countdownClock(*host_->secondsLeft())}));
}

QString HostTableModel::warning() const { return host_->warning() ? qs(*host_->warning()) : QString(); }

QString HostTableModel::startTitle() const
{
    // A host alone at the table, with no guest and no bot added, gets "Start with Bots".
    return qs(!host_->guests().empty() || host_->botCount() != 0 ? parlorix::tr("Start Game") : parlorix::tr("Start with Bots"));
}

void HostTableModel::appear()
{
    // Once a session exists the lobby is over, so showing the screen again must not restart the
    // countdown or advertise the table.
    if (host_->session()) {
        return;
    }
    host_->applyWaitMinutes();
    host_->advertise();
    host_->startTicker();
    host_->broadcastLobby();
}

void HostTableModel::setPlayerName(const QString& name)
{
    nameField_ = name;
    // Store the name before asking for the display name, which is read back from the settings. The
    // field keeps the typed text even where the two differ.
    settings_.setMultiplayerName(name.toStdString());
    host_->renameHost(settings_.multiplayerDisplayName());
    Q_EMIT changed();
}

void HostTableModel::setTableName(const QString& name) { host_->setTableName(name.toStdString()); }
void HostTableModel::setTournament(bool value) { host_->setTournament(value); }

void HostTableModel::setStructure(int index)
{
    // The index is a position in kAllTournamentStructures, while structures() hands out enum
    // values, so the enum's values must match the array order. An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(std::size(kAllTournamentStructures))) {
        host_->setStructure(kAllTournamentStructures[index]);
    }
}

void HostTableModel::setSeats(int value)
{
    // Nobody seated loses a place: asking for 3 with 5 seated gives 5. Asking for 0 with one
    // seated gives 2. The cap at kMaxSeats comes last, so it wins over the other bounds.
    std::int64_t v = std::max<std::int64_t>(value, host_->seatedCount());
    if (v < 3) {
        v = 2;
    }
    v = std::min<std::int64_t>(v, TableHost::kMaxSeats);
    host_->setSeatCount(v);
    host_->advertise();
    host_->broadcastLobby();
}

void HostTableModel::setWaitMinutes(int minutes)
{
    // Picking the value already set leaves the timer alone, since applyWaitMinutes is what
    // appear() uses to start the countdown again.
    if (minutes == host_->waitMinutes()) {
        return;
    }
    host_->setWaitMinutes(minutes);
    host_->applyWaitMinutes();
}

void HostTableModel::addBot() { host_->addBot(); }

void HostTableModel::removeBot()
{
    // The guard keeps the bot count from going negative, and skips the announcements when nothing
    // changes.
    if (host_->botCount() > 0) {
        host_->setBotCount(host_->botCount() - 1);
        host_->advertise();
        host_->broadcastLobby();
    }
}

void HostTableModel::removeGuest(const QString& id) { host_->removeGuest(id.toStdString()); }
void HostTableModel::start() { host_->start(false); }

// ---- Guest ----

GuestLobbyModel::GuestLobbyModel(std::shared_ptr<GuestLobby> lobby, Scheduler& scheduler, SettingsStore& settings,
                                 TableModelMaker makeTable, QObject* parent)
    : QObject(parent), lobby_(std::move(lobby)), scheduler_(scheduler), settings_(settings),
      makeTable_(std::move(makeTable))
{
    // A lobby already lost when first shown does not report the loss again.
    wasLost_ = lobby_->lostConnection();
    connection_ = lobby_->changed.connect([this] { lobbyChanged(); });
    // Picks up a table the lobby may already have. onLost is still empty here, because the owner
    // can set it only after construction.
    lobbyChanged();
    tick();
}

GuestLobbyModel::~GuestLobbyModel() = default;

void GuestLobbyModel::lobbyChanged()
{
    if (lobby_->table() && !table_) {
        table_ = makeModel(makeTable_, *lobby_->table(), kLeaveWarning, scheduler_, settings_, this);
        // endedReason and connectionLost are read from the table, which has its own signal.
        // Without this relay QML would miss changes that the lobby itself does not report.
        tableConnection_ = lobby_->table()->changed.connect([this] { Q_EMIT changed(); });
        Q_EMIT tableChanged();
    }
    Q_EMIT changed();
    // countdownLine is notified by this signal, not by changed, so a new lobby state needs both.
    Q_EMIT countdownChanged();
    if (lobby_->lostConnection() && !wasLost_) {
        // Set before the callback, so that a change arriving while onLost runs does not report the
        // same loss twice.
        wasLost_ = true;
        if (onLost) {
            onLost();
        }
    }
    // Follows the lobby back to false once the connection returns, which lets a later loss be
    // reported again. This still touches members after onLost, so an owner that replaces this
    // model there must delete it later, as setState does.
    wasLost_ = lobby_->lostConnection();
}

void GuestLobbyModel::tick()
{
    Q_EMIT countdownChanged();
    // Each run books the next one, a second later, whether or not a countdown is running. Only
    // countdownLine depends on the signal, so the other properties are not read again every
    // second.
    ticker_ = scheduler_.schedule(seconds(1), [this] { tick(); });
}

QString GuestLobbyModel::phase() const
{
    // The order matters: a table wins over a closed reason, and a closed reason wins over lobby
    // data that may still be held from before.
    if (lobby_->table()) {
        return QStringLiteral("table");
    }
    if (lobby_->closedReason()) {
        return QStringLiteral("closed");
    }
    return lobby_->lobby() ? QStringLiteral("lobby") : QStringLiteral("connecting");
}

QString GuestLobbyModel::waitingText() const
{
    return qs(lobby_->connected() ? parlorix::tr("Joining the table…") : parlorix::tr("Connecting…"));
}

QString GuestLobbyModel::closedReason() const { return lobby_->closedReason() ? qs(*lobby_->closedReason()) : QString(); }
QString GuestLobbyModel::tableName() const { return lobby_->lobby() ? qs(lobby_->lobby()->tableName) : QString(); }

QString GuestLobbyModel::subtitle() const
{
    if (!lobby_->lobby()) {
        return {};
    }
    const LobbyInfo& info = *lobby_->lobby();
    const std::string kind = info.mode.isSitAndGo() ? parlorix::tr("Sit & Go") : parlorix::tr("Cash table");
    return qs(trf("%@ · %lld seats · hosted by %@", {kind, static_cast<long long>(info.seatCount), info.hostName}));
}

QVariantList GuestLobbyModel::players() const
{
    QVariantList list;
    if (!lobby_->lobby()) {
        return list;
    }
    for (const auto& p : lobby_->lobby()->players) {
        // Host is tested before bot, so an entry with both flags is tagged "Host". An ordinary
        // player gets an empty tag.
        const std::string tag = p.isHost ? parlorix::tr("Host") : p.isBot ? parlorix::tr("Bot") : std::string();
        list.append(QVariantMap{{"id", static_cast<qint64>(p.id)},
                                {"name", qs(p.name)},
                                {"symbol", p.isBot ? "cpu" : "person.fill"},
                                {"tag", qs(tag)}});
    }
    return list;
}

bool GuestLobbyModel::countdownRunning() const { return lobby_->lobby() && lobby_->lobby()->secondsLeft; }

QString GuestLobbyModel::countdownLine() const
{
    if (!countdownRunning()) {
        return qs(parlorix::tr("Waiting for the host to start the game…"));
    }
    // The host's secondsLeft is a snapshot from when the lobby arrived. The time passed since then
    // goes in beside it, so the line can move on between two messages: 30 received 4 seconds ago
    // is passed as 30 and 4.0.
    const double since = std::chrono::duration<double>(scheduler_.now() - lobby_->lobbyReceivedAt()).count();
    const auto left = guestSecondsLeft(*lobby_->lobby()->secondsLeft, since);
    return qs(trf("Waiting for the host. The game starts by itself in %@.", {countdownClock(left)}));
}

QString GuestLobbyModel::endedReason() const
{
    const auto& t = lobby_->table();
    return t && t->endedReason() ? qs(*t->endedReason()) : QString();
}

bool GuestLobbyModel::connectionLost() const { return lobby_->table() && lobby_->table()->connectionLost(); }

void GuestLobbyModel::setSearch(bool reconnecting, bool gaveUp)
{
    // Owners can push the same state repeatedly through setState; only a real difference makes QML
    // read the properties again.
    if (reconnecting == reconnecting_ && gaveUp == gaveUp_) {
        return;
    }
    reconnecting_ = reconnecting;
    gaveUp_ = gaveUp;
    Q_EMIT changed();
}

// The owner may replace this object while it runs a callback: copy it first.
void GuestLobbyModel::back()
{
    if (auto f = onBack) f();
}
void GuestLobbyModel::reconnect()
{
    if (auto f = onReconnect) f();
}
void GuestLobbyModel::exit()
{
    if (auto f = onExit) f();
}

// ---- Join ----

JoinScreenModel::JoinScreenModel(NearbyBrowser& browser, Scheduler& scheduler, SettingsStore& settings,
                                 TableModelMaker makeTable, QObject* parent)
    : QObject(parent), browser_(browser), scheduler_(scheduler), settings_(settings), makeTable_(std::move(makeTable)),
      nameField_(qs(settings.multiplayerNameShown()))
{
    connection_ = browser_.changed.connect([this] { Q_EMIT changed(); });
    // The name field is read from the settings once, in the initializer list. A later settings
    // change notifies QML but does not overwrite what the player typed.
    settingsConnection_ = settings_.changed.connect([this] { Q_EMIT changed(); });
}

JoinScreenModel::~JoinScreenModel() = default;

QString JoinScreenModel::playerName() const { return nameField_; }

QVariantList JoinScreenModel::tables() const
{
    QVariantList list;
    // A row with a game set also needs cardTablesJoinable_: while that is false, both canJoin and
    // canWatch are false whatever the table offers.
    for (const auto& t : browser_.tables()) {
        list.append(QVariantMap{{"id", qs(t.id)},
                                {"tableName", qs(t.tableName)},
                                {"summary", qs(summaryLine(t))},
                                {"symbol", qs(tableSymbol(t))},
                                {"actionTitle", qs(actionTitle(t))},
                                {"canJoin", offersJoin(t) && (!t.game || cardTablesJoinable_)},
                                {"canWatch", offersWatch(t) && (!t.game || cardTablesJoinable_)},
                                {"otherVersion", t.version != protocolVersion}});
    }
    return list;
}

QString JoinScreenModel::error() const { return browser_.error() ? qs(*browser_.error()) : QString(); }

void JoinScreenModel::setState(const std::shared_ptr<GuestLobby>& lobby, bool cardLobby, bool reconnecting, bool gaveUp)
{
    // The view model is rebuilt only when the lobby pointer differs, so repeated calls for the
    // same lobby keep its table model and screen state.
    if (lobby != shownLobby_) {
        shownLobby_ = lobby;
        GuestLobbyModel* old = lobby_;
        lobby_ = nullptr;
        if (lobby) {
            lobby_ = new GuestLobbyModel(lobby, scheduler_, settings_, makeTable_, this);
            lobby_->onLost = [this] {
                if (auto f = onLost) f();
            };
            lobby_->onBack = [this] {
                if (auto f = onBack) f();
            };
            // Reconnecting runs the owner's onBack, just as going back does. Setting it also makes
            // canReconnect true, and it happens before lobbyChanged so that QML sees it on the
            // first read.
            lobby_->onReconnect = lobby_->onBack;
            lobby_->onExit = [this] { exit(); };
        }
        Q_EMIT lobbyChanged();
        // Deleted later for two reasons: this call may come from inside one of the old model's own
        // callbacks, and QML must first move off it through lobbyChanged.
        if (old) {
            old->deleteLater();
        }
    }
    if (lobby_) {
        lobby_->setSearch(reconnecting, gaveUp);
    }
    if (cardTable_ != cardLobby) {
        cardTable_ = cardLobby;
        Q_EMIT changed();
    }
}

void JoinScreenModel::setPlayerName(const QString& name)
{
    nameField_ = name;
    settings_.setMultiplayerName(name.toStdString());
}

void JoinScreenModel::join(const QString& id, bool spectate)
{
    const std::string wanted = id.toStdString();
    // The id is looked up in the current list, so a table that has disappeared since the row was
    // drawn is ignored.
    for (const auto& t : browser_.tables()) {
        if (t.id == wanted) {
            if (auto f = onJoin) f(t, spectate);
            // Leave at once: onJoin may change the browser's list, and the loop must not go on
            // over it.
            return;
        }
    }
}

void JoinScreenModel::setCardTablesJoinable(bool joinable)
{
    cardTablesJoinable_ = joinable;
    Q_EMIT changed();
}

void JoinScreenModel::exit()
{
    // onExit must leave this object alive, since the signal is emitted on it afterwards.
    if (auto f = onExit) f();
    Q_EMIT exitRequested();
}

} // namespace parlorix
