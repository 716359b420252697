#include "table/hosting/online_table.hpp"

namespace parlorix {

std::shared_ptr<OnlineTable> OnlineTable::create(std::shared_ptr<OnlineModel> model, Scheduler& scheduler,
                                                 Options options)
{
    std::shared_ptr<OnlineTable> table(new OnlineTable(std::move(model), scheduler, std::move(options)));
    std::weak_ptr<OnlineTable> weak = table;
    table->foundConnection_ = table->model_->matchFound.connect([weak] {
        if (auto self = weak.lock()) {
            self->matchFound();
        }
    });
    // A match found before we listened (the model reports it once).
    if (table->model_->link() && !table->model_->hasTable()) {
        table->matchFound();
    }
    return table;
}

OnlineTable::OnlineTable(std::shared_ptr<OnlineModel> model, Scheduler& scheduler, Options options)
    : model_(std::move(model)), scheduler_(scheduler), options_(std::move(options))
{
    // Nothing of an online table is kept to resume: the friends are gone when it ends.
    options_.host.saveStore = nullptr;
}

OnlineTable::~OnlineTable() = default;

void OnlineTable::closeTable()
{
    if (host_) {
        host_->close();
    }
    if (lobby_) {
        lobby_->leave();
    }
}

void OnlineTable::matchFound()
{
    const auto& link = model_->link();
    if (!link || left_) {
        return;
    }
    // A second match: the model already closed the old link; the old table goes with it.
    closeTable();
    host_.reset();
    lobby_.reset();
    if (model_->role() == OnlineModel::Role::host) {
        host_ = TableHost::create(scheduler_, link, model_->playerName(), std::nullopt, options_.host);
        // No start countdown online: the friends are all here once the match is found.
        host_->setWaitMinutes(0);
        host_->setOnline(true);
        std::weak_ptr<TableHost> weak = host_;
        link->onProblem = [weak](const std::string& text) {
            if (auto host = weak.lock()) {
                host->setWarning(text);
            }
        };
    } else {
        lobby_ = GuestLobby::create(scheduler_, link, model_->hostId(), model_->playerName(), false, options_.stores);
        lobby_->setCouldNotConnectText(kCouldNotConnect);
        lobby_->setOnline(true);
        // Our own connection lost (the link says so before it reports the host gone): the
        // table says what Settings says, not that the host went.
        std::weak_ptr<GuestLobby> weak = lobby_;
        link->onProblem = [weak](const std::string& text) {
            if (auto lobby = weak.lock()) {
                lobby->setOwnProblem(text);
            }
        };
        // The match is connected already: no connection event will come to start the greeting.
        lobby_->greetHost();
    }
    tableChanged.emit();
    model_->setHasTable();
}

void OnlineTable::leave()
{
    if (left_) {
        return;
    }
    left_ = true;
    closeTable();
    model_->leave();
}

} // namespace parlorix
