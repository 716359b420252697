/*
 * Turns a running solitaire session into the property map a Qt screen draws, and turns the
 * screen's taps, drops and menu choices back into session calls. The model itself is not a
 * template: it talks to a SolitaireDriver, and makeDriver picks the DriverFor instantiation that
 * pairs one game with its layout. Session changes arrive through the driver's changed signal and
 * end in republish, which marks the cached map stale and emits; the map is rebuilt only when
 * state() is next read. The board size is held twice, by the model for snapshots and by the driver
 * for finding cards and drop targets, so setBoardSize updates both before republishing.
 */
#include "solitaire/view/solitaire_game_model.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "solitaire/solitaire_layout.hpp"
#include "solitaire/solitaire_profile.hpp"
#include "sound/sound_output.hpp"
#include "ui/view/qt_text.hpp"

#include <cstdio>

namespace parlorix {

namespace {

// The level-change pattern of the sound player's haptics.
constexpr int kLevelChangeHaptic = 2;

// Gives the untranslated title, which snapshot translates each time it builds the map. Anything
// but the two named kinds is "Solitaire", in step with makeDriver's fallback to Klondike.
std::string_view titleOf(std::string_view kind)
{
    if (kind == "freecell") return trNoop("FreeCell");
    if (kind == "spider") return trNoop("Spider");
    return trNoop("Solitaire");
}

// Layouts are built anew for each query and not stored, so one cannot lag behind the position or
// the board size.
template <typename L, typename G>
L makeLayout(const G& game, double w, double h)
{
    return L(game, w, h);
}

// Ties a game type G and its layout L to the virtual driver interface. A new game needs the static
// members used here (kind, showsScore, variants, variantFromKey and so on), free score and
// moveCount overloads, and a layout with cardSize, places, slots and dropMove.
template <typename G, typename L>
class DriverFor final : public SolitaireDriver {
public:
    using Session = SolitaireSession<G>;

    // The services object is a parameter of the model's constructor and is gone once that returns,
    // so whatever is needed later is taken out here. remembered_ stays a reference, so the
    // settings it refers to must outlive the driver. options and hooks are static and can
    // therefore run before session_ exists.
    DriverFor(SolitaireScreenServices& services, const SolitaireOpening& opening)
        : remembered_(services.remembered), hapticsOn_(services.hapticsOn),
          session_(services.scheduler, services.worker, services.store, options(services, opening),
                   hooks(services))
    {
    }

    Signal<>& changed() override { return session_.changed; }

    // This size serves placeOf and drop; snapshot is given its size by the caller.
    void setBoard(double w, double h) override
    {
        w_ = w;
        h_ = h;
    }

    QVariantMap snapshot(double w, double h) override
    {
        const G& game = session_.game;
        const bool watching = session_.isWatching();
        QVariantMap out;
        out[QStringLiteral("title")] = qs(tr(titleOf(G::kind)));
        out[QStringLiteral("subtitle")] = subtitle();
        out[QStringLiteral("showsScore")] = G::showsScore;
        out[QStringLiteral("scoreText")] = qs(trf("Score %lld", {static_cast<long long>(score(game))}));
        out[QStringLiteral("movesText")] = qs(trf("Moves %lld", {static_cast<long long>(moveCount(game))}));
        out[QStringLiteral("clockText")] = SolitaireGameModel::clockText(session_.elapsed);
        out[QStringLiteral("notice")] = session_.notice ? qs(*session_.notice) : QString();
        out[QStringLiteral("won")] = session_.won;
        out[QStringLiteral("hinting")] = session_.hinting;
        out[QStringLiteral("hasHint")] = session_.hint.has_value();
        out[QStringLiteral("canUndo")] = session_.canUndo();
        out[QStringLiteral("watching")] = watching;
        // The order matters: watch is dereferenced only once isWatching() has returned true.
        out[QStringLiteral("recording")] = watching && session_.watch->clean();
        out[QStringLiteral("leaveAsks")] = !session_.won && moveCount(game) > 0 && !watching;
        out[QStringLiteral("winTitle")] = qs(tr(watching ? "Solved!" : "You won!"));
        out[QStringLiteral("recordLine")] = recordLine();
        out[QStringLiteral("newGameRows")] = newGameRows();
        // Sent as text because a double, the number type of QML scripts, holds whole numbers
        // exactly only up to 2^53.
        out[QStringLiteral("seed")] = QString::number(session_.seed);

        // Until the board has a positive size the map carries just texts and flags; cardWidth,
        // cardHeight, cards and slots are absent, and the reader must allow for that.
        if (w > 0 && h > 0) {
            const L layout = makeLayout<L>(game, w, h);
            const auto [cw, ch] = layout.cardSize();
            out[QStringLiteral("cardWidth")] = cw;
            out[QStringLiteral("cardHeight")] = ch;
            // Stays empty without a hint, so no card is highlighted then.
            std::set<int> lit;
            if (session_.hint) {
                lit = game.hintCardIDs(*session_.hint);
            }
            QVariantList cards;
            for (const auto& [id, p] : layout.places(game)) {
                QVariantList group;
                for (int g : p.group) {
                    group.append(g);
                }
                // While watching, "takes" is false even for a card that has a source, matching the
                // refusals in tapCard and drop.
                cards.append(QVariantMap{
                    {QStringLiteral("id"), id},
                    {QStringLiteral("card"),
                     QVariantMap{{QStringLiteral("rank"), static_cast<qlonglong>(p.card.rank)},
                                 {QStringLiteral("suit"), rawValue(p.card.suit)}}},
                    {QStringLiteral("x"), p.point.x},
                    {QStringLiteral("y"), p.point.y},
                    {QStringLiteral("z"), p.z},
                    {QStringLiteral("faceUp"), p.faceUp},
                    {QStringLiteral("hidden"), p.hidden},
                    {QStringLiteral("takes"), p.source.has_value() && !watching},
                    {QStringLiteral("group"), group},
                    {QStringLiteral("highlighted"), lit.contains(id)},
                });
            }
            out[QStringLiteral("cards")] = cards;
            QVariantList slots;
            for (const SolitaireSlot& s : layout.slots(game)) {
                slots.append(QVariantMap{
                    {QStringLiteral("id"), qs(s.id)},
                    {QStringLiteral("x"), s.point.x},
                    {QStringLiteral("y"), s.point.y},
                    {QStringLiteral("symbol"), s.symbol ? qs(*s.symbol) : QString()},
                    {QStringLiteral("text"), s.text ? qs(*s.text) : QString()},
                    {QStringLiteral("red"), s.red},
                    {QStringLiteral("isStock"), s.isStock},
                });
            }
            out[QStringLiteral("slots")] = slots;
        }
        return out;
    }

    // An id that is not on the board, a card without a source and a tap while watching all give
    // false before the session is asked.
    bool tapCard(int id) override
    {
        const auto place = placeOf(id);
        if (!place || !place->source || session_.isWatching()) {
            return false;
        }
        return session_.tapSource(*place->source);
    }

    bool tapStock() override { return session_.tapStock(); }

    // dx and dy are the drag distance from the card's resting place, not a board position. A card
    // resting at (40, 100) and dragged by (60, -20) is dropped at (100, 80).
    bool drop(int id, double dx, double dy) override
    {
        const auto place = placeOf(id);
        if (!place || !place->source || session_.isWatching() || session_.autoFinishing) {
            return false;
        }
        const L layout = makeLayout<L>(session_.game, w_, h_);
        const BoardPoint at{place->point.x + dx, place->point.y + dy};
        const auto move = layout.dropMove(*place->source, session_.game, at);
        // Both failures, no move found at that point and a move the session refuses, fall through
        // to the blocked sound and return false.
        if (move && session_.dropMove(*move)) {
            return true;
        }
        soundOutput().play(SoundCue::blocked, 0, 1);
        // A missing hapticsOn_ counts as on. It must be tested first, since calling an empty
        // std::function throws.
        if (!hapticsOn_ || hapticsOn_()) {
            soundOutput().haptic(kLevelChangeHaptic);
        }
        return false;
    }

    void undo() override { session_.undo(); }
    void askHint() override { session_.askHint(); }
    void watchThisDeal() override { session_.watchThisDeal(); }
    void stopWatching() override { session_.stopWatching(); }
    void start() override { session_.start(); }
    void stop() override { session_.stop(); }
    std::shared_ptr<WatchPlay> watch() override { return session_.watch; }

    // The mode comes from the remembered setting, not from the deal just won. Restarting or
    // watching does not write that setting, so neither changes what follows a win.
    void winNewGame() override { session_.newDeal(std::nullopt, rememberedMode<G>(remembered_)); }

    // The keys are those newGameRows hands out, so the two must change together; an unknown key
    // does nothing.
    void chooseRow(const std::string& key) override
    {
        if (key == "restart") {
            session_.restart();
        } else if (key.starts_with("variant:")) {
            // 8 is the length of "variant:". For Spider, "variant:4" leaves "4", the key
            // variantKey gives to four suits.
            const auto v = G::variantFromKey(std::string_view(key).substr(8));
            if (!v) {
                return;
            }
            // Picking a variant also sets the remembered mode back to random, so an earlier
            // winnable or daily choice no longer applies.
            rememberChoice<G>(remembered_, *v, SolitaireMode::random);
            session_.newDeal(*v, SolitaireMode::random);
        } else if (key == "winnable" || key == "daily") {
            const SolitaireMode m = key == "daily" ? SolitaireMode::daily : SolitaireMode::winnable;
            // The mirror case: the mode changes and the current variant is stored along with it.
            rememberChoice<G>(remembered_, session_.variant(), m);
            session_.newDeal(std::nullopt, m);
        } else if (key == "watch") {
            session_.watchNewDeal();
        }
    }

private:
    // Starts from the remembered variant and mode, then lets the way of opening override them.
    // Only play reads a saved game, and only fresh looks at the opening's variant and mode.
    static typename Session::Options options(SolitaireScreenServices& services, const SolitaireOpening& opening)
    {
        typename Session::Options o;
        o.variant = rememberedVariant<G>(services.remembered);
        o.mode = rememberedMode<G>(services.remembered);
        o.seed = opening.seed;
        switch (opening.how) {
        case SolitaireOpening::How::play:
            o.saved = services.store.template readSave<G>();
            break;
        case SolitaireOpening::How::fresh:
            // An empty or unrecognised variant or mode leaves the remembered one in force.
            if (!opening.variantKey.isEmpty()) {
                if (auto v = G::variantFromKey(opening.variantKey.toStdString())) {
                    o.variant = *v;
                }
            }
            if (!opening.mode.isEmpty()) {
                if (auto m = solitaireModeFromString(opening.mode.toStdString())) {
                    o.mode = *m;
                }
            }
            break;
        case SolitaireOpening::How::watch:
            o.watch = true;
            break;
        }
        return o;
    }

    static SolitaireHooks hooks(SolitaireScreenServices& services)
    {
        // Hooks without sound (tests, or a caller that gives only results) are heard through
        // the program's sound output all the same.
        SolitaireHooks h = services.hooks;
        if (!h.cue) {
            h.cue = [](SolitaireCue c) { soundOutput().play(soundCue(c), 0, 1); };
        }
        if (!h.haptic) {
            // Copied so that the lambda holds no reference to services, which it outlives.
            auto on = services.hapticsOn;
            h.haptic = [on] {
                if (!on || on()) {
                    soundOutput().haptic(kLevelChangeHaptic);
                }
            };
        }
        return h;
    }

    std::optional<SolitairePlace<G>> placeOf(int id) const
    {
        // 400 by 600 stands in until setBoard gives a positive size. tapCard reads only the source
        // of the result, not its point.
        const L layout = makeLayout<L>(session_.game, w_ > 0 ? w_ : 400, h_ > 0 ? h_ : 600);
        auto places = layout.places(session_.game);
        const auto it = places.find(id);
        if (it == places.end()) {
            return std::nullopt;
        }
        // Returned by value, because the map it was found in ends with this call.
        return it->second;
    }

    // The random mode adds no word, and an empty variant name is left out so that the line does
    // not begin with a separator.
    QString subtitle() const
    {
        QStringList parts;
        const QString name = qs(G::variantName(session_.variant()));
        if (!name.isEmpty()) {
            parts << name;
        }
        if (session_.mode == SolitaireMode::winnable) {
            parts << qs(tr("Winnable"));
        } else if (session_.mode == SolitaireMode::daily) {
            parts << qs(tr("Daily"));
        }
        return parts.join(QStringLiteral(" \u00B7 "));
    }

    // One win can break several records but gets one line: time comes before moves, and moves
    // before score. Games that do not show a score never announce one.
    QString recordLine() const
    {
        if (!session_.broke) {
            return {};
        }
        if (session_.broke->time) return qs(tr("New best time!"));
        if (session_.broke->moves) return qs(tr("Fewest moves yet!"));
        if (session_.broke->score && G::showsScore) return qs(tr("New best score!"));
        return {};
    }

    static QVariantMap row(const QString& key, const QString& symbol, const QString& title, const QString& blurb,
                           const QString& style)
    {
        return QVariantMap{{QStringLiteral("key"), key},
                           {QStringLiteral("symbol"), symbol},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("blurb"), blurb},
                           {QStringLiteral("style"), style}};
    }

    static QVariantList newGameRows()
    {
        QVariantList rows;
        rows.append(row(QStringLiteral("restart"), QStringLiteral("arrow.counterclockwise"), qs(tr("Restart")),
                        qs(tr("Play this same deal again from the start.")), QStringLiteral("quiet")));
        const auto variants = G::variants();
        for (const auto v : variants) {
            // A game with a single variant gets a plain "New Deal" row; Spider, with three, gets
            // three rows that each name their variant.
            const QString title = variants.size() == 1
                                      ? qs(tr("New Deal"))
                                      : qs(trf("New Deal \u00B7 %@", {G::variantName(v)}));
            const std::string blurb = G::variantBlurb(v);
            rows.append(row(QStringLiteral("variant:") + qs(G::variantKey(v)), QStringLiteral("shuffle"), title,
                            blurb.empty() ? QString() : qs(tr(blurb)), QStringLiteral("gold")));
        }
        rows.append(row(QStringLiteral("winnable"), QStringLiteral("sparkle"), qs(tr("Winnable Deal")),
                        qs(tr("A new deal that can always be solved.")), QStringLiteral("quiet")));
        rows.append(row(QStringLiteral("daily"), QStringLiteral("calendar"), qs(tr("Daily Deal")),
                        qs(tr("The same deal for everyone today.")), QStringLiteral("quiet")));
        rows.append(row(QStringLiteral("watch"), QStringLiteral("eye.fill"), qs(tr("Watch It Solve Itself")),
                        qs(tr("Sit back while the computer plays.")), QStringLiteral("quiet")));
        return rows;
    }

    Defaults& remembered_;
    std::function<bool()> hapticsOn_;
    Session session_;
    double w_ = 0, h_ = 0;
};

// Any kind other than the two tested here gets Klondike, so the result is never null.
std::unique_ptr<SolitaireDriver> makeDriver(const QString& kind, SolitaireScreenServices& services,
                                            const SolitaireOpening& opening)
{
    if (kind == QStringLiteral("freecell")) {
        return std::make_unique<DriverFor<FreeCell, FreeCellLayout>>(services, opening);
    }
    if (kind == QStringLiteral("spider")) {
        return std::make_unique<DriverFor<Spider, SpiderLayout>>(services, opening);
    }
    return std::make_unique<DriverFor<Klondike, KlondikeLayout>>(services, opening);
}

} // namespace

// Unknown kinds are normalised before the driver is made from kind_. Members are initialised in
// the order they are declared, so kind_ must stay declared before driver_.
SolitaireGameModel::SolitaireGameModel(const QString& kind, SolitaireScreenServices services,
                                       SolitaireOpening opening, QObject* parent)
    : QObject(parent),
      kind_(kind == QStringLiteral("freecell") || kind == QStringLiteral("spider") ? kind
                                                                                   : QStringLiteral("solitaire")),
      driver_(makeDriver(kind_, services, opening))
{
    // The explicit republish is needed because anything the session signalled while it was being
    // built came before this connection; it also picks up a watch that already exists.
    connection_ = driver_->changed().connect([this] { republish(); });
    republish();
}

SolitaireGameModel::~SolitaireGameModel()
{
    // Disconnecting first keeps a late session signal from calling republish on a half-destroyed
    // model. The watch model then lets go of its raw pointer while followed_ still keeps the watch
    // alive.
    connection_.disconnect();
    watchModel_.setWatch(nullptr);
}

void SolitaireGameModel::republish()
{
    const auto w = driver_->watch();
    if (w != followed_) {
        // setWatch comes before the assignment: followed_ may be the last owner of the old watch,
        // which must live until the watch model has stopped using its pointer.
        watchModel_.setWatch(w.get());
        followed_ = w;
    }
    // Must come before the signal, since a directly connected slot may call state() at once and
    // would otherwise get the old map.
    stale_ = true;
    Q_EMIT changed();
}

// However many times the screen reads this between two changes, the layout and the map are built
// once.
QVariantMap SolitaireGameModel::state()
{
    if (stale_) {
        state_ = driver_->snapshot(boardW_, boardH_);
        stale_ = false;
    }
    return state_;
}

WatchPlayModel* SolitaireGameModel::watchModel()
{
    return followed_ ? &watchModel_ : nullptr;
}

void SolitaireGameModel::setBoardSize(double w, double h)
{
    // An unchanged size emits nothing, so a screen that reports its size in answer to changed does
    // not start an endless round.
    if (w == boardW_ && h == boardH_) {
        return;
    }
    boardW_ = w;
    boardH_ = h;
    driver_->setBoard(w, h);
    republish();
}

void SolitaireGameModel::start() { driver_->start(); }
void SolitaireGameModel::stop() { driver_->stop(); }
bool SolitaireGameModel::tapCard(int cardID) { return driver_->tapCard(cardID); }
bool SolitaireGameModel::tapStock() { return driver_->tapStock(); }

bool SolitaireGameModel::dropCard(int cardID, double dx, double dy)
{
    const bool applied = driver_->drop(cardID, dx, dy);
    if (!applied) {
        // The dragged cards spring back: the screen redraws them at their places.
        republish();
    }
    return applied;
}

void SolitaireGameModel::undo() { driver_->undo(); }
void SolitaireGameModel::askHint() { driver_->askHint(); }
void SolitaireGameModel::watchThisDeal() { driver_->watchThisDeal(); }
void SolitaireGameModel::stopWatching() { driver_->stopWatching(); }

// Ignored when nothing is being watched. The snapshot's "recording" flag reads the watch's
// clean(), so the cached map has to be made stale here.
void SolitaireGameModel::setClean(bool clean)
{
    if (followed_) {
        watchModel_.setClean(clean);
        republish();
    }
}

void SolitaireGameModel::chooseRow(const QString& key) { driver_->chooseRow(key.toStdString()); }
void SolitaireGameModel::winNewGame() { driver_->winNewGame(); }

// Minutes are not split into hours: 125 seconds give 2:05 and 3725 give 62:05. Negative times show
// as 0:00, and even the largest 64-bit value fits the buffer.
QString SolitaireGameModel::clockText(std::int64_t seconds)
{
    const std::int64_t s = std::max<std::int64_t>(0, seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
    return QString::fromLatin1(buffer);
}

} // namespace parlorix
