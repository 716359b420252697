#pragma once

#include "app/screens/case_builder.hpp"
#include "app/screens/card_join_screens.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace parlorix {

// The hostCards case: a friends' 21 or Stay or Fold table hosted on the platform's nearby host
// link under the player's name for tables with friends. The model is the host screens'
// CardHostModel; nothing is built when this program has no nearby transport. Leaving the
// screen any way closes the table for everyone.
class CardHostScreenBuilder : public CaseScreenBuilder {
    Q_OBJECT
    QML_ELEMENT
    // The hosted game's raw kind ("blackjack" or "stayFold"), AppModel.game.
    Q_PROPERTY(QString game MEMBER game_)

public:
    using CaseScreenBuilder::CaseScreenBuilder;
    ~CardHostScreenBuilder() override;

    // The 21 table's model over the hosted game once it started (one per table: the same
    // handle gives the same model). Null for a handle that is not 21.
    Q_INVOKABLE BlackjackModel* blackjackModel(CardSessionHandle* handle);

protected:
    void build() override;

private:
    QString game_;
    CardHostModel* host_ = nullptr;
    FriendsBlackjackModels blackjack_;
};

} // namespace parlorix
