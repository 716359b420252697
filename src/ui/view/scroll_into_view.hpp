#pragma once

class QQuickItem;

namespace parlorix {

// Scrolls every flickable that holds the item so that the item sits in the middle of its view
// (as far as the content allows), as a player scrolls to reach a button.
void scrollIntoView(QQuickItem* item);

} // namespace parlorix
