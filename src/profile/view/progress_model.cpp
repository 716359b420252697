/*
 * Turns the state of the progress store into Qt values that QML can bind to. Each getter reads the
 * store again when it is called, so the model holds no copy that could go stale. The store's two
 * signals are passed on as changed and toastsChanged, which tell the bindings to read again.
 * Requests from the interface go the other way, as calls on the store, and come back to the
 * bindings through those same signals.
 */
#include "profile/view/progress_model.hpp"

#include "core/number_text.hpp"
#include "profile/rewards.hpp"
#include "profile/rewards_figures.hpp"


namespace parlorix {

namespace {

QString s(const std::string& t) { return QString::fromStdString(t); }

} // namespace

// The store argument is left out here so that the QML engine can create the singleton by default
// construction.
ProgressModel::ProgressModel(QObject* parent) : ProgressModel(ProgressStore::shared(), parent) {}

// The store is kept by reference, so it must outlive the model.
ProgressModel::ProgressModel(ProgressStore& store, QObject* parent) : QObject(parent), store_(store)
{
    // The lambda captures this, so the connection is kept in a member of the model rather than
    // dropped at the end of the constructor.
    dataConnection_ = store_.dataChanged.connect([this] { Q_EMIT changed(); });
    toastConnection_ = store_.toastsChanged.connect([this] { Q_EMIT toastsChanged(); });
}

int ProgressModel::level() const { return static_cast<int>(ProgressStore::levelForXP(store_.data().xp)); }
// into and need come from the same levelProgress result, the part of the level already covered and
// its whole span, so both must be read at the same XP to make a bar.
qint64 ProgressModel::into() const { return ProgressStore::levelProgress(store_.data().xp).into; }
qint64 ProgressModel::need() const { return ProgressStore::levelProgress(store_.data().xp).span; }
// Goes through level() rather than reading a stored belt, so belt and level cannot disagree.
int ProgressModel::belt() const { return static_cast<int>(rawValue(beltForLevel(level()))); }

QVariantMap ProgressModel::figures() const
{
    // groupedNumber is handed in as the number formatter, so the lines of text arrive finished and
    // are only converted here.
    const RewardsFigures f = rewardsFigures(store_, groupedNumber);
    QVariantList unlocks;
    for (const auto& u : f.unlocks) {
        unlocks.append(QVariantMap{{QStringLiteral("level"), static_cast<qlonglong>(u.level)},
                                   {QStringLiteral("text"), s(u.text)}});
    }
    return {{QStringLiteral("beltTitle"), s(f.beltTitle)},
            {QStringLiteral("xpLine"), s(f.xpLine)},
            {QStringLiteral("nextBelt"), f.nextBelt ? static_cast<int>(rawValue(*f.nextBelt)) : -1},
            {QStringLiteral("nextBeltLine"), s(f.nextBeltLine)},
            {QStringLiteral("cardLine"), s(f.cardLine)},
            {QStringLiteral("claimedToday"), f.claimedToday},
            {QStringLiteral("streak"), static_cast<qlonglong>(f.streak)},
            {QStringLiteral("bonus"), static_cast<qlonglong>(f.bonus)},
            {QStringLiteral("streakLine"), s(f.streakLine)},
            {QStringLiteral("unlocks"), unlocks},
            {QStringLiteral("earned"), static_cast<qlonglong>(f.earned)},
            {QStringLiteral("earnedLine"), s(f.earnedLine)}};
}

QVariantList ProgressModel::missions() const
{
    QVariantList out;
    for (const auto& [t, p] : store_.todayMissions()) {
        // The count is capped at the goal, so 7 steps towards a goal of 5 show as 5 of 5. The
        // title is looked up by the mission's id, while the icon comes from the template itself.
        out.append(QVariantMap{{QStringLiteral("id"), s(t.id)},
                               {QStringLiteral("title"), s(MissionTemplate::title(t.id))},
                               {QStringLiteral("icon"), s(t.icon)},
                               {QStringLiteral("count"), static_cast<qlonglong>(std::min(p.count, t.goal))},
                               {QStringLiteral("goal"), static_cast<qlonglong>(t.goal)},
                               {QStringLiteral("done"), p.done},
                               {QStringLiteral("reward"), static_cast<qlonglong>(t.reward)}});
    }
    return out;
}

QVariantList ProgressModel::belts() const
{
    QVariantList out;
    const int lv = level();
    // Worked out once from the same level that the reached test uses, so the current belt and the
    // reached ones match within one list.
    const Belt current = beltForLevel(lv);
    for (const Belt b : kAllBelts) {
        out.append(QVariantMap{{QStringLiteral("raw"), static_cast<int>(rawValue(b))},
                               {QStringLiteral("title"), s(title(b))},
                               {QStringLiteral("color"), beltColor(static_cast<int>(rawValue(b)))},
                               {QStringLiteral("firstLevel"), static_cast<qlonglong>(firstLevel(b))},
                               {QStringLiteral("reached"), lv >= firstLevel(b)},
                               {QStringLiteral("current"), b == current}});
    }
    return out;
}

QVariantList ProgressModel::achievements() const
{
    QVariantList out;
    const auto& earned = store_.data().achievements;
    // Walks the whole catalogue, not the earned set, so achievements still to be won are listed
    // too, with has set to false.
    for (const auto& a : Achievement::all()) {
        out.append(QVariantMap{{QStringLiteral("id"), s(a.id)},
                               {QStringLiteral("icon"), s(a.icon)},
                               {QStringLiteral("title"), s(Achievement::title(a.id))},
                               {QStringLiteral("detail"), s(Achievement::detail(a.id))},
                               {QStringLiteral("has"), earned.count(a.id) > 0}});
    }
    return out;
}

QVariantMap ProgressModel::toast() const
{
    const auto& t = store_.toasts();
    // An empty map tells QML that there is nothing to show.
    if (t.empty()) return {};
    // Just the front of the queue is shown; the next toast appears once removeToast has taken this
    // one off.
    const auto& first = t.front();
    return {{QStringLiteral("id"), s(first.id)},
            {QStringLiteral("icon"), s(first.icon)},
            {QStringLiteral("title"), s(first.title)},
            {QStringLiteral("subtitle"), s(first.subtitle)}};
}

// A raw value that matches no belt gets the colour of the white belt, so QML may pass the -1 that
// figures() gives for no next belt. beltTitle falls back the same way.
QColor ProgressModel::beltColor(int raw) const
{
    const auto b = beltFromRaw(raw);
    const SrgbColor c = color(b.value_or(Belt::white));
    return QColor::fromRgbF(c.red, c.green, c.blue, c.opacity);
}

QString ProgressModel::beltTitle(int raw) const
{
    return s(title(beltFromRaw(raw).value_or(Belt::white)));
}

void ProgressModel::claimDailyBonus() { store_.claimDailyBonus(); }

// Edits a copy of the queue and hands it back through setToasts, so the store itself makes the
// change.
void ProgressModel::removeToast(const QString& id)
{
    auto toasts = store_.toasts();
    const std::string key = id.toStdString();
    const auto before = toasts.size();
    std::erase_if(toasts, [&](const ProgressToast& t) { return t.id == key; });
    // An id that matches nothing leaves the size as it was, and the store is then not written at
    // all.
    if (toasts.size() != before) store_.setToasts(std::move(toasts));
}

} // namespace parlorix
