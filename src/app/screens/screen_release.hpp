#pragma once

#include <QObject>

#include <memory>

namespace parlorix {

// A case screen's model must outlive the QML items drawn over it: they are destroyed in the
// same turn as the case's builder and still call the model (stop, hide, close) from their
// destruction handlers. The model goes on the next turn of the event loop, and `keep` (what
// the model runs on: a table session, a recorder) only after the model itself.
void releaseAfterScreen(QObject* model, std::shared_ptr<void> keep = {});

} // namespace parlorix
