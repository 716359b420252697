/*
 * Builds the models behind the nearby join screen and the hosted Hold'em screen once QML has set
 * their properties. Each builder gathers what its model runs on in a parts struct, held as an
 * untyped keep_ and handed with the model to releaseAfterScreen at destruction. Both pass their
 * parts' recorder list to recordingTables, so the recorders live as long as the parts do.
 */
#include "app/screens/nearby_screens.hpp"

#include "app/app_model.hpp"
#include "app/screens/poker_hosting.hpp"
#include "app/screens/screen_release.hpp"
#include "cardtables/join_model.hpp"
#include "core/app_lifecycle.hpp"
#include "history/hand_history_store.hpp"
#include "history/hand_recorder.hpp"
#include "profile/progress_store.hpp"
#include "net/nearby_browser.hpp"
#include "profile/settings_store.hpp"
#include "table/saved_poker_store.hpp"
#include "table/hosting/table_host.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_TablePlugin)

namespace parlorix {

// The table screens of nearby and online play record the player's own hands in the hand history, as the
// poker room's tables do. Each table model gets its recorder, kept by the builder.
TableModelMaker recordingTables(HandRecorders recorders)
{
    // The table model's record hook holds a bare recorder pointer, so the shared list must outlive
    // the model. The list may grow meanwhile: it stores unique_ptrs, and moving those leaves the
    // recorders where they are.
    return [recorders](TableDriver& driver, QString leaveWarning, QObject* parent) {
        auto recorder = std::make_unique<HandRecorder>(HandHistoryStore::shared());
        TableScreenModel::Extras extras;
        extras.record = [r = recorder.get()](const TableState& state) { r->observe(state); };
        extras.progress = &ProgressStore::shared();
        recorders->push_back(std::move(recorder));
        return new TableScreenModel(driver, mainScheduler(), SettingsStore::shared(), leaveWarning, std::move(extras),
                                    parent);
    };
}

namespace {

struct JoinParts {
    std::shared_ptr<JoinModel> join;
    HandRecorders recorders = std::make_shared<std::vector<std::unique_ptr<HandRecorder>>>();
    ScopedConnection changed;
};

// Members are destroyed in reverse order, so `active` disconnects before `host` is dropped and its
// callback can use a bare host pointer.
struct HostParts {
    std::shared_ptr<TableHost> host;
    HandRecorders recorders = std::make_shared<std::vector<std::unique_ptr<HandRecorder>>>();
    // The window becoming active advertises the table again.
    ScopedConnection active;
};

} // namespace

bool NearbyPlay::ready() const { return nearbyTransport() != nullptr; }

NearbyJoinScreenBuilder::NearbyJoinScreenBuilder(QObject* parent) : QObject(parent) {}

NearbyJoinScreenBuilder::~NearbyJoinScreenBuilder()
{
    // keep_ is empty when there was no transport, so there is nothing to leave. The cast holds
    // because componentComplete() stores only JoinParts here.
    if (keep_) {
        // Leaving the join screen leaves the table and ends any search.
        static_cast<JoinParts*>(keep_.get())->join->leave();
    }
    releaseAfterScreen(model_, std::move(keep_));
}

void NearbyJoinScreenBuilder::componentComplete()
{
    NearbyTransport* transport = nearbyTransport();
    if (!transport) return;
    auto parts = std::make_shared<JoinParts>();
    // A join handed over by a room is taken once and is already joining its table, so no new
    // browser is made for it.
    parts->join = takeRoomJoin();
    if (!parts->join) {
        parts->join = JoinModel::create(mainScheduler(), transport->makeBrowser(), true, nearbyJoinOptions());
    }
    model_ = new JoinScreenModel(parts->join->browser(), mainScheduler(), SettingsStore::shared(),
                                 recordingTables(parts->recorders), this);
    // The callbacks use a bare pointer because keep_ holds the join. A shared pointer inside
    // `publish`, which the join's own signal stores, would make the join keep itself alive.
    JoinModel* join = parts->join.get();
    model_->onJoin = [join](const FoundTable& table, bool spectate) { join->join(table, spectate); };
    model_->onLost = [join] { join->startReconnecting(); };
    model_->onBack = [join] { join->backToTables(); };
    model_->onExit = [join] { join->leave(); };
    auto* model = model_;
    auto publish = [join, model] {
        model->setState(join->lobby(), join->cardLobby() != nullptr, join->reconnecting(), join->gaveUp());
    };
    parts->changed = join->changed.connect(publish);
    // The signal reports only later changes, and a join taken from a room may already have a
    // lobby.
    publish();
    model_->setCardTablesJoinable(true);
    cards_ = new CardJoinModel(parts->join, model_);
    keep_ = parts;
    Q_EMIT modelChanged();
}

HoldemHostScreenBuilder::HoldemHostScreenBuilder(QObject* parent) : QObject(parent) {}

HoldemHostScreenBuilder::~HoldemHostScreenBuilder()
{
    // A host that came from the app is left running when this screen goes.
    if (ownsHost_) close();
    releaseAfterScreen(model_, std::move(keep_));
}

void HoldemHostScreenBuilder::close()
{
    if (keep_) {
        static_cast<HostParts*>(keep_.get())->host->close();
    }
}

void HoldemHostScreenBuilder::componentComplete()
{
    auto parts = std::make_shared<HostParts>();
    parts->host = app_ ? app_->hostedPoker() : nullptr;
    // If no host can be made either, keep_ and the model stay null and close() does nothing.
    if (!parts->host) {
        parts->host = makeNearbyPokerHost(SavedPokerStore::shared(), std::nullopt);
        ownsHost_ = true;
    }
    if (!parts->host) return;
    parts->active = appBecameActive().connect([host = parts->host.get()] { host->appBecameActive(); });
    model_ = new HostTableModel(parts->host, mainScheduler(), SettingsStore::shared(), recordingTables(parts->recorders),
                                this);
    keep_ = parts;
    Q_EMIT modelChanged();
}

} // namespace parlorix
