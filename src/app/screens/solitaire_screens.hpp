#pragma once

#include "app/screens/case_builder.hpp"

#include <QString>

namespace parlorix {

// The model (a SolitaireGameModel) of an opened Klondike, FreeCell or Spider screen, played from
// the room (the saved deal, else the remembered variant and mode) or watched (the computer plays
// winnable deals).
class SolitaireScreenBuilder : public CaseScreenBuilder {
    Q_OBJECT
    QML_ELEMENT
    // "solitaire" (Klondike), "freecell" or "spider".
    Q_PROPERTY(QString kind MEMBER kind_)
    Q_PROPERTY(bool watching MEMBER watching_)

public:
    using CaseScreenBuilder::CaseScreenBuilder;

protected:
    void build() override;

private:
    QString kind_;
    bool watching_ = false;
};

} // namespace parlorix
