#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace parlorix {

// A player's photo filled into a circle (aspect kept, the overflow cut). The source is a
// "data:image/…;base64," URL (the online service's photos are handed on as such); anything
// else, and pictures over 2048 pixels a side, show nothing.
class RoundPhoto : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)

public:
    explicit RoundPhoto(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) { setAntialiasing(true); }
    QString source() const { return source_; }
    void setSource(const QString& source);
    bool ready() const { return !image_.isNull(); }
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();

private:
    QString source_;
    QImage image_;
};

} // namespace parlorix
