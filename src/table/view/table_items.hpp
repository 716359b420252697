#pragma once

#include "table/counting_text.hpp"
#include "ui/view/textured_item.hpp"

#include <QElapsedTimer>
#include <QObject>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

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
    // The wheels of rays at `elapsed`, for the CelebrationWheel items under this layer:
    // {visible, scale, opacity, rotation (degrees)}.
    Q_PROPERTY(QVariantMap rays READ rays NOTIFY changed)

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
    QVariantMap rays() const;
    void paint(QPainter* painter) override;

    // The frame at time t on a canvas of w × h (the benchmark paints through this too): the
    // sparks and the confetti, and the wheels of rays too when withRays (on screen they are
    // CelebrationWheel items).
    static void paintFrame(QPainter& p, double t, bool meWon, bool big, double unit, const std::vector<QPointF>& points,
                           double w, double h, bool withRays);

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

// One winner's wheel of rays at its full reach and brightness, painted once (per size); the
// celebration turns, scales and fades the item each frame, which the scene graph does without
// painting anything again.
class CelebrationWheel : public TexturedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool meWon READ meWon WRITE setMeWon NOTIFY changed)
    Q_PROPERTY(double unit READ unit WRITE setUnit NOTIFY changed)
    // The item's width and height: the wheel's diameter.
    Q_PROPERTY(double side READ side NOTIFY changed)

public:
    explicit CelebrationWheel(QQuickItem* parent = nullptr);
    bool meWon() const { return meWon_; }
    double unit() const { return unit_; }
    double side() const;
    void setMeWon(bool v);
    void setUnit(double v);

    // The wheel centred on c with rays of length R turned by `turn` radians, cream at `alpha`
    // at its heart.
    static void paintWheel(QPainter& p, QPointF c, double R, double turn, double alpha, double unit);
    static double fullReach(bool meWon, double unit);
    static double fullAlpha(bool meWon);

Q_SIGNALS:
    void changed();

protected:
    QByteArray look() const override;
    void paint(QPainter& painter) const override;

private:
    bool meWon_ = false;
    double unit_ = 60;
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
