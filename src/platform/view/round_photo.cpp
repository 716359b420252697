/*
 * Shows a picture given as a base64 data URL, cut to the ellipse that fits the item: setSource
 * decodes it into image_, paint draws it.
 */
#include "platform/view/round_photo.hpp"

#include <QPainter>
#include <QPainterPath>

namespace parlorix {

void RoundPhoto::setSource(const QString& source)
{
    if (source == source_) {
        return;
    }
    source_ = source;
    // Cleared first, so that a source that is refused or fails to decode leaves no earlier photo
    // on show.
    image_ = QImage();
    const auto comma = source.indexOf(QLatin1Char(','));
    if (source.startsWith(QLatin1String("data:image/")) && comma > 0 && source.left(comma).endsWith(QLatin1String(";base64"))) {
        const QByteArray bytes = QByteArray::fromBase64(source.mid(comma + 1).toLatin1());
        QImage image;
        // Small photos only: a huge picture would cost memory for a 40-point circle.
        if (image.loadFromData(bytes) && image.width() <= 2048 && image.height() <= 2048) {
            image_ = image;
        }
    }
    update();
    Q_EMIT sourceChanged();
}

void RoundPhoto::paint(QPainter* painter)
{
    if (image_.isNull()) {
        return;
    }
    const QRectF box = boundingRect();
    QPainterPath circle;
    circle.addEllipse(box);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    // Scaled to cover the box and centred: 200 by 100 in a 40 by 40 box becomes 80 by 40, starting
    // at x = -20.
    const QSizeF size = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                        size.height());
    painter->drawImage(target, image_);
}

} // namespace parlorix
