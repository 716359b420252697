#pragma once

#include "core/signal.hpp"
#include "history/hand_history_store.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace parlorix {

// The kept hands for the history sheet and the statistics screen: rows ready to draw, the
// starred-only filter, stars and sharing. Over the program's store unless given another.
class HistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool starredOnly READ starredOnly WRITE setStarredOnly NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int handCount READ handCount NOTIFY changed)
    Q_PROPERTY(QVariantMap playStyle READ playStyle NOTIFY changed)

public:
    explicit HistoryModel(QObject* parent = nullptr);
    HistoryModel(HandHistoryStore& store, QObject* parent = nullptr);

    bool loaded() const { return store_->loaded(); }
    bool starredOnly() const { return starredOnly_; }
    void setStarredOnly(bool on);
    // The visible hands, newest first: {id, title, summary, net, netText, netTone ("gain",
    // "even", "loss"), potText, favorite, cards: [{rank, suit}]}.
    QVariantList rows() const;
    int handCount() const { return static_cast<int>(store_->records().size()); }
    // {hands, vpip, pfr, sawFlop, wonAtShowdown, showdowns, aggression (or absent), label}.
    QVariantMap playStyle() const;

    Q_INVOKABLE void toggleFavorite(const QString& id);
    Q_INVOKABLE bool isFavorite(const QString& id) const;
    Q_INVOKABLE QString shareText(const QString& id) const;
    // Puts the hand's text on the system clipboard.
    Q_INVOKABLE void copyShareText(const QString& id) const;
    // Whether a table log line stands out in gold.
    Q_INVOKABLE bool isHeadline(const QString& line) const;

    // Digit-grouped amounts with a sign, for the row's net: "+1,250", "0", "−1,250".
    static QString netText(qint64 net);

Q_SIGNALS:
    void changed();

private:
    HandHistoryStore* store_;
    bool starredOnly_ = false;
    ScopedConnection connection_;
};

} // namespace parlorix
