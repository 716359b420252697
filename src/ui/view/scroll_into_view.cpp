/*
 * Walks up the item's parents and sets contentY on each Flickable, from the innermost outwards,
 * reaching it by class name and properties because its C++ class is private to Qt.
 */
#include "ui/view/scroll_into_view.hpp"

#include <QQuickItem>

#include <algorithm>

namespace parlorix {

void scrollIntoView(QQuickItem* item)
{
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable")) continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content) continue;
        const double y = item->mapToItem(content, QPointF(item->width() / 2, item->height() / 2)).y();
        // Content shorter than the view gives 0, so it stays at the top.
        const double maxY = std::max(0.0, p->property("contentHeight").toDouble() - p->height());
        p->setProperty("contentY", std::clamp(y - p->height() / 2, 0.0, maxY));
    }
}

} // namespace parlorix
