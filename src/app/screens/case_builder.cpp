/*
 * Runs a derived builder's build() once QML has set the properties, then at destruction releases
 * the model together with what it runs on.
 */
#include "app/screens/case_builder.hpp"

#include "app/screens/screen_release.hpp"

namespace parlorix {

CaseScreenBuilder::CaseScreenBuilder(QObject* parent) : QObject(parent) {}

CaseScreenBuilder::~CaseScreenBuilder() { releaseAfterScreen(model_, std::move(keep_)); }

void CaseScreenBuilder::componentComplete() { build(); }

void CaseScreenBuilder::setModel(QObject* model, std::shared_ptr<void> keep)
{
    model_ = model;
    keep_ = std::move(keep);
    Q_EMIT modelChanged();
}

} // namespace parlorix
