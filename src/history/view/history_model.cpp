/*
 * Turns the kept hands into values the interface can draw, and passes stars and sharing back to
 * the store. The model caches nothing: each getter reads the store afresh, so forwarding the
 * store's changed signal is enough to make the views ask again. The starred-only filter is the one
 * setting the model holds itself, and it affects rows() alone. Share and star queries look the
 * record up by id each time, and an unknown id gives false or empty text.
 */
#include "history/view/history_model.hpp"

#include "core/number_text.hpp"
#include "history/hand_recorder.hpp"
#include "history/history_texts.hpp"
#include "history/play_style.hpp"

#include "core/localizer.hpp"
#include "ui/view/qt_text.hpp"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>

#include <chrono>

namespace parlorix {

namespace {

QVariantList cardMaps(const std::vector<Card>& cards)
{
    QVariantList out;
    for (const Card& c : cards)
        out.push_back(QVariantMap{{"rank", qint64(c.rank)}, {"suit", rawValue(c.suit)}});
    return out;
}

const HandRecord* find(const HandHistoryStore& store, const QString& id)
{
    // Both callers test the pointer for null, and neither keeps it past the call, so a later
    // change to the store cannot leave them with a stale record.
    return store.record(id.toStdString());
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : HistoryModel(HandHistoryStore::shared(), parent) {}

HistoryModel::HistoryModel(HandHistoryStore& store, QObject* parent)
    : QObject(parent), store_(&store)
{
    // The lambda captures this, so the connection is held in a member and tied to the model's
    // lifetime.
    connection_ = store_->changed.connect([this] { Q_EMIT changed(); });
}

void HistoryModel::setStarredOnly(bool on)
{
    // Setting the same value again stays silent, which keeps a two-way binding from triggering
    // itself in a circle.
    if (on == starredOnly_) return;
    starredOnly_ = on;
    Q_EMIT changed();
}

QString HistoryModel::netText(qint64 net)
{
    // Only the plus is added here: zero and losses go out just as groupedNumber writes them.
    if (net > 0) return "+" + qs(groupedNumber(net));
    return qs(groupedNumber(net));
}

QVariantList HistoryModel::rows() const
{
    const QLocale locale;
    QVariantList out;
    for (const HandRecord& r : store_->records()) {
        if (starredOnly_ && !r.favorite) continue;
        // The record's time is cut to whole milliseconds, the unit QDateTime takes, and comes out
        // in local time; only the time of day reaches the title, not the date.
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(r.date.time_since_epoch())
                .count());
        const QString time = locale.toString(date.time(), QLocale::ShortFormat);
        const char* tone = netTone(r.net) == NetTone::gain   ? "gain"
                           : netTone(r.net) == NetTone::loss ? "loss"
                                                              : "even";
        // Hand number and blinds are never grouped; the pot is.
        const QString title = qs(trf("Hand %lld · %lld/%lld · %@",
                                     {static_cast<long long>(r.handNumber),
                                      static_cast<long long>(r.smallBlind),
                                      static_cast<long long>(r.bigBlind), time.toStdString()}));
        out.push_back(QVariantMap{
            {"id", qs(r.id)},
            {"title", title},
            {"summary", qs(HandRecorder::shownSummary(r.summary))},
            {"net", qint64(r.net)},
            {"netText", netText(r.net)},
            {"netTone", QString(tone)},
            {"potText", qs(trf("pot %@", {groupedNumber(r.pot)}))},
            {"favorite", r.favorite},
            {"cards", cardMaps(r.holeCards)},
        });
    }
    return out;
}

QVariantMap HistoryModel::playStyle() const
{
    // Counts over all the kept hands, whatever the starred-only filter says.
    const PlayStyle s = playStyleSummary(store_->records());
    QVariantMap m{{"hands", qint64(s.hands)},       {"vpip", s.vpip},
                  {"pfr", s.pfr},                   {"sawFlop", s.sawFlop},
                  {"wonAtShowdown", s.wonAtShowdown}, {"showdowns", qint64(s.showdowns)},
                  {"label", qs(playStyleLabel(s))}};
    // The key is left out when there is no figure, so QML reads undefined and can tell that from a
    // real zero.
    if (s.aggression) m.insert("aggression", *s.aggression);
    return m;
}

void HistoryModel::toggleFavorite(const QString& id) { store_->toggleFavorite(id.toStdString()); }

// Being a function and not a property, this has no notify signal: a QML binding that calls it is
// not run again by changed() alone, while one on rows is.
bool HistoryModel::isFavorite(const QString& id) const
{
    const HandRecord* r = find(*store_, id);
    return r && r->favorite;
}

QString HistoryModel::shareText(const QString& id) const
{
    const HandRecord* r = find(*store_, id);
    // The namespace is spelled out because the member of the same name hides the free function.
    return r ? qs(parlorix::shareText(*r)) : QString();
}

void HistoryModel::copyShareText(const QString& id) const
{
    const QString text = shareText(id);
    // For an unknown hand the clipboard keeps what it already holds.
    if (text.isEmpty()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

bool HistoryModel::isHeadline(const QString& line) const
{
    return isHeadlineLogLine(line.toStdString());
}

} // namespace parlorix
