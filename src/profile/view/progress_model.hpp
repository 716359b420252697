#pragma once

#include "core/signal.hpp"
#include "profile/progress_store.hpp"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace parlorix {

// The progress store as the profile card, the rewards sheet and the toast host draw it:
// level, belt, bar, daily bonus, missions, belts, the next unlocks and the achievements, and
// the first queued toast. Republished on every change of the store.
class ProgressModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int level READ level NOTIFY changed)
    Q_PROPERTY(qint64 into READ into NOTIFY changed)
    Q_PROPERTY(qint64 need READ need NOTIFY changed)
    Q_PROPERTY(int belt READ belt NOTIFY changed)
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
    Q_PROPERTY(QVariantList missions READ missions NOTIFY changed)
    Q_PROPERTY(QVariantList belts READ belts NOTIFY changed)
    Q_PROPERTY(QVariantList achievements READ achievements NOTIFY changed)
    Q_PROPERTY(QVariantMap toast READ toast NOTIFY toastsChanged)

public:
    explicit ProgressModel(QObject* parent = nullptr);
    explicit ProgressModel(ProgressStore& store, QObject* parent = nullptr);

    int level() const;
    qint64 into() const;
    qint64 need() const;
    int belt() const;
    // beltTitle, xpLine, nextBelt (-1 none), nextBeltLine, cardLine, claimedToday, streak,
    // bonus, streakLine, unlocks [{level, text}], earned, earnedLine.
    QVariantMap figures() const;
    // [{id, title, icon, count, goal, done, reward}] of today's missions.
    QVariantList missions() const;
    // [{raw, title, color, firstLevel, reached, current}] white to black.
    QVariantList belts() const;
    // [{id, icon, title, detail, has}] in catalogue order.
    QVariantList achievements() const;
    // {id, icon, title, subtitle} of the toast to show, or empty.
    QVariantMap toast() const;

    Q_INVOKABLE QColor beltColor(int raw) const;
    Q_INVOKABLE QString beltTitle(int raw) const;
    Q_INVOKABLE void claimDailyBonus();
    // Takes every queued toast with this id off the queue.
    Q_INVOKABLE void removeToast(const QString& id);

Q_SIGNALS:
    void changed();
    void toastsChanged();

private:
    ProgressStore& store_;
    ScopedConnection dataConnection_;
    ScopedConnection toastConnection_;
};

} // namespace parlorix
