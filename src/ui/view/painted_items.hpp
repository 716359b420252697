#pragma once

#include "ui/view/textured_item.hpp"

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace parlorix {

// The full-window background (gradient, glows, confetti), drawn by code in one canvas. Its
// colours are topColor and bottomColor (an item's top and bottom are its anchor lines).
class Backdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor topColor READ top WRITE setTop NOTIFY changed)
    Q_PROPERTY(QColor bottomColor READ bottom WRITE setBottom NOTIFY changed)

public:
    explicit Backdrop(QQuickItem* parent = nullptr);
    QColor top() const { return top_; }
    QColor bottom() const { return bottom_; }
    void setTop(const QColor& c);
    void setBottom(const QColor& c);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor top_, bottom_;
};

// The confetti alone; clicks pass through it.
class Confetti : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double pieceOpacity READ pieceOpacity WRITE setPieceOpacity NOTIFY changed)

public:
    explicit Confetti(QQuickItem* parent = nullptr);
    double pieceOpacity() const { return opacity_; }
    void setPieceOpacity(double v);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double opacity_ = 1;
};

// A soft shadow or glow of a rounded rectangle, capsule or ellipse, drawn blurred by code
// (the software renderer runs no shader effects). The shape fills the item less `spread` on
// every side; the blur spills into that margin. Place it with the shape's frame grown by
// `spread` and moved by the shadow's offset.
class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(double spread READ spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(bool ellipse READ ellipse WRITE setEllipse NOTIFY ellipseChanged)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);
    QColor color() const { return color_; }
    double blur() const { return blur_; }
    double spread() const { return spread_; }
    double cornerRadius() const { return radius_; }
    bool ellipse() const { return ellipse_; }
    void setColor(const QColor& c);
    void setBlur(double v);
    void setSpread(double v);
    void setCornerRadius(double v);
    void setEllipse(bool v);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();
    void blurChanged();
    void spreadChanged();
    void cornerRadiusChanged();
    void ellipseChanged();

private:
    void invalidate();
    QColor color_ = Qt::black;
    double blur_ = 8, spread_ = 16, radius_ = 0;
    bool ellipse_ = false;
    QImage cache_;
};

} // namespace parlorix

namespace parlorix {

// One of our vector pictures (an SVG from the kit's resources), drawn by code so that it can
// be cut to a rounded outline and faded towards its bottom without shader effects. The
// picture fills the item with its aspect kept (what overhangs is cut off) or fits inside it.
class ArtImage : public TexturedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool crop READ crop WRITE setCrop NOTIFY cropChanged)
    Q_PROPERTY(double clipRadius READ clipRadius WRITE setClipRadius NOTIFY clipRadiusChanged)
    Q_PROPERTY(double fadeFrom READ fadeFrom WRITE setFadeFrom NOTIFY fadeFromChanged)
    Q_PROPERTY(double fadeTo READ fadeTo WRITE setFadeTo NOTIFY fadeToChanged)

public:
    explicit ArtImage(QQuickItem* parent = nullptr);
    QString source() const { return source_; }
    bool crop() const { return crop_; }
    double clipRadius() const { return clipRadius_; }
    double fadeFrom() const { return fadeFrom_; }
    double fadeTo() const { return fadeTo_; }
    void setSource(const QString& v);
    void setCrop(bool v);
    void setClipRadius(double v);
    void setFadeFrom(double v);
    void setFadeTo(double v);
    QImage paintImage(double scale) const override;

Q_SIGNALS:
    void sourceChanged();
    void cropChanged();
    void clipRadiusChanged();
    void fadeFromChanged();
    void fadeToChanged();

protected:
    QByteArray look() const override;
    void paint(QPainter& painter) const override;

private:
    QString source_;
    bool crop_ = true;
    double clipRadius_ = 0;
    double fadeFrom_ = -1, fadeTo_ = -1; // fractions of the height; negative = no fade
};

} // namespace parlorix
