/*
 * Turns the online models and the XMPP service into objects QML can bind to. Their change signals
 * are passed on as changed(), after which QML reads the getters again, and the list getters build
 * fresh lists of maps from the current state. The account model also drives signing in: start()
 * and connect() get a password, from the keyring if need be, and hand it to the service. Those
 * answers come back through callbacks, so a sign-in carries an attempt number, and an answer whose
 * number is no longer the newest is not acted on.
 */
#include "platform/view/online_bridges.hpp"

#include "core/defaults.hpp"
#include "core/json_support.hpp"
#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "platform/keyring.hpp"
#include "platform/xmpp_online_service.hpp"

namespace parlorix {

// The type is judged by the leading bytes alone: data that begins FF D8 FF becomes a URL beginning
// "data:image/jpeg;base64,". Empty data, data above kMaxOnlinePhotoBytes and other beginnings give
// an empty string.
QString photoUrl(const Bytes& bytes)
{
    if (bytes.empty() || bytes.size() > kMaxOnlinePhotoBytes) {
        return {};
    }
    const auto starts = [&](std::initializer_list<std::uint8_t> magic) {
        // The length is compared first, because std::equal reads as many bytes as the pattern has
        // and would run past the end of a shorter picture.
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    const char* type = starts({0x89, 'P', 'N', 'G'}) ? "image/png"
        : starts({0xff, 0xd8, 0xff})                  ? "image/jpeg"
        : starts({'G', 'I', 'F', '8'})                ? "image/gif"
                                                      : nullptr;
    if (!type) {
        return {};
    }
    return QStringLiteral("data:%1;base64,%2").arg(type, QString::fromStdString(json::base64Encode(bytes)));
}

// The model is shared and may outlive this object. The connections are members declared after
// model_, so they are destroyed before this object's hold on the model is released.
OnlineScreenModel::OnlineScreenModel(std::shared_ptr<OnlineModel> model, QObject* parent)
    : QObject(parent), model_(std::move(model))
{
    changedConnection_ = model_->changed.connect([this] { Q_EMIT changed(); });
    foundConnection_ = model_->matchFound.connect([this] { Q_EMIT matchFound(); });
}

QVariantList OnlineScreenModel::invitees() const
{
    QVariantList out;
    for (const auto& one : model_->invitees()) {
        using A = OnlineModel::Invitee::Answer;
        // A fixed word for QML to branch on, kept apart from the translated answerText. An answer
        // not named here counts as "invited", in both chains.
        const char* answer = one.answer == A::accepted ? "accepted"
            : one.answer == A::declined                ? "declined"
            : one.answer == A::gone                    ? "gone"
                                                       : "invited";
        // trNoop only marks the text for translation; the lookup happens in tr() below at each
        // read, so the list follows the language in force then.
        const char* text = one.answer == A::accepted ? trNoop("Ready to play")
            : one.answer == A::declined              ? trNoop("Declined")
            : one.answer == A::gone                  ? trNoop("Left")
                                                     : trNoop("Invited…");
        out.push_back(QVariantMap{{"id", QString::fromStdString(one.id)},
                                  {"name", QString::fromStdString(cutPeerText(one.name))},
                                  {"answer", QString::fromLatin1(answer)},
                                  {"answerText", QString::fromStdString(parlorix::tr(text))}});
    }
    return out;
}

// The name passes through cutPeerText for display, but the id is handed over whole, because
// invite() finds the friend again by comparing it.
QVariantList OnlineScreenModel::invitable() const
{
    QVariantList out;
    for (const auto& one : model_->invitable()) {
        out.push_back(QVariantMap{{"id", QString::fromStdString(one.id)},
                                  {"name", QString::fromStdString(cutPeerText(one.name))}});
    }
    return out;
}

// Looks the id up in the list as it is now, so an id that has dropped out since QML read it does
// nothing. The return right after the invite matters, as inviting may change the list being
// walked.
void OnlineScreenModel::invite(const QString& id)
{
    for (const auto& one : model_->invitable()) {
        if (one.id == id.toStdString()) {
            model_->invite({one});
            return;
        }
    }
}

FriendsSheetModel::FriendsSheetModel(OnlineService& service, Scheduler& scheduler, QObject* parent)
    : QObject(parent), model_(FriendsModel::create(service, scheduler))
{
    connection_ = model_->changed.connect([this] { Q_EMIT changed(); });
}

// Others may hold the model through model(), so letting go of it here would not be enough to stop
// its work.
FriendsSheetModel::~FriendsSheetModel()
{
    // The sheet went away: a running sign-in wait ends at once.
    model_->cancel();
}

QString FriendsSheetModel::status() const
{
    switch (model_->status()) {
    case FriendsModel::Status::failed: return QStringLiteral("failed");
    case FriendsModel::Status::loading: return QStringLiteral("loading");
    case FriendsModel::Status::signedOut: return QStringLiteral("signedOut");
    case FriendsModel::Status::needsPermission: return QStringLiteral("needsPermission");
    case FriendsModel::Status::denied: return QStringLiteral("denied");
    case FriendsModel::Status::empty: return QStringLiteral("empty");
    case FriendsModel::Status::ready: return QStringLiteral("ready");
    }
    // Reached only by a value outside the cases. Leaving out a default lets the compiler warn when
    // a new status has no word here.
    return QStringLiteral("loading");
}

// The picked flag is worked out from the model's selection at each read, so it is not stored
// twice. A friend without a photo, or with one photoUrl() turns down, gets an empty URL.
QVariantList FriendsSheetModel::friends() const
{
    QVariantList out;
    for (const auto& f : model_->friends()) {
        out.push_back(QVariantMap{{"id", QString::fromStdString(f.id)},
                                  {"name", QString::fromStdString(f.name)},
                                  {"photo", f.photo ? photoUrl(*f.photo) : QString()},
                                  {"picked", model_->selected().count(f.id) != 0}});
    }
    return out;
}

OnlineAccountModel::OnlineAccountModel(XmppOnlineService& service, PasswordStore& passwords, Defaults& defaults,
                                       QObject* parent)
    : QObject(parent), service_(service), passwords_(passwords), defaults_(defaults)
{
    // The service signals many kinds of change, so the last problem is remembered to tell a new
    // one apart. Going from none to a problem clears the notice; a later signal with the same
    // problem, or with none, leaves it standing.
    connection_ = service_.changed.connect([this] {
        // A new failure (the connection lost, a sign-in refused) wins over what was said
        // before it, such as a friend request sent on the connection now gone.
        if (service_.problem() != lastProblem_) {
            lastProblem_ = service_.problem();
            if (lastProblem_) {
                notice_.clear();
            }
        }
        Q_EMIT changed();
    });
}

// Raising the counter makes every number handed out before stale. If start() took 1 and
// cancelSignIn() raises it to 2, the late answer for 1 no longer matches. Cancelling and signing
// out call this just for that effect.
int OnlineAccountModel::nextAttempt()
{
    return ++attempt_;
}

// An older attempt must not clear busy_ for a newer one: when 1 ends while 2 is running, busy_
// stays true. The signal is sent either way.
void OnlineAccountModel::attemptEnded(int attempt)
{
    if (attempt == attempt_) {
        busy_ = false;
    }
    Q_EMIT changed();
}

// This is the address last tried, not proof of a sign-in: connect() saves it before the server has
// answered.
QString OnlineAccountModel::account() const
{
    return QString::fromStdString(defaults_.string(kAccountKey).value_or(""));
}

QString OnlineAccountModel::server() const
{
    return QString::fromStdString(defaults_.string(kServerKey).value_or(""));
}

bool OnlineAccountModel::signedIn() const
{
    return service_.signedIn();
}

QString OnlineAccountModel::problem() const
{
    return QString::fromStdString(service_.problem().value_or(""));
}

QVariantList OnlineAccountModel::friendRequestGroups() const
{
    QVariantList out;
    for (const auto& group : service_.friendRequestGroups()) {
        QStringList shown;
        for (const auto& one : group.shown) {
            shown.push_back(QString::fromStdString(one));
        }
        out.push_back(QVariantMap{{"server", QString::fromStdString(group.server)},
                                  {"own", group.own},
                                  {"count", static_cast<qint64>(group.count)},
                                  {"shown", shown}});
    }
    return out;
}

// The index is the position in the service's list at this moment, and acceptInvite() and
// declineInvite() take it back. It holds until the list changes.
QVariantList OnlineAccountModel::invites() const
{
    QVariantList out;
    int index = 0;
    for (const auto& one : service_.invites()) {
        out.push_back(QVariantMap{{"index", index++},
                                  {"name", QString::fromStdString(one.fromName)},
                                  {"from", QString::fromStdString(bareAddress(one.from))}});
    }
    return out;
}

QString OnlineAccountModel::photo() const
{
    return photoUrl(service_.photo());
}

void OnlineAccountModel::start()
{
    if (started_) {
        return;
    }
    // Set before the account is looked at, so the one automatic try is used up even when no valid
    // account is saved.
    started_ = true;
    const std::string account = defaults_.string(kAccountKey).value_or("");
    if (!isAccountAddress(account)) {
        return;
    }
    busy_ = true;
    // The number is taken before the keyring is asked, so the answer can be checked however soon
    // or late it comes.
    const int attempt = nextAttempt();
    Q_EMIT changed();
    passwords_.read(account, [this, account, attempt](std::optional<std::string> password, std::optional<std::string> error) {
        if (attempt != attempt_) {
            return; // cancelled, or another sign-in began meanwhile
        }
        if (password && !password->empty()) {
            // A saved server that does not parse falls back to the default address here, whereas
            // connect() refuses it with a notice.
            const auto server = OnlineServerAddress::parse(defaults_.string(kServerKey).value_or(""));
            service_.signIn(account, *password, server.value_or(OnlineServerAddress{}),
                            [this, attempt](std::optional<std::string>) { attemptEnded(attempt); });
            return;
        }
        // With neither a password nor an error the attempt ends silently: the player simply has
        // not kept one.
        if (error) {
            notice_ = QString::fromStdString(*error);
        }
        attemptEnded(attempt);
    });
}

void OnlineAccountModel::signIn(const QString& account, const QString& password, const QString& server)
{
    connect(false, account, password, server);
}

void OnlineAccountModel::createAccount(const QString& account, const QString& password, const QString& server)
{
    connect(true, account, password, server);
}

// Checks and saves what was typed, then passes it to reach(). Account and server are trimmed, but
// the password is not, since spaces may belong to it. Inside this class the name hides
// QObject::connect.
void OnlineAccountModel::connect(bool create, const QString& accountText, const QString& passwordText,
                                 const QString& serverText)
{
    const std::string account = accountText.trimmed().toStdString();
    const std::string password = passwordText.toStdString();
    const auto server = OnlineServerAddress::parse(serverText.trimmed().toStdString());
    notice_.clear();
    // Refused before anything is saved or a new number is taken, so the stored account and a
    // sign-in already running stay as they were.
    if (!server) {
        notice_ = QString::fromStdString(parlorix::tr("Write the server as host or host:port, or leave it empty."));
        Q_EMIT changed();
        return;
    }
    defaults_.setString(kAccountKey, account);
    defaults_.setString(kServerKey, serverText.trimmed().toStdString());
    busy_ = true;
    Q_EMIT changed();
    // The kept password stands in only for a sign-in to a valid address. A new account never gets
    // it, and other empty passwords go on to the service as they are.
    if (password.empty() && !create && isAccountAddress(account)) {
        // Signing in without typing the password: the keyring is asked again now (it may have
        // come up since the program started, when the first look found none).
        const int attempt = nextAttempt();
        // The parsed server is copied into the callback, because the local one may be gone when
        // the keyring answers.
        passwords_.read(account, [this, account, server = *server, attempt](std::optional<std::string> kept,
                                                                            std::optional<std::string> error) {
            if (attempt != attempt_) {
                return;
            }
            if (kept && !kept->empty()) {
                // reach() takes a number of its own, which retires the one used for this read.
                // That is why attemptEnded() is not called here: busy_ stays set until the service
                // answers.
                reach(false, account, *kept, server);
                return;
            }
            notice_ = QString::fromStdString(error ? *error : parlorix::tr("Enter an account as name@server and its password."));
            attemptEnded(attempt);
        });
        return;
    }
    reach(create, account, password, *server);
}

void OnlineAccountModel::reach(bool create, const std::string& account, const std::string& password,
                               const OnlineServerAddress& server)
{
    const int attempt = nextAttempt();
    auto done = [this, account, password, attempt](std::optional<std::string> problem) {
        // The number is checked before the password is written, or a late success after signOut()
        // would put back the password just removed. A failure's text is not copied to the notice.
        if (!problem && attempt == attempt_) {
            // Kept only once the server took it, and only in the keyring.
            passwords_.write(account, password, [this](std::optional<std::string> error) {
                notice_ = error ? QString::fromStdString(*error) : QString();
                Q_EMIT changed();
            });
        }
        attemptEnded(attempt);
    };
    if (create) {
        service_.createAccount(account, password, server, done);
    } else {
        service_.signIn(account, password, server, done);
    }
}

void OnlineAccountModel::cancelSignIn()
{
    // Raised before the service is told, so an answer given during the cancel is already stale.
    // Such an answer cannot clear busy_, so it is cleared here.
    nextAttempt();
    busy_ = false;
    service_.cancelSignIn();
    Q_EMIT changed();
}

void OnlineAccountModel::signOut()
{
    nextAttempt();
    busy_ = false;
    service_.signOut();
    // What was said about the last account (a keyring failure, a request sent) is over.
    notice_.clear();
    // Only the password is removed. The address stays in the defaults, so the account can still be
    // shown, and start() finds no password to use.
    const std::string account = defaults_.string(kAccountKey).value_or("");
    // Signing out forgets the password: the next start does not sign in on its own.
    passwords_.remove(account, [this](std::optional<std::string>) { Q_EMIT changed(); });
    Q_EMIT changed();
}

void OnlineAccountModel::addFriend(const QString& address)
{
    const std::string bare = address.trimmed().toStdString();
    if (!isAccountAddress(bare)) {
        notice_ = QString::fromStdString(parlorix::tr("Write your friend's account as name@server."));
    } else {
        service_.addFriend(bare);
        notice_ = QString::fromStdString(
            parlorix::tr("Friend request sent. Your friend accepts it in their own Settings, under Online play."));
    }
    Q_EMIT changed();
}

void OnlineAccountModel::declineFriendRequestsFrom(const QString& server)
{
    // Nothing is signalled here; QML learns of the result when the service reports a change.
    service_.declineFriendRequestsFrom(server.toStdString());
}

void OnlineAccountModel::answerFriendRequest(const QString& address, bool accept)
{
    service_.answerFriendRequest(address.toStdString(), accept);
}

void OnlineAccountModel::acceptInvite(int index)
{
    const auto& all = service_.invites();
    // The list may have shrunk since QML read it. With two invites, 0 and 1 pass, while 2 and -1
    // do nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < all.size()) {
        service_.acceptInvite(all[static_cast<std::size_t>(index)]);
    }
}

void OnlineAccountModel::declineInvite(int index)
{
    const auto& all = service_.invites();
    // The same range rule as in acceptInvite(), so an index from an outdated list cannot read past
    // the end.
    if (index >= 0 && static_cast<std::size_t>(index) < all.size()) {
        service_.declineInvite(all[static_cast<std::size_t>(index)]);
    }
}

} // namespace parlorix
