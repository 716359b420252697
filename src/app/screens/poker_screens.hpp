#pragma once

#include "app/screens/case_builder.hpp"

namespace parlorix {

class AppModel;

// The poker table screen's model (a TableScreenModel) over the table the app started — solo,
// resumed or watched, AppModel::pokerSession() — whose hands go to the hand history once the
// player has a seat. The session and the recorder are let go after the model.
class PokerScreenBuilder : public CaseScreenBuilder {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppModel* app MEMBER app_)

public:
    using CaseScreenBuilder::CaseScreenBuilder;

protected:
    void build() override;

private:
    AppModel* app_ = nullptr;
};

} // namespace parlorix
