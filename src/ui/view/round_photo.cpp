#include "ui/view/round_photo.hpp"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace parlorix {

void RoundPhoto::setSource(const QString& source)
{
    if (source == source_) {
        return;
    }
    source_ = source;
    image_ = QImage();
    const auto comma = source.indexOf(QLatin1Char(','));
    if (source.startsWith(QLatin1String("data:image/")) && comma > 0 && source.left(comma).endsWith(QLatin1String(";base64"))) {
        QByteArray bytes = QByteArray::fromBase64(source.mid(comma + 1).toLatin1());
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // Small photos only, judged by the header before anything is decoded: a few kilobytes
        // can claim a picture of gigabytes, and a 72-point circle needs none of it.
        const QSize size = reader.size();
        if (size.isValid() && size.width() <= 2048 && size.height() <= 2048) {
            image_ = reader.read();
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
    const QSizeF size = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                        size.height());
    painter->drawImage(target, image_);
}

} // namespace parlorix
