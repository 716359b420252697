#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

namespace parlorix {

// The poker table under the seats: scalloped rim, gold and dashed lines, the felt with its
// grain, the felt pattern of the default style, sheen, vignette and the faint star. Painted
// by code into one cached picture, redrawn only when the size or the felt style changes —
// the table's timers and effects never repaint it. (The drop shadow and the rim's glow are
// soft shadows laid under it by TableSurface.qml.)
class TableSurfacePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString feltStyle READ feltStyle WRITE setFeltStyle NOTIFY feltStyleChanged)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit TableSurfacePainter(QQuickItem* parent = nullptr);
    QString feltStyle() const { return style_; }
    void setFeltStyle(const QString& v);
    // How many times the picture was drawn anew (tests check an idle table draws nothing).
    int paintCount() const { return paintCount_; }
    void paint(QPainter* painter) override;

    // The whole table drawn into a picture of w × h (what is cached), and the felt's grain
    // alone into the felt of fw × fh at (fx, fy) of a premultiplied ARGB picture; public for
    // the benchmarks.
    static QImage draw(int w, int h, const QString& style);
    static void paintGrain(QImage& image, double fx, double fy, double fw, double fh);

Q_SIGNALS:
    void feltStyleChanged();
    void painted();

private:
    void invalidate();
    QString style_ = QStringLiteral("jade");
    QImage cache_;
    int paintCount_ = 0;
};

} // namespace parlorix
