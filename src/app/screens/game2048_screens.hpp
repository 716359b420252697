#pragma once

#include "app/screens/case_builder.hpp"

namespace parlorix {

// The model (a Game2048Model) of an opened 2048 screen: played from the room (the stored game
// continues, else a new one of the remembered size) or watched (the computer plays a new game).
class Game2048ScreenBuilder : public CaseScreenBuilder {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool watching MEMBER watching_)

public:
    using CaseScreenBuilder::CaseScreenBuilder;

protected:
    void build() override;

private:
    bool watching_ = false;
};

} // namespace parlorix
