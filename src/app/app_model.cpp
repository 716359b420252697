/*
 * Turns the text and numbers that QML passes in into typed values, moves the navigation state with
 * them, and hands the stores' contents back as Qt strings, lists and maps. Changes travel the
 * other way by signal: the navigation and the stores fire `changed`, and the lambdas connected in
 * the constructor pass that on as the signals the properties name. The object a table screen runs
 * on is put in poker_ or hostedPoker_ before the navigation is told to show that screen. A new
 * table requested over a saved game waits in pendingReplace_ until answerReplace() settles it.
 */
#include "app/app_model.hpp"

#include "app/screens/poker_hosting.hpp"
#include "app/stats_figures.hpp"
#include "core/app_lifecycle.hpp"
#include "core/defaults.hpp"
#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "history/hand_history_store.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/star_store.hpp"
#include "profile/stats_store.hpp"
#include "sound/celebration.hpp"
#include "table/saved_poker_store.hpp"
#include "table/hosting/table_host.hpp"
#include "table/table_session.hpp"
#include "ui/view/qt_text.hpp"

#include <QColor>

namespace parlorix {

namespace {

QColor qc(const SrgbColor& c) { return QColor::fromRgbF(c.red, c.green, c.blue, c.opacity); }

// Text that matches no kind gives nullopt, and the callers differ on it: the ones that start
// something do nothing, while gameInfo() falls back to blackjack.
std::optional<CardGameKind> kindFromRaw(const QString& raw)
{
    for (const auto k : kAllCardGameKinds) {
        if (qs(rawValue(k)) == raw) return k;
    }
    return std::nullopt;
}

// Always yields a choice: an unknown format becomes a sit-and-go and an unknown structure the
// standard one. The seat count is passed on as given.
PokerTableChoice choiceOf(const QString& format, const QString& structure, int seats)
{
    PokerTableChoice c;
    c.format = pokerFormatFromRaw(format.toStdString()).value_or(PokerTableChoice::Format::sitAndGo);
    c.structure = tournamentStructureFromRaw(structure.toStdString()).value_or(TournamentStructure::standard);
    c.seats = seats;
    return c;
}

} // namespace

AppModel::AppModel(QObject* parent)
    : AppModel(mainScheduler(), standardDefaults(), SettingsStore::shared(), StatsStore::shared(), StarStore::shared(),
               CardGameStore::shared(), ProgressStore::shared(), SavedPokerStore::shared(), parent)
{
}

// The stores are kept as references, so they must outlive the model. The hand history and the
// localizer are not parameters: their shared instances are used even when a caller passes its own
// stores.
AppModel::AppModel(Scheduler& scheduler, Defaults& defaults, SettingsStore& settings, StatsStore& stats,
                   StarStore& stars, CardGameStore& cards, ProgressStore& progress, SavedPokerStore& saves,
                   QObject* parent)
    : QObject(parent), scheduler_(scheduler), defaults_(defaults), settings_(settings), stats_(stats), stars_(stars),
      cards_(cards), progress_(progress), saves_(saves)
{
    languageSeen_ = std::string(rawValue(settings_.appLanguage()));
    connections_.emplace_back(nav_.changed.connect([this] { onNavigation(); }));
    connections_.emplace_back(stats_.changed.connect([this] { Q_EMIT storesChanged(); }));
    connections_.emplace_back(stars_.changed.connect([this] { Q_EMIT storesChanged(); }));
    connections_.emplace_back(cards_.changed.connect([this] { Q_EMIT storesChanged(); }));
    connections_.emplace_back(saves_.changed.connect([this] { Q_EMIT savedPokerChanged(); }));
    // The play style in statsSections() is worked out from the hand records, so a change there has
    // to refresh the figures too.
    connections_.emplace_back(HandHistoryStore::shared().changed.connect([this] { Q_EMIT storesChanged(); }));
    // The language's table is installed after the setting is stored: rebuild on the table.
    connections_.emplace_back(Localizer::shared().changed.connect([this] {
        languageSeen_ = std::string(rawValue(settings_.appLanguage()));
        Q_EMIT languageChanged();
        Q_EMIT storesChanged();      // the figures' words follow the language
        Q_EMIT savedPokerChanged(); // and so does the saved game's line
    }));
}

AppModel::~AppModel()
{
    releasePayload();
}

QString AppModel::screen() const { return qs(rawValue(nav_.screen().kind)); }
QString AppModel::room() const { return qs(rawValue(nav_.screen().room)); }
QString AppModel::game() const { return qs(rawValue(nav_.screen().game)); }
bool AppModel::watching() const { return nav_.screen().watching; }
QString AppModel::lastRoom() const { return nav_.lastRoom() ? qs(rawValue(*nav_.lastRoom())) : QString(); }
QString AppModel::sheet() const { return nav_.sheet() ? qs(rawValue(*nav_.sheet())) : QString(); }
QString AppModel::language() const { return qs(rawValue(settings_.appLanguage())); }
// The qualification is needed: inside the class, plain `locale` finds this member and hides the
// free function. recordPill() does the same.
QString AppModel::locale() const { return QString::fromStdString(parlorix::locale(settings_.appLanguage())); }
qint64 AppModel::stars() const { return stars_.stars(); }
QString AppModel::starsText() const { return QString::fromStdString(groupedNumber(stars_.stars())); }
QString AppModel::recordPill() const { return QString::fromStdString(parlorix::recordPill(stats_.stats(), groupedNumber)); }

// Rebuilt from the stores on each read, so there is no cached copy to keep in step; storesChanged
// only tells QML to read again. The result is a list of {header, footer, note, rows}, with rows a
// list of {label, value}.
QVariantList AppModel::statsSections() const
{
    QVariantList out;
    const auto style = playStyleSummary(HandHistoryStore::shared().records());
    for (const auto& sec : statsFigures(stats_.stats(), cards_, style, groupedNumber)) {
        QVariantList rows;
        for (const auto& r : sec.rows) {
            rows.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(r.label)},
                                    {QStringLiteral("value"), QString::fromStdString(r.value)}});
        }
        out.append(QVariantMap{{QStringLiteral("header"), QString::fromStdString(sec.header)},
                               {QStringLiteral("footer"), QString::fromStdString(sec.footer)},
                               {QStringLiteral("note"), QString::fromStdString(sec.note)},
                               {QStringLiteral("rows"), rows}});
    }
    return out;
}

bool AppModel::hasSavedPoker() const { return saves_.game().has_value(); }
QString AppModel::savedPokerLine() const { return QString::fromStdString(savedGameLine(saves_)); }
// The first test keeps the optional from being dereferenced when there is no saved game; the
// answer is then false.
bool AppModel::savedPokerHosted() const { return saves_.game() && saves_.game()->hosted; }

// The sheet property hangs on the same signal as the screen, so the new screen is compared with
// shown_ first. When they are equal, the payload and the serial stay as they are and only
// navigationChanged goes out.
void AppModel::onNavigation()
{
    const auto& now = nav_.screen();
    if (!(now == shown_)) {
        // A payload lives exactly as long as its screen.
        const auto isTable = [](Navigation::Screen::Case c) {
            return c == Navigation::Screen::Case::poker || c == Navigation::Screen::Case::hostPoker;
        };
        // Going from one table screen to another must not release here: showPoker() and
        // showHostedPoker() have by then dropped the old table and stored the new one. From poker
        // to hostPoker, for example, both kinds count as tables and the new host is kept; from
        // poker to menu the session is released.
        if (isTable(shown_.kind) && !isTable(now.kind)) {
            releasePayload();
        }
        shown_ = now;
        ++screenSerial_;
    }
    Q_EMIT navigationChanged();
}

// Can be called at any time, since an empty pointer is skipped. The pointers are shared, so
// reset() alone could leave a table running for another holder; stop() and close() end it first.
void AppModel::releasePayload()
{
    if (poker_) {
        poker_->stop();
        poker_.reset();
    }
    if (hostedPoker_) {
        // Leaving the hosted table ends it for everyone (the screen's own exit did so already).
        hostedPoker_->close();
        hostedPoker_.reset();
    }
}

void AppModel::enterRoom(const QString& room)
{
    if (const auto r = venueRoomFromRaw(room.toStdString())) nav_.enterRoom(*r);
}

void AppModel::backToLobby() { nav_.backToLobby(); }
void AppModel::leaveGame() { nav_.leaveGame(); }

void AppModel::openSheet(const QString& sheet)
{
    if (const auto s = menuSheetFromRaw(sheet.toStdString())) nav_.openSheet(*s);
}

void AppModel::closeSheet()
{
    // Drops a style sheet still waiting from openStyleSoon(), which would otherwise open after the
    // player closed the sheets. A caller that wants both must therefore call closeSheet() first.
    styleTask_ = Task();
    nav_.closeSheet();
}

void AppModel::openStyleSoon()
{
    styleTask_ = scheduler_.schedule(std::chrono::milliseconds(500), [this] { nav_.openSheet(Navigation::MenuSheet::style); });
}

void AppModel::startCards(const QString& kind)
{
    if (const auto k = kindFromRaw(kind)) {
        // Stay or Fold has a screen of its own rather than the shared card screen; false means the
        // player takes part instead of watching.
        if (*k == CardGameKind::stayFold) nav_.show(Navigation::Screen::stay(false));
        else nav_.show(Navigation::Screen::cards(*k));
    }
}

void AppModel::startStay(bool watching) { nav_.show(Navigation::Screen::stay(watching)); }

void AppModel::setUpTable(const QString& kind, bool host)
{
    const auto k = kindFromRaw(kind);
    if (!k) return;
    // Asking to host a kind that cannot be hosted does nothing; the second test keeps it from
    // falling through to a solo game.
    if (host && isHostable(*k)) nav_.show(Navigation::Screen::hostCards(*k));
    else if (!host) startCards(kind);
}

void AppModel::watchComputers(const QString& kind)
{
    const auto k = kindFromRaw(kind);
    if (!k) return;
    if (*k == CardGameKind::stayFold) nav_.show(Navigation::Screen::stay(true));
    else nav_.show(Navigation::Screen::watched(*k));
}

void AppModel::showJoin() { nav_.show(Navigation::Screen::join()); }

void AppModel::showPoker(std::shared_ptr<TableSession> session, bool watching)
{
    // Without a session the current screen and its table are left alone.
    if (!session) return;
    // The order matters: releasePayload() clears both pointers, so calling it after the assignment
    // would throw away the new session.
    releasePayload();
    poker_ = std::move(session);
    nav_.show(Navigation::Screen::poker(watching));
}

void AppModel::showHostedPoker(std::shared_ptr<TableHost> host)
{
    if (!host) return;
    releasePayload();
    hostedPoker_ = std::move(host);
    nav_.show(Navigation::Screen::hostPoker());
}

void AppModel::startPoker(const QString& format, const QString& structure, int seats)
{
    askOrOpenPokerTable(choiceOf(format, structure, seats), false);
}

void AppModel::hostPoker(const QString& format, const QString& structure, int seats)
{
    askOrOpenPokerTable(choiceOf(format, structure, seats), true);
}

void AppModel::askOrOpenPokerTable(const PokerTableChoice& choice, bool hosted)
{
    // A new table saves itself over the saved game from its first hand on (a hosted one too).
    if (startWouldReplaceSave(saves_)) {
        // replaceQuestion() reads this optional, so it is set before the signal. Another request
        // made while the question is open overwrites the waiting one.
        pendingReplace_ = choice;
        pendingReplaceHosts_ = hosted;
        Q_EMIT replaceQuestionChanged();
        return;
    }
    openPokerTable(choice, hosted);
}

void AppModel::openPokerTable(const PokerTableChoice& choice, bool hosted)
{
    if (hosted) showHostedPoker(hostNearbyPokerTable(choice, saves_));
    else showPoker(startSoloTable(scheduler_, choice, saves_), false);
}

void AppModel::answerReplace(bool replace)
{
    // The request is copied and cleared first, so the question is already gone when the table
    // opens. A further answer finds no choice and opens nothing.
    const auto choice = pendingReplace_;
    const bool hosted = pendingReplaceHosts_;
    pendingReplace_.reset();
    pendingReplaceHosts_ = false;
    Q_EMIT replaceQuestionChanged();
    // Opens directly instead of through askOrOpenPokerTable(), which would find the saved game
    // still there and ask again.
    if (replace && choice) openPokerTable(*choice, hosted);
}

void AppModel::watchPoker(const QString& format, const QString& structure, int seats)
{
    // A watched table is not given the saved-game store, so it needs no replace question.
    showPoker(startWatchedTable(scheduler_, choiceOf(format, structure, seats)), true);
}

void AppModel::continuePoker()
{
    // A hosted game comes back only as a hosted table (its friends' seats are held for them);
    // when it cannot, the room stays as it was.
    if (savedPokerHosted()) showHostedPoker(resumeNearbyPokerTable(saves_));
    else showPoker(resumeSavedTable(scheduler_, saves_), false);
}

void AppModel::splashShown()
{
    // Only the first call starts the timer. With calls at 0 and 1000 ms the splash still goes at
    // 1300 ms, and calls after that return at once.
    if (!splashShowing_ || splashTask_.isPending()) return;
    splashTask_ = scheduler_.schedule(std::chrono::milliseconds(1300), [this] {
        splashShowing_ = false;
        Q_EMIT splashChanged();
    });
}

void AppModel::appeared()
{
    progress_.onCelebrate = [](ProgressToast::Kind kind) { celebrate(kind); };
    nav_.applyAutostart(defaults_.string("wqb.autostart"));
}

// Passes the event on to the whole program; CheckForUpdatesViewModel, for one, looks for a
// software centre again on it.
void AppModel::becameActive() { appBecameActive().emit(); }

// An unknown name gives the poker room, so the map has all its keys whatever is asked; "raw" names
// the room actually described.
QVariantMap AppModel::roomInfo(const QString& raw) const
{
    const VenueRoom r = venueRoomFromRaw(raw.toStdString()).value_or(VenueRoom::pokerRoom);
    const auto colours = backdropColors(r);
    return {{QStringLiteral("raw"), qs(rawValue(r))},
            {QStringLiteral("title"), QString::fromStdString(title(r))},
            {QStringLiteral("blurb"), QString::fromStdString(blurb(r))},
            {QStringLiteral("accent"), qc(accent(r))},
            {QStringLiteral("top"), qc(colours[0])},
            {QStringLiteral("bottom"), qc(colours[1])},
            {QStringLiteral("second"), qc(secondTint(r))},
            {QStringLiteral("icon"), qs(doorIcon(r))}};
}

QVariantMap AppModel::gameInfo(const QString& kind) const
{
    const CardGameKind k = kindFromRaw(kind).value_or(CardGameKind::blackjack);
    return {{QStringLiteral("raw"), qs(rawValue(k))},
            {QStringLiteral("title"), QString::fromStdString(title(k))},
            {QStringLiteral("blurb"), QString::fromStdString(blurb(k))}};
}

QVariantList AppModel::structures() const
{
    QVariantList out;
    for (const auto s : kAllTournamentStructures) {
        // "raw" is the form choiceOf() reads, so a picked entry can go straight to startPoker(),
        // hostPoker() or watchPoker().
        out.append(QVariantMap{{QStringLiteral("raw"), qs(rawValue(s))},
                               {QStringLiteral("title"), QString::fromStdString(title(s))},
                               {QStringLiteral("blurb"), QString::fromStdString(blurb(s))}});
    }
    return out;
}

QString AppModel::difficultyTitle() const { return QString::fromStdString(title(settings_.difficulty())); }

void AppModel::showOnline() { nav_.show(Navigation::Screen::online()); }

// On other screens, opening the online table would pull the player out of what is running, and
// leaving a hosted table closes it for the guests. showOnline() does not check this itself, so the
// caller has to ask first.
bool AppModel::canOpenOnline() const
{
    const auto kind = nav_.screen().kind;
    return kind == Navigation::Screen::Case::menu || kind == Navigation::Screen::Case::room;
}

} // namespace parlorix
