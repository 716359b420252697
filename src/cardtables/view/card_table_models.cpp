/*
 * Presents the host's and guest's lobbies to Qt as a single variant map each, rebuilt whole
 * whenever the lobby signals a change. Each model subscribes, publishes once at construction, and
 * then turns the rows and cards decided by the screen functions into nested maps before emitting
 * its own change signal. When a session appears it is wrapped in a handle that stays with the
 * model. Calls from the view go the other way, straight to the host or lobby, and their effects
 * come back through the next publish.
 */
#include "cardtables/view/card_table_models.hpp"

#include "cardtables/card_table_screens.hpp"
#include "core/localizer.hpp"
#include "ui/view/qt_text.hpp"

#include <QVariantList>

namespace parlorix {

namespace {

// These words are what the view compares against, so they must change together with it. A row
// without an action gives an empty string.
QString actionName(CardHostSlotRow::Action a)
{
    switch (a) {
    case CardHostSlotRow::Action::addComputer: return QStringLiteral("addComputer");
    case CardHostSlotRow::Action::removeComputer: return QStringLiteral("removeComputer");
    case CardHostSlotRow::Action::removeGuest: return QStringLiteral("removeGuest");
    case CardHostSlotRow::Action::none: break;
    }
    return {};
}

QString waitingName(CardGuestWaiting::Kind k)
{
    switch (k) {
    case CardGuestWaiting::Kind::closed: return QStringLiteral("closed");
    case CardGuestWaiting::Kind::lobby: return QStringLiteral("lobby");
    case CardGuestWaiting::Kind::connecting: break;
    }
    return QStringLiteral("connecting");
}

} // namespace

CardSessionHandle::CardSessionHandle(CardGameKind kind, std::shared_ptr<CardSession> session, QObject* parent)
    : QObject(parent), kind_(kind), session_(std::move(session))
{
}

QString CardSessionHandle::kind() const
{
    return qs(std::string(rawValue(kind_)));
}

// ---- Host ----

CardHostModel::CardHostModel(std::shared_ptr<CardTableHost> host, QObject* parent)
    : QObject(parent), host_(std::move(host))
{
    connection_ = host_->changed.connect([this] { republish(); });
    // Fills state_ at once, so the view has something to show before the first change.
    republish();
}

CardHostModel::~CardHostModel() = default;

void CardHostModel::republish()
{
    QVariantList rows;
    for (const auto& r : cardHostSlotRows(host_->kind(), host_->slots(), host_->hostName())) {
        rows.append(QVariantMap{{QStringLiteral("icon"), qs(r.icon)},
                                {QStringLiteral("open"), r.open},
                                {QStringLiteral("caption"), qs(r.caption)},
                                {QStringLiteral("name"), qs(r.name)},
                                {QStringLiteral("action"), actionName(r.action)},
                                {QStringLiteral("chevrons"), r.chevrons},
                                {QStringLiteral("upEnabled"), r.upEnabled},
                                {QStringLiteral("downEnabled"), r.downEnabled}});
    }
    const auto& session = host_->session();
    // Made for the first session seen and then reused, so later publishes do not replace the
    // object the view is holding. The model is its Qt parent and deletes it.
    if (session && !handle_) {
        handle_ = new CardSessionHandle(session->kind, session->session, this);
    }
    // The state is replaced before the signal goes out, so a listener that reads it back gets the
    // new rows.
    state_ = QVariantMap{{QStringLiteral("kind"), qs(std::string(rawValue(host_->kind())))},
                         {QStringLiteral("gameTitle"), qs(title(host_->kind()))},
                         {QStringLiteral("warning"), qs(host_->warning().value_or(""))},
                         {QStringLiteral("started"), session.has_value()},
                         {QStringLiteral("closed"), host_->closed()},
                         {QStringLiteral("rows"), rows}};
    Q_EMIT changed();
}

void CardHostModel::shown()
{
    host_->advertise();
    host_->broadcastLobby();
}

void CardHostModel::addComputer(int slot) { host_->addComputer(slot); }
void CardHostModel::removeComputer(int slot) { host_->removeComputer(slot); }
void CardHostModel::removeGuest(int slot) { host_->removeGuest(slot); }
// No range check is made here; the row flags limit what the view offers. Up is enabled from slot
// 2, so slot 1 is the lowest target, and the host's slot is not touched.
void CardHostModel::moveUp(int slot) { host_->moveSlot(slot, slot - 1); }
void CardHostModel::moveDown(int slot) { host_->moveSlot(slot, slot + 1); }
void CardHostModel::start() { host_->start(); }
void CardHostModel::close() { host_->close(); }

// ---- Guest ----

CardGuestModel::CardGuestModel(std::shared_ptr<CardGuestLobby> lobby, QObject* parent)
    : QObject(parent), lobby_(std::move(lobby))
{
    connection_ = lobby_->changed.connect([this] { republish(); });
    republish();
}

CardGuestModel::~CardGuestModel() = default;

// The search belongs to the join model, not to the lobby, so its flags have to be pushed in.
// Setting an unchanged value publishes nothing, which saves the view needless updates.
void CardGuestModel::setReconnecting(bool v)
{
    if (v != reconnecting_) {
        reconnecting_ = v;
        republish();
    }
}

void CardGuestModel::setGaveUp(bool v)
{
    if (v != gaveUp_) {
        gaveUp_ = v;
        republish();
    }
}

void CardGuestModel::republish()
{
    const auto waiting = cardGuestWaiting(lobby_->closedReason(), lobby_->lobby());
    QVariantList seats;
    for (const auto& s : waiting.seats) {
        seats.append(QVariantMap{{QStringLiteral("icon"), qs(s.icon)},
                                 {QStringLiteral("name"), qs(s.name)},
                                 {QStringLiteral("open"), s.open}});
    }
    const auto& session = lobby_->session();
    if (session && !handle_) {
        handle_ = new CardSessionHandle(session->kind, session->session, this);
    }
    // Before a session exists the map has just this one key, so the view must test it before
    // reading the others.
    QVariantMap watch{{QStringLiteral("shown"), false}};
    if (session) {
        const auto& s = *session->session;
        const auto face = cardWatchPanel(s.isWatching(), s.names(), s.seatIsBot(), s.homeView());
        QVariantList ask;
        for (const auto& o : face.ask) {
            ask.append(QVariantMap{{QStringLiteral("position"), static_cast<int>(o.position)},
                                   {QStringLiteral("label"), qs(o.label)}});
        }
        watch = QVariantMap{{QStringLiteral("shown"), face.shown},
                            {QStringLiteral("hasOptions"), face.hasOptions},
                            {QStringLiteral("sitIn"), face.sitIn},
                            {QStringLiteral("ask"), ask}};
    }
    // Built on each publish, even while the table is open, when its title is usually empty; the
    // separate closed entry tells the view whether the table has ended.
    const auto card = cardClosedCard(lobby_->closedReason().value_or(""), lobby_->lostConnection(), reconnecting_,
                                     gaveUp_);
    const auto& prompt = lobby_->seatPrompt();
    // Optional texts become empty strings, so the view tests for emptiness rather than for a
    // missing key. The seat question carries the asker's name already set into its sentence.
    state_ = QVariantMap{
        {QStringLiteral("waiting"), waitingName(waiting.kind)},
        {QStringLiteral("reason"), qs(waiting.reason)},
        {QStringLiteral("tableName"), qs(waiting.tableName)},
        {QStringLiteral("gameTitle"), qs(waiting.gameTitle)},
        {QStringLiteral("seats"), seats},
        {QStringLiteral("hasSession"), session.has_value()},
        {QStringLiteral("closed"), lobby_->closedReason().has_value()},
        {QStringLiteral("closedCard"), QVariantMap{{QStringLiteral("spinner"), card.spinner},
                                                   {QStringLiteral("title"), qs(card.title)},
                                                   {QStringLiteral("detail"), qs(card.detail)}}},
        {QStringLiteral("seatPrompt"), prompt ? qs(trf("%@ would like your seat.", {*prompt})) : QString()},
        {QStringLiteral("seatNotice"), qs(lobby_->seatNotice().value_or(""))},
        {QStringLiteral("watch"), watch}};
    const bool shown = session.has_value();
    const bool lost = lobby_->lostConnection();
    // Compares with the values of the previous publish, so this must run before they are
    // overwritten.
    const bool report = cardGuestReportsLoss(gameWasShown_, wasLost_, shown, lost);
    // Stored before any signal is emitted: a listener that answers by calling setReconnecting
    // re-enters this method, and it must find the loss already noted or it would be reported
    // twice.
    gameWasShown_ = shown;
    wasLost_ = lost;
    Q_EMIT changed();
    // Sent after the change signal, so listeners to the loss already see the state that includes
    // it.
    if (report) {
        Q_EMIT connectionLost();
    }
}

void CardGuestModel::leave() { lobby_->leave(); }

void CardGuestModel::answerSeatPrompt(bool accept) { lobby_->replyToSeatQuestion(accept); }

void CardGuestModel::sitIn()
{
    // The old notice is cleared first, as it answers an earlier request. The messages then go to
    // the host in order over the link already open, with no new join.
    lobby_->clearSeatNotice();
    for (const auto& m : cardSitInMessages(lobby_->name())) {
        lobby_->link().send(m, lobby_->hostID());
    }
}

// The view counts positions from its own side of the table, so the session translates to the real
// seat number before the host is asked. Without a session there is no such mapping and nothing is
// sent.
void CardGuestModel::askForSeat(int viewPosition)
{
    if (const auto& session = lobby_->session()) {
        lobby_->askForSeat(session->session->seatForView(viewPosition));
    }
}

} // namespace parlorix
