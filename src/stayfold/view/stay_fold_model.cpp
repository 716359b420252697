/*
 * Connects one session to QML by rebuilding the complete state map each time the session signals a
 * change and then emitting its own changed signal. Actions go straight to the session and return
 * nothing; their effect comes back through that signal. Without a session the state is empty and
 * actions do nothing.
 */
#include "stayfold/view/stay_fold_model.hpp"

#include "stayfold/stay_fold_screen.hpp"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace parlorix {

StayFoldModel::StayFoldModel(QObject* parent) : QObject(parent) {}

StayFoldModel::StayFoldModel(std::shared_ptr<StayFoldSession> session, QObject* parent) : QObject(parent)
{
    adopt(std::move(session));
}

StayFoldModel::~StayFoldModel()
{
    // The session is shared and may outlive this model, so its signal is cut before the members
    // that republish uses are destroyed.
    connection_.disconnect();
    watchModel_.setWatch(nullptr);
}

void StayFoldModel::adopt(std::shared_ptr<StayFoldSession> session)
{
    // The old session is disconnected before it is replaced, so it can no longer trigger
    // republish. The direct republish below then shows the new session without waiting for its
    // first change.
    connection_.disconnect();
    session_ = std::move(session);
    if (session_) {
        connection_ = session_->changed.connect([this] { republish(); });
    }
    republish();
}

void StayFoldModel::setCardSession(CardSessionHandle* handle)
{
    if (handle == handle_) {
        return;
    }
    handle_ = handle;
    // A handle to another kind of game makes the cast return null, which leaves the model without
    // a session and with an empty state.
    adopt(handle ? std::dynamic_pointer_cast<StayFoldSession>(handle->session()) : nullptr);
    Q_EMIT cardSessionChanged();
}

WatchPlayModel* StayFoldModel::watchModel()
{
    return session_ && session_->watch() ? &watchModel_ : nullptr;
}

void StayFoldModel::republish()
{
    WatchPlay* w = session_ ? session_->watch() : nullptr;
    // The watch controller can vanish during a session, as when the player takes a seat. Comparing
    // pointers passes it on only when it differs, not on every change.
    if (w != followed_) {
        followed_ = w;
        watchModel_.setWatch(w);
    }
    if (session_) {
        const auto face = stayFoldFace(StayFoldScreenInput::of(*session_));
        state_ = QJsonDocument::fromJson(QByteArray::fromStdString(face.dump())).object().toVariantMap();
    } else {
        state_ = {};
    }
    Q_EMIT changed();
}

void StayFoldModel::start()
{
    if (session_) {
        stopped_ = false;
        session_->start();
    }
}

void StayFoldModel::stop()
{
    // Repeated stops reach the session once; start arms the flag again.
    if (session_ && !stopped_) {
        stopped_ = true;
        session_->stop();
    }
}

void StayFoldModel::choose(const QString& choice)
{
    if (!session_) {
        return;
    }
    // An unknown word is dropped here and never reaches the session.
    if (const auto c = sfChoiceFromRaw(choice.toStdString())) {
        session_->choose(*c);
    }
}

void StayFoldModel::peek()
{
    if (session_) session_->peek();
}

void StayFoldModel::advanceHand()
{
    if (session_) session_->advanceHand();
}

void StayFoldModel::newGame()
{
    if (session_) session_->newGame();
}

void StayFoldModel::takeSeat()
{
    if (session_) session_->takeSeat();
}

QVariantMap StayFoldModel::sizes(double frameWidth) const
{
    const auto z = stayFoldSizes(frameWidth);
    return QVariantMap{{QStringLiteral("tableWidth"), z.tableWidth},
                       {QStringLiteral("boardCard"), z.boardCard},
                       {QStringLiteral("opponentCard"), z.opponentCard},
                       {QStringLiteral("localCard"), z.localCard}};
}

double StayFoldModel::shake(double value) const
{
    return allInShakeOffset(value);
}

QVariantList StayFoldModel::rules() const
{
    QVariantList out;
    for (const auto& [symbol, text] : stayFoldRules()) {
        out.append(QVariantMap{{QStringLiteral("symbol"), QString::fromStdString(symbol)},
                               {QStringLiteral("text"), QString::fromStdString(text)}});
    }
    return out;
}

} // namespace parlorix
