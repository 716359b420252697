/*
 * Lets QML show and drive one 21 session. Signals from the session or its wallet lead to
 * republish, which marks the state map stale and emits; the next read of state then builds the
 * screen face as JSON and turns it into a QVariantMap. Player actions go to the session and do not
 * edit that map. The watch controller comes from the session, so the model must let go of it
 * before the session drops it.
 */
#include "blackjack/view/blackjack_model.hpp"

#include "blackjack/blackjack_screen.hpp"
#include "core/localizer.hpp"
#include "core/number_text.hpp"

#include <QJsonDocument>
#include <QJsonObject>

namespace parlorix {

namespace {

std::optional<BJ::Action> actionNamed(const QString& name)
{
    return bjActionFromRaw(name.toStdString());
}

} // namespace

BlackjackModel::BlackjackModel(std::shared_ptr<BlackjackSession> session, Defaults& tipsStore, QObject* parent)
    : QObject(parent), session_(std::move(session)), tipsStore_(tipsStore), clockModel_(session_->clock())
{
    sessionConnection_ = session_->changed.connect([this] { republish(); });
    walletConnection_ = session_->chips().changed.connect([this] { republish(); });
    republish();
}

BlackjackModel::~BlackjackModel()
{
    // Both handlers capture this, and the shared session may outlive the model, so they are cut
    // off before anything they touch is torn down.
    sessionConnection_.disconnect();
    walletConnection_.disconnect();
    watchModel_.setWatch(nullptr);
}

void BlackjackModel::republish()
{
    WatchPlay* w = session_->watch();
    // Compared with the last controller so that setWatch runs when it changes and not at each
    // republish.
    if (w != followed_) {
        watchModel_.setWatch(w);
        followed_ = w;
    }
    stale_ = true;
    Q_EMIT changed();
}

QVariantMap BlackjackModel::state()
{
    // Several signals between two reads cost one rebuild.
    if (!stale_) return state_;
    NumberStyle numbers = NumberStyle::english();
    numbers.grouped = [](std::int64_t v) { return groupedNumber(v); };
    const std::string json = blackjack_screen::screenFace(*session_, tips(), numbers).dump();
    state_ = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object().toVariantMap();
    stale_ = false;
    return state_;
}

WatchPlayModel* BlackjackModel::watchModel()
{
    // QML sees null while there is no controller to follow, though the member itself stays alive.
    return followed_ ? &watchModel_ : nullptr;
}

bool BlackjackModel::tips() const
{
    // A missing value counts as on, so the first toggle stores false.
    return tipsStore_.boolValue(kTipsKey).value_or(true);
}

void BlackjackModel::start()
{
    stopped_ = false;
    session_->start();
}

void BlackjackModel::stop()
{
    // A repeated stop does nothing until start clears the flag.
    if (stopped_) return;
    stopped_ = true;
    session_->stop();
}

void BlackjackModel::dealMeIn()
{
    session_->dealMeIn();
}

void BlackjackModel::act(const QString& action)
{
    const auto a = actionNamed(action);
    // A name that is no action is dropped without a notice.
    if (!a) return;
    // A refusal shows in the status line, in the warning look, until the session clears it.
    if (const auto refusal = session_->act(*a)) session_->setNotice(*refusal);
}

void BlackjackModel::freshStars()
{
    session_->chips().refill();
    session_->say(parlorix::tr("Here are some fresh stars."));
}

void BlackjackModel::moreTime()
{
    session_->moreTime();
}

void BlackjackModel::takeSeat()
{
    // The session drops its watch controller: stop following it first.
    watchModel_.setWatch(nullptr);
    followed_ = nullptr;
    session_->takeSeat();
    // The seat plays from the player's own wallet now.
    walletConnection_ = session_->chips().changed.connect([this] { republish(); });
    republish();
}

void BlackjackModel::toggleTips()
{
    tipsStore_.setBool(kTipsKey, !tips());
    republish();
}

QVariantMap BlackjackModel::layout(double width, double height) const
{
    const auto t = blackjack_screen::TableLayout::make(width, height);
    const auto point = [](const blackjack_screen::Point& p) { return QVariantMap{{"x", p.x}, {"y", p.y}}; };
    QVariantList seats, cardWidths;
    for (std::size_t i = 0; i < 3; ++i) {
        seats.push_back(point(t.seats[i]));
        cardWidths.push_back(t.seatCardWidth[i]);
    }
    return {{"p", t.dealerWidth}, {"q", t.cardUnit}, {"rules", point(t.rules)}, {"dealer", point(t.dealer)},
            {"speech", point(t.speech)}, {"speechUnit", t.speechUnit}, {"dealerCards", point(t.dealerCards)},
            {"seats", seats}, {"seatCardWidth", cardWidths}};
}

} // namespace parlorix
