/*
 * Turns the driver's table pictures into maps and lists that QML binds to, and turns clicks and
 * keys back into calls on the driver. The feed holds the newest picture, while the effects model
 * decides which picture the table shows for now, so a result can wait for cards still face down.
 * Each rebuild step builds its value afresh, compares it with the last one and signals only a
 * difference. A new picture runs all of them through rebuild(); a change in the effects runs only
 * those that depend on it. show() starts the feed, the timers and the hold on toasts, and hide()
 * ends them.
 */
#include "table/view/table_screen_model.hpp"

#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "play/watch_play.hpp"
#include "sound/sound_output.hpp"
#include "table/end_panel.hpp"
#include "table/raise_control.hpp"
#include "table/table_status.hpp"
#include "table/table_texts.hpp"
#include "table/tournament_info.hpp"
#include "ui/view/watch_play_model.hpp"
#include "ui/view/qt_text.hpp"

#include <QDateTime>

#include <chrono>

namespace parlorix {

namespace {

// JSON values as QML values; 64-bit integers stay exact (qint64), never doubles.
QVariant toVariant(const Json& j)
{
    // Objects and arrays are converted recursively, so nested values reach QML as plain maps and
    // lists.
    switch (j.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        for (auto it = j.begin(); it != j.end(); ++it) map.insert(qs(it.key()), toVariant(it.value()));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        for (const Json& v : j) list.append(toVariant(v));
        return list;
    }
    case Json::value_t::string:
        return qs(j.get<std::string>());
    case Json::value_t::boolean:
        return j.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue<qint64>(j.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        // QML gets signed and unsigned numbers alike as qint64, which holds values up to 2^63 - 1.
        return QVariant::fromValue<qint64>(static_cast<qint64>(j.get<std::uint64_t>()));
    case Json::value_t::number_float:
        return j.get<double>();
    default:
        // Null ends up here and becomes an invalid QVariant, which QML reads as undefined.
        return {};
    }
}

QString toneName(Tone t)
{
    switch (t) {
    case Tone::green:
        return QStringLiteral("green");
    case Tone::gold:
        return QStringLiteral("gold");
    case Tone::coral:
        return QStringLiteral("coral");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new tone is left out.
    return QStringLiteral("coral");
}

QString areaName(ActionAreaCase c)
{
    switch (c) {
    case ActionAreaCase::watchBar:
        return QStringLiteral("watchBar");
    case ActionAreaCase::watcherControls:
        return QStringLiteral("watcherControls");
    // The three endings share one area in QML. What sets them apart is the "panel" map that
    // rebuildView() adds for the same three cases.
    case ActionAreaCase::gameOver:
    case ActionAreaCase::busted:
    case ActionAreaCase::outOfChips:
        return QStringLiteral("endPanel");
    case ActionAreaCase::actionBar:
        return QStringLiteral("actionBar");
    case ActionAreaCase::empty:
        return QStringLiteral("empty");
    case ActionAreaCase::countdown:
        return QStringLiteral("countdown");
    case ActionAreaCase::preActions:
        return QStringLiteral("preActions");
    case ActionAreaCase::placeholder:
        return QStringLiteral("placeholder");
    }
    return QStringLiteral("placeholder");
}

QString buttonName(EndPanel::Button b)
{
    switch (b) {
    case EndPanel::Button::rebuy:
        return QStringLiteral("rebuy");
    case EndPanel::Button::playAgain:
        return QStringLiteral("playAgain");
    case EndPanel::Button::rematch:
        return QStringLiteral("rematch");
    case EndPanel::Button::leaveTable:
        return QStringLiteral("leaveTable");
    case EndPanel::Button::menu:
        return QStringLiteral("menu");
    }
    return QStringLiteral("menu");
}

QString styleName(EndPanel::Style s)
{
    switch (s) {
    case EndPanel::Style::call:
        return QStringLiteral("call");
    case EndPanel::Style::gold:
        return QStringLiteral("gold");
    case EndPanel::Style::quiet:
        return QStringLiteral("quiet");
    }
    return QStringLiteral("quiet");
}

} // namespace

// Bundles the number formats that the table's texts take as a parameter, so labels, amounts and
// the tournament sheet write numbers the same way.
NumberStyle TableScreenModel::regionNumbers()
{
    return NumberStyle{
        [](std::int64_t v) { return groupedNumber(v); },
        [](std::int64_t v) { return percentText(v); },
    };
}

namespace {

constexpr auto kClockTick = std::chrono::seconds(1);
// Ticks are not lined up with the moment the countdown's number changes. Four a second keep the
// shown number at most about a quarter of a second late.
constexpr auto kCountdownTick = std::chrono::milliseconds(250);

} // namespace

// The feed's hooks capture this object and use fx_, stage_ and settings_ when they are called, so
// those have to be alive whenever the feed runs.
TableScreenModel::TableScreenModel(TableDriver& driver, Scheduler& scheduler, SettingsStore& settings,
                                   QString leaveWarning, Extras extras, QObject* parent)
    : QObject(parent),
      driver_(driver),
      scheduler_(scheduler),
      settings_(settings),
      leaveWarning_(std::move(leaveWarning)),
      extras_(std::move(extras)),
      numbers_(regionNumbers()),
      fx_(std::make_unique<TableFXModel>(scheduler)),
      stage_(std::make_unique<TableStageModel>()),
      feed_(driver,
            TableScreenFeed::Hooks{
                [this](std::function<void(const PokerAction&)> act) {
                    // Keeps the feed's function for playing an action in the effects model, where
                    // a chosen pre-action is carried out.
                    fx_->act = [act = std::move(act)](PokerAction a) { act(a); };
                },
                [this](const TableState& s, SettingsStore::Speed p) { feedEffects(s, p); },
                [this] { fx_->cancelAll(); },
                [this] { return settings_.speed(); },
            })
{
    // QML reads the stage through a property; it stays this object's.
    QQmlEngine::setObjectOwnership(stage_.get(), QQmlEngine::CppOwnership);
    stage_->setEffects(fx_.get());
    // The hand history keeps the pictures as the table shows them: a hand settled while its last
    // card is still face down is not listed before the table tells its result.
    fx_->onShown = [this](const TableState& s) {
        // Tested at each call and not once at setup, because setExtras() can replace the callbacks
        // later.
        if (extras_.record) extras_.record(s);
    };
    stage_->setLargeCards(settings_.largeCards());
    // The watch model exists only if the driver had a watch at construction; otherwise watch()
    // returns null to QML.
    if (WatchPlay* w = driver_.watch()) {
        watchModel_ = std::make_unique<WatchPlayModel>();
        watchModel_->setWatch(w);
    }
    driverLink_ = driver_.changed.connect([this] { driverChanged(); });
    settingsLink_ = settings_.changed.connect([this] {
        // The stage gets the card size directly. The rebuild covers the settings that go into the
        // view map, such as the coach and the dealer.
        stage_->setLargeCards(settings_.largeCards());
        rebuild();
    });
    fxLink_ = fx_->changed.connect([this] { effectsMoved(); });
    if (extras_.progress) {
        // A toast pushed with no picture behind it is let out right after, when the table holds nothing.
        toastLink_ = extras_.progress->toastWaiting.connect([this] {
            // A delay of zero runs this after the current call has returned. letOutToasts() then
            // checks again whether the board is still pending.
            toastTask_ = scheduler_.schedule(std::chrono::milliseconds(0), [this] { letOutToasts(); });
        });
    }
    // Fills the maps once, so QML finds values even before show().
    rebuild();
}

TableScreenModel::~TableScreenModel()
{
    // Stops the timers and gives back the hold on toasts, in case the screen was never hidden.
    hide();
    // The stage listens to the effects model; it lets go first.
    stage_->setEffects(nullptr);
}

// Nothing is republished here: the callbacks are looked up at the time they are needed.
void TableScreenModel::setExtras(Extras extras)
{
    extras_ = std::move(extras);
}

void TableScreenModel::feedEffects(const TableState& s, SettingsStore::Speed pace)
{
    // The effects announce their changes while they take the picture; the screen republishes
    // once after the feed instead.
    feeding_ = true;
    // Changes announced during this call reach effectsMoved(), which returns at once while
    // feeding_ is set.
    fx_->update(s, pace);
    // The stage wants the arrival as wall-clock time, but the driver stamps it with the
    // scheduler's clock. The picture's age is therefore measured on that clock and taken off the
    // wall time: 300 ms old at 10,000 gives 9,700.
    const auto sinceArrival = std::chrono::duration_cast<std::chrono::milliseconds>(scheduler_.now() - driver_.receivedAt());
    stage_->setPictures(s, std::nullopt, QDateTime::currentMSecsSinceEpoch() - sinceArrival.count());
    feeding_ = false;
}

// Called after each event that may have turned the last card. It does nothing while the screen is
// hidden, as holdingToasts_ is set only between show() and hide().
void TableScreenModel::letOutToasts()
{
    // The toasts a hand's result brings (and their chimes) come once the table shows that result.
    if (extras_.progress && holdingToasts_ && !fx_->boardPending()) extras_.progress->letOutToasts();
}

void TableScreenModel::effectsMoved()
{
    if (feeding_) return;
    letOutToasts();
    // Cards landed, the board turned, a banner came or went, a pre-action was played or
    // dropped: only what reads the presented picture or the effects changes.
    rebuildView();
    // Has to follow rebuildView(), because it reads the area from view_; rebuild() keeps the same
    // order.
    rebuildEffects();
    publishPreAction();
    rebuildLog();
}

// Compares the whole list, so a new picture with the same log does not make QML lay out its lines
// again.
void TableScreenModel::rebuildLog()
{
    QStringList lines = logLines();
    if (lines != log_) {
        log_ = std::move(lines);
        Q_EMIT logChanged();
    }
}

// One change can lead here twice, from setPreAction() and from effectsMoved(). The remembered
// value makes the second call silent.
void TableScreenModel::publishPreAction()
{
    if (preAction() != shownPreAction_) {
        shownPreAction_ = preAction();
        Q_EMIT preActionChanged();
    }
}

void TableScreenModel::rebuildEffects()
{
    QVariantMap e;
    e.insert(QStringLiteral("dealing"), fx_->dealing());
    // The player's buttons, keys and pre-actions take no input while cards fly or a new board card
    // is still face down; a watcher's controls never wait.
    const QString area = view_.value(QStringLiteral("area")).toString();
    const bool watching = area == QLatin1String("watchBar") || area == QLatin1String("watcherControls");
    // In the area "actionBar" a pending board card sets this to true; in "watcherControls" it
    // stays false even while cards are dealt.
    e.insert(QStringLiteral("held"), !watching && (fx_->dealing() || fx_->boardPending()));
    if (const auto& b = fx_->tableBanner()) {
        e.insert(QStringLiteral("tableBanner"),
                 QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(static_cast<qint64>(b->id))},
                             {QStringLiteral("icon"), qs(b->icon)},
                             {QStringLiteral("title"), qs(b->title)},
                             {QStringLiteral("subtitle"), qs(b->subtitle)}});
    } else {
        // An explicit null keeps the key in the map, so a QML binding can test it without meeting
        // undefined.
        e.insert(QStringLiteral("tableBanner"), QVariant::fromValue(nullptr));
    }
    if (e != effects_) {
        effects_ = std::move(e);
        Q_EMIT effectsChanged();
    }
}

// The callback in the extras takes precedence over the text given at construction, because its
// answer can change during play. An empty answer comes back as an empty string and is not
// translated.
QString TableScreenModel::leaveWarning() const
{
    if (extras_.leaveWarning) {
        const std::string english = extras_.leaveWarning();
        return english.empty() ? QString() : qs(parlorix::tr(english));
    }
    return qs(parlorix::tr(leaveWarning_.toStdString()));
}

QObject* TableScreenModel::watch() const
{
    return watchModel_.get();
}

QString TableScreenModel::preAction() const
{
    const auto p = fx_->preAction();
    // The length is passed along because the raw name is not assumed to end in a zero byte. No
    // choice gives an empty string.
    return p ? QString::fromLatin1(rawValue(*p).data(), static_cast<qsizetype>(rawValue(*p).size())) : QString();
}

void TableScreenModel::setPreAction(const QString& value)
{
    // Any name other than these two counts as no choice, so a misspelt value clears the
    // pre-action.
    const QString v = value == QLatin1String("checkFold") || value == QLatin1String("callAny") ? value : QString();
    if (v == preAction()) return;
    // The effects model announces the change; effectsMoved republishes it.
    fx_->setPreAction(preActionFromRaw(v.toStdString()));
    publishPreAction();
}

// Pressing the chosen one again clears it; pressing the other one switches over without clearing
// first.
void TableScreenModel::togglePreAction(const QString& which)
{
    setPreAction(preAction() == which ? QString() : which);
}

void TableScreenModel::show()
{
    if (extras_.progress && !holdingToasts_) {
        // Set before the feed starts, so a result in its first picture cannot bring its toast too
        // early. The flag also keeps a second show() from holding twice.
        holdingToasts_ = true;
        extras_.progress->holdToasts(true);
    }
    feed_.show();
    rebuild();
    // After the feed is shown, because the ticks schedule a follow-up only while feed_.isShown()
    // is true.
    scheduleTimers();
    letOutToasts();
}

void TableScreenModel::hide()
{
    // The tasks capture this object, so they are cancelled before anything else is taken down.
    clockTask_.cancel();
    countdownTask_.cancel();
    toastTask_.cancel();
    feed_.hide();
    if (holdingToasts_) {
        // Cleared here so that a second hide(), such as the one in the destructor, does not
        // release the hold again.
        holdingToasts_ = false;
        extras_.progress->holdToasts(false);
    }
}

void TableScreenModel::driverChanged()
{
    // True calls for the full rebuild. The timers follow it because they count from the new
    // picture's arrival.
    if (feed_.driverChanged()) {
        rebuild();
        scheduleTimers();
        letOutToasts();
    } else {
        // Seat questions and notices live beside the picture.
        rebuildSeats();
    }
}

// The picture as the player sees it now, which can lag behind feed_.state() while a card is face
// down. Use this one for whatever would give away a result, and the feed's for facts that need not
// wait.
TableState TableScreenModel::presentedState() const
{
    return fx_->shownNow(feed_.state());
}

// Both timers count from this age, measured on the scheduler's clock that also runs their ticks.
double TableScreenModel::secondsSinceReceived() const
{
    return toSeconds(scheduler_.now() - driver_.receivedAt());
}

void TableScreenModel::rebuild()
{
    QVariantMap st = toVariant(toJson(feed_.state())).toMap();
    // Compared before the move below replaces the old map.
    const bool stateMoved = st != state_;
    state_ = std::move(st);
    // rebuildView() sends stateChanged itself when the view differs. Sending it here only in the
    // other case gives one signal per rebuild, and state_ is already new when it goes out.
    if (!rebuildView() && stateMoved) Q_EMIT stateChanged();
    rebuildEffects();
    rebuildRaise();
    rebuildSeats();
    publishPreAction();
    rebuildLog();
}

// Returns true when the view changed and stateChanged was sent. Optional parts such as "coach",
// "timeBank" and "panel" are left out of the map when there is nothing to show.
bool TableScreenModel::rebuildView()
{
    const TableState& s = feed_.state();
    // Two pictures are in use below: s is the newest, shown is the one on the table. Reading the
    // phase from s would give away the end of a hand before its last card is turned.
    const TableState shown = presentedState();
    const bool watched = driver_.watch() != nullptr;
    // The player's choices follow the table as shown: a turn that came after a card still face
    // down waits for it.
    const bool preAct = canPreAct(shown);

    QVariantMap v;
    v.insert(QStringLiteral("title"), qs(tableTitle(s, driver_.playedOnline())));
    v.insert(QStringLiteral("summary"), qs(summaryLine(s)));
    v.insert(QStringLiteral("hasSeat"), s.mySeat.has_value());
    // What tells how the hand ended (the phase, the end panels, the tip between hands) is read
    // from the shown picture: it waits until the board is all face up.
    v.insert(QStringLiteral("phase"), qs(phaseText(shown)));
    v.insert(QStringLiteral("myTurn"), shown.phase.kind == PhaseInfo::Case::myTurn);
    v.insert(QStringLiteral("isLocal"), driver_.isLocal());
    v.insert(QStringLiteral("watched"), watched);
    v.insert(QStringLiteral("clean"), isClean(driver_.watch()));
    v.insert(QStringLiteral("multiplayer"), s.multiplayer);
    v.insert(QStringLiteral("largeCards"), settings_.largeCards());
    v.insert(QStringLiteral("showDealer"), settings_.showDealer());
    v.insert(QStringLiteral("coachOn"), settings_.coachOn());

    // The lines below dereference shown.coach, so they rely on statusCase() choosing the coach
    // only when told that a hint is there.
    const bool coach = statusCase(s, shown.coach.has_value(), settings_.coachOn()) == StatusCase::coach;
    v.insert(QStringLiteral("statusCase"), coach ? QStringLiteral("coach") : QStringLiteral("line"));
    if (coach) {
        const CoachTexts t = coachTexts(*shown.coach, numbers_);
        QVariantMap c;
        c.insert(QStringLiteral("equity"), shown.coach->equity);
        c.insert(QStringLiteral("toWin"), qs(t.toWin));
        // An empty string tells QML that there is no figure for what is needed.
        c.insert(QStringLiteral("need"), t.need ? qs(*t.need) : QString());
        c.insert(QStringLiteral("tone"), toneName(t.tone));
        c.insert(QStringLiteral("suggestion"), qs(shown.coach->suggestion));
        v.insert(QStringLiteral("coach"), c);
    }
    if (const auto bank = timeBankButton(shown)) {
        v.insert(QStringLiteral("timeBank"), qs(bank->label));
        v.insert(QStringLiteral("timeBankSpoken"), qs(bank->spoken));
    }

    const ActionAreaCase area = actionAreaCase(shown, watched, preAct);
    v.insert(QStringLiteral("area"), areaName(area));
    // The panel is added only in the three cases that areaName() calls "endPanel". A new kind of
    // ending has to be added in both places.
    if (const auto panel = EndPanel::of(shown, driver_.isLocal(), numbers_);
        panel && (area == ActionAreaCase::gameOver || area == ActionAreaCase::busted ||
                  area == ActionAreaCase::outOfChips)) {
        QVariantMap p;
        p.insert(QStringLiteral("title"), qs(panel->title));
        p.insert(QStringLiteral("subtitle"), panel->subtitle ? qs(*panel->subtitle) : QString());
        p.insert(QStringLiteral("note"), panel->note ? qs(*panel->note) : QString());
        QVariantList buttons;
        for (const auto& a : panel->actions) {
            buttons.append(QVariantMap{{QStringLiteral("id"), buttonName(a.button)},
                                       {QStringLiteral("label"), qs(a.label)},
                                       {QStringLiteral("kind"), styleName(a.style)}});
        }
        p.insert(QStringLiteral("buttons"), buttons);
        v.insert(QStringLiteral("panel"), p);
    }

    // The emote tray's tip: between hands, for a seat with more than three big blinds.
    const SeatInfo* me = seatAt(s, s.mySeat);
    // With a big blind of 50, a stack of 150 is not enough and 151 is. A missing seat counts as a
    // stack of 0.
    const bool canTip = shown.phase.kind == PhaseInfo::Case::handOver && s.mySeat && 3 * s.bigBlind < (me ? me->stack : 0);
    v.insert(QStringLiteral("canTip"), canTip);
    v.insert(QStringLiteral("tipAmount"), QVariant::fromValue<qint64>(s.bigBlind));

    // An equal view is dropped without a signal, which keeps the frequent calls from the effects
    // cheap for QML.
    if (v == view_) return false;
    view_ = std::move(v);
    Q_EMIT stateChanged();
    return true;
}

void TableScreenModel::rebuildRaise()
{
    const TableState& s = feed_.state();
    // Stays empty when the picture offers no options, so QML finds none of the raise keys between
    // turns.
    QVariantMap r;
    if (s.options) {
        const OptionsInfo& o = *s.options;
        // Clamped for display only; the feed keeps the amount as chosen. raiseNow() and key()
        // clamp in the same way, so the amount shown is the amount sent.
        const std::int64_t a = RaiseControl::clamp(feed_.raiseAmount(), o);
        r.insert(QStringLiteral("checkCall"), qs(checkCallLabel(s, o, numbers_)));
        r.insert(QStringLiteral("canCheck"), o.canCheck);
        r.insert(QStringLiteral("canRaise"), o.canRaise);
        r.insert(QStringLiteral("amount"), QVariant::fromValue<qint64>(a));
        r.insert(QStringLiteral("amountText"), qs(numbers_.grouped(a)));
        r.insert(QStringLiteral("raiseLabel"), qs(raiseLabel(s, o, a, numbers_)));
        r.insert(QStringLiteral("min"), QVariant::fromValue<qint64>(o.minRaiseTo));
        r.insert(QStringLiteral("max"), QVariant::fromValue<qint64>(o.maxRaiseTo));
        r.insert(QStringLiteral("sliderStep"), QVariant::fromValue<qint64>(RaiseControl::sliderStep(o)));
        r.insert(QStringLiteral("stepper"), RaiseControl::showsStepper(o));
        QVariantList presets;
        // choosePreset() makes the same call and picks by position, so the order here must match
        // what QML sends back.
        for (const auto& p : RaiseControl::presets(o, s.pot, feed_.raiseAmount())) {
            presets.append(QVariantMap{{QStringLiteral("title"), qs(p.title)},
                                       {QStringLiteral("highlighted"), p.highlighted}});
        }
        r.insert(QStringLiteral("presets"), presets);
    }
    if (r != raise_) {
        raise_ = std::move(r);
        Q_EMIT raiseChanged();
    }
}

void TableScreenModel::rebuildSeats()
{
    const TableState& s = feed_.state();
    QVariantMap m;
    const auto prompt = driver_.seatPrompt();
    m.insert(QStringLiteral("prompt"), prompt ? qs(trf("%@ would like your seat.", {*prompt})) : QString());
    // Kept apart from the text, so QML need not judge by an empty string whether a question is
    // open.
    m.insert(QStringLiteral("hasPrompt"), prompt.has_value());
    const auto notice = driver_.seatNotice();
    m.insert(QStringLiteral("notice"), notice ? qs(*notice) : QString());
    m.insert(QStringLiteral("canTakeSeat"), driver_.canTakeSeat());
    QVariantList askable;
    for (const SeatInfo& seat : s.seats) {
        // Only people still in the game can be asked for their seat.
        if (seat.isBot || seat.out) continue;
        askable.append(QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(seat.id)},
                                   {QStringLiteral("label"), qs(trf("Ask %@ for the seat", {seat.name}))}});
    }
    m.insert(QStringLiteral("askable"), askable);
    if (m != seats_) {
        seats_ = std::move(m);
        Q_EMIT seatsChanged();
    }
}

void TableScreenModel::scheduleTimers()
{
    const TableState& s = feed_.state();
    // Asked at zero seconds, which tells whether this picture has a turn clock at all, whatever
    // its age.
    if (turnClockAt(s, 0)) {
        // A new picture restarts the count from its own arrival.
        clockLeft_.reset();
        // Publishes a first reading at once and then schedules itself.
        tickClock();
    } else {
        clockTask_.cancel();
        clockLeft_.reset();
        // Signals only if a clock was showing, so pictures without a turn clock stay quiet.
        if (!clock_.isEmpty()) {
            clock_.clear();
            Q_EMIT clockChanged();
        }
    }
    // Goes by the newest picture and not the shown one: the wait for the next hand runs from its
    // arrival, even if the last card is still being turned.
    if (s.phase.kind == PhaseInfo::Case::handOver && feed_.isShown()) {
        tickCountdown();
    } else {
        countdownTask_.cancel();
        if (!countdown_.isEmpty()) {
            countdown_.clear();
            Q_EMIT countdownChanged();
        }
    }
}

void TableScreenModel::tickClock()
{
    // Computed from the picture's age and not by counting ticks, so a late tick does not make the
    // clock drift.
    const auto reading = turnClockAt(feed_.state(), secondsSinceReceived());
    if (!reading) return;
    // Compares the last reading with the new one to decide on a sound, so clockLeft_ may be
    // updated only afterwards.
    if (const auto volume = tickVolume(clockLeft_, reading->left)) {
        soundOutput().play(SoundCue::tick, 0, *volume);
    }
    clockLeft_ = reading->left;
    QVariantMap c{{QStringLiteral("text"), qs(reading->text)},
                  {QStringLiteral("urgent"), reading->urgent},
                  {QStringLiteral("left"), QVariant::fromValue<qint64>(reading->left)}};
    if (c != clock_) {
        clock_ = std::move(c);
        Q_EMIT clockChanged();
    }
    // Ends the chain at zero or once the screen is hidden; a new picture starts it again through
    // scheduleTimers().
    if (feed_.isShown() && reading->left > 0) {
        clockTask_ = scheduler_.schedule(kClockTick, [this] { tickClock(); });
    } else {
        clockTask_.cancel();
    }
}

// Works like tickClock(), but without sound. Several ticks can give the same map, and the
// comparison keeps those from reaching QML. Reaching zero only ends the ticks; no hand is dealt
// from here.
void TableScreenModel::tickCountdown()
{
    const Countdown c = nextHandCountdown(feed_.state(), secondsSinceReceived());
    QVariantMap m{{QStringLiteral("text"), qs(c.text)},
                  {QStringLiteral("dealNow"), c.dealNow},
                  {QStringLiteral("left"), QVariant::fromValue<qint64>(c.left)}};
    if (m != countdown_) {
        countdown_ = std::move(m);
        Q_EMIT countdownChanged();
    }
    if (feed_.isShown() && c.left > 0) {
        countdownTask_ = scheduler_.schedule(kCountdownTick, [this] { tickCountdown(); });
    } else {
        countdownTask_.cancel();
    }
}

// The buttons and the action keys end here, so this is the place for anything that has to happen
// with each of them.
void TableScreenModel::act(const PokerAction& action)
{
    driver_.act(action);
}

void TableScreenModel::fold()
{
    // Without options there is no decision to make, so a click that comes too late does nothing.
    if (feed_.state().options) act(PokerAction::fold());
}

void TableScreenModel::checkOrCall()
{
    // One button serves both moves: it checks when that is free and calls otherwise, in step with
    // the "canCheck" value given to QML.
    if (const auto& o = feed_.state().options) act(o->canCheck ? PokerAction::check() : PokerAction::call());
}

void TableScreenModel::raiseNow()
{
    if (const auto& o = feed_.state().options; o && o->canRaise) {
        // The stored amount may lie outside the limits of the current options, so it is clamped
        // once more before it is sent.
        act(PokerAction::raise(RaiseControl::clamp(feed_.raiseAmount(), *o)));
    }
}

void TableScreenModel::choosePreset(int index)
{
    const TableState& s = feed_.state();
    if (!s.options) return;
    // Built again from the same inputs as in rebuildRaise(), so the index means the button QML
    // showed. With four presets, 0 to 3 are accepted and 4 is ignored.
    const auto presets = RaiseControl::presets(*s.options, s.pot, feed_.raiseAmount());
    if (index < 0 || index >= static_cast<int>(presets.size())) return;
    feed_.setRaiseAmount(presets[static_cast<std::size_t>(index)].amount);
    rebuildRaise();
}

void TableScreenModel::stepDown()
{
    const TableState& s = feed_.state();
    if (!s.options) return;
    // The step starts from the stored amount; the current options and the big blind are passed
    // along to work out the next one.
    feed_.setRaiseAmount(RaiseControl::stepDown(feed_.raiseAmount(), *s.options, s.bigBlind));
    rebuildRaise();
}

void TableScreenModel::stepUp()
{
    const TableState& s = feed_.state();
    if (!s.options) return;
    feed_.setRaiseAmount(RaiseControl::stepUp(feed_.raiseAmount(), *s.options, s.bigBlind));
    rebuildRaise();
}

void TableScreenModel::doubleAmount()
{
    const TableState& s = feed_.state();
    if (!s.options) return;
    feed_.setRaiseAmount(RaiseControl::doubled(feed_.raiseAmount(), *s.options));
    rebuildRaise();
}

// The slider reports a fraction-bearing number, which fromSlider() turns into a whole amount. The
// rebuild then publishes the amount and the label that go with it.
void TableScreenModel::slide(double value)
{
    const TableState& s = feed_.state();
    if (!s.options) return;
    feed_.setRaiseAmount(RaiseControl::fromSlider(value, *s.options));
    rebuildRaise();
}

// Returns true when the key was used, so the caller can let other keys pass on. Letters match in
// either case, "return" only as written.
bool TableScreenModel::key(const QString& key, bool modifiers, bool enabled, bool overlay)
{
    TableKey k;
    if (key.compare(QLatin1String("f"), Qt::CaseInsensitive) == 0) {
        k = TableKey::f;
    } else if (key.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
        k = TableKey::c;
    } else if (key.compare(QLatin1String("r"), Qt::CaseInsensitive) == 0) {
        k = TableKey::r;
    } else if (key == QLatin1String("return")) {
        k = TableKey::enter;
    } else {
        return false;
    }
    const TableState& s = feed_.state();
    // The keys wait with the buttons: a quick player never acts on cards the table hides.
    enabled = enabled && !fx_->dealing() && !fx_->boardPending();
    KeyContext ctx{&s, driver_.watch() != nullptr, canPreAct(s), enabled, modifiers, overlay};
    const auto target = keyTarget(k, ctx);
    if (!target) return false;
    // Dealing the next hand is not a poker action, so it is handled before actionFor() is asked.
    if (*target == KeyTarget::dealNow) {
        dealNow();
        return true;
    }
    // Taken before act(), so the amount belongs to the picture by which the key was judged.
    // Without options it is 0.
    const std::int64_t amount = s.options ? RaiseControl::clamp(feed_.raiseAmount(), *s.options) : 0;
    if (const auto a = actionFor(*target, amount)) act(*a);
    return true;
}

// This and the short calls below only pass the wish to the driver. Nothing is published here; what
// comes of it arrives through the driver's changed signal.
void TableScreenModel::useTimeBank()
{
    driver_.useTimeBank();
}

void TableScreenModel::dealNow()
{
    driver_.dealNextHand();
}

void TableScreenModel::rebuy()
{
    driver_.rebuy();
}

void TableScreenModel::restart()
{
    driver_.restart();
}

void TableScreenModel::sendEmote(int code)
{
    driver_.sendEmote(code);
}

void TableScreenModel::tipDealer()
{
    driver_.tipDealer();
}

void TableScreenModel::takeSeat()
{
    driver_.takeSeat();
}

// Expects a seat id as listed under "askable" in rebuildSeats().
void TableScreenModel::requestSeat(qint64 seat)
{
    driver_.requestSeat(seat);
}

void TableScreenModel::answerSeatPrompt(bool accept)
{
    driver_.answerSeatPrompt(accept);
}

void TableScreenModel::republish()
{
    driver_.republish();
}

// Worked out at each call and not stored, and no signal goes with it: a sheet that stays open has
// to ask again to follow the game.
QVariantMap TableScreenModel::tournamentInfo() const
{
    // The players left and the standing follow the table as shown: a bust waits for the board.
    const TournamentInfo info = TournamentInfo::of(presentedState(), numbers_);
    QVariantMap m;
    m.insert(QStringLiteral("sitAndGo"), info.sitAndGo);
    m.insert(QStringLiteral("title"), qs(info.title));
    m.insert(QStringLiteral("playersLeft"), qs(info.playersLeftText));
    m.insert(QStringLiteral("myChips"), qs(numbers_.grouped(info.myChips)));
    m.insert(QStringLiteral("average"), qs(numbers_.grouped(info.average)));
    // An empty string stands for no standing.
    m.insert(QStringLiteral("standing"), info.standing ? qs(*info.standing) : QString());
    m.insert(QStringLiteral("prizeSubtitle"), qs(info.prizeSubtitle));
    QVariantList prizes;
    for (const auto& p : info.prizes) {
        // The points go in as text that is already grouped, so 1500 reads "+1,500 XP" where
        // thousands are split by commas.
        prizes.append(QVariantMap{{QStringLiteral("place"), QVariant::fromValue<qint64>(p.place)},
                                  {QStringLiteral("placeText"), qs(p.placeText)},
                                  {QStringLiteral("points"), qs(trf("+%lld XP", {numbers_.grouped(p.points)}))}});
    }
    m.insert(QStringLiteral("prizes"), prizes);
    m.insert(QStringLiteral("schedule"), qs(info.scheduleSentence));
    QVariantList levels;
    for (const auto& l : info.levels) {
        const QString when = l.when == TournamentInfo::Level::When::past      ? QStringLiteral("past")
                             : l.when == TournamentInfo::Level::When::current ? QStringLiteral("current")
                                                                              : QStringLiteral("later");
        levels.append(QVariantMap{{QStringLiteral("label"), qs(l.label)},
                                  {QStringLiteral("blinds"), qs(l.blinds)},
                                  {QStringLiteral("hands"), qs(l.hands)},
                                  {QStringLiteral("when"), when}});
    }
    m.insert(QStringLiteral("levels"), levels);
    m.insert(QStringLiteral("cashText"), qs(info.cashText));
    return m;
}

// Reads the log of the presented picture, so its lines do not tell a result before the board does.
QStringList TableScreenModel::logLines() const
{
    QStringList lines;
    for (const std::string& line : presentedState().log) lines.append(qs(line));
    return lines;
}

} // namespace parlorix
