#include "app/screens/screen_release.hpp"

namespace parlorix {

void releaseAfterScreen(QObject* model, std::shared_ptr<void> keep)
{
    if (!model) return;
    model->setParent(nullptr);
    if (keep) {
        // The connection's functor is dropped after the model's destructor has run.
        QObject::connect(model, &QObject::destroyed, [keep = std::move(keep)] {});
    }
    model->deleteLater();
}

} // namespace parlorix
