#pragma once

#include "table/counting_text.hpp"

#include <QElapsedTimer>
#include <QObject>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantList>

namespace parlorix {

// Paints one celebration frame: rays round each winner, sparks and confetti, all recomputed
// from the elapsed time alone (nothing is stored between frames). Clicks pass through it.
class CelebrationCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double elapsed READ elapsed WRITE setElapsed NOTIFY changed)
    Q_PROPERTY(bool meWon READ meWon WRITE setMeWon NOTIFY changed)
    Q_PROPERTY(bool big READ big WRITE setBig NOTIFY changed)
    Q_PROPERTY(double unit READ unit WRITE setUnit NOTIFY changed)
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY changed)

public:
    explicit CelebrationCanvas(QQuickItem* parent = nullptr);
    double elapsed() const { return elapsed_; }
    bool meWon() const { return meWon_; }
    bool big() const { return big_; }
    double unit() const { return unit_; }
    QVariantList points() const { return points_; }
    void setElapsed(double t);
    void setMeWon(bool v);
    void setBig(bool v);
    void setUnit(double v);
    void setPoints(const QVariantList& v);
    void paint(QPainter* painter) override;

    // The frame at time t on a canvas of w × h (the benchmark paints through this too).
    static void paintFrame(QPainter& p, double t, bool meWon, bool big, double unit, const std::vector<QPointF>& points,
                           double w, double h);

Q_SIGNALS:
    void changed();

private:
    double elapsed_ = 0;
    bool meWon_ = false;
    bool big_ = false;
    double unit_ = 60;
    QVariantList points_;
    std::vector<QPointF> pts_;
};

// A number that counts up when it rises while `animate` is on (a winner's stack), shown as
// `text` with the locale's grouping. It ticks with the display only while a count runs.
class CountingNumber : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY valueChanged)
    Q_PROPERTY(qint64 shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString text READ text NOTIFY shownChanged)
    Q_PROPERTY(bool counting READ counting NOTIFY shownChanged)

public:
    explicit CountingNumber(QObject* parent = nullptr);
    qint64 value() const { return counter_.value(); }
    bool animate() const { return animate_; }
    qint64 shown() const;
    QString text() const;
    bool counting() const { return timer_.isActive(); }
    void setValue(qint64 v);
    void setAnimate(bool on);

Q_SIGNALS:
    void valueChanged();
    void shownChanged();

private:
    TimePoint now() const;

    CountingValue counter_;
    bool animate_ = false;
    bool initialised_ = false;
    QElapsedTimer clock_;
    QTimer timer_;
};

// The table's texts for QML: the emote catalogue.
class TableKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TableKit(QObject* parent = nullptr) : QObject(parent) {}
    // [{code, text, phrase}] for codes 0 to 13: emoji first, then the phrases.
    Q_INVOKABLE QVariantList emotes() const;
};

} // namespace parlorix
