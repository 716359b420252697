#pragma once

#include "app/screens/card_join_screens.hpp"
#include "table/hosting/view/nearby_models.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>
#include <vector>

namespace parlorix {

class AppModel;
class HandRecorder;
using HandRecorders = std::shared_ptr<std::vector<std::unique_ptr<HandRecorder>>>;

// Table models that record the player's own hands in the hand history, as the poker room's
// tables do; `recorders` keeps each model's recorder (the caller keeps it after the models).
TableModelMaker recordingTables(HandRecorders recorders);

// Whether this program can play nearby: the platform installed a nearby transport (links and
// discovery). The switch shows the join case, and the rooms its buttons, only then.
class NearbyPlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ready READ ready CONSTANT)

public:
    explicit NearbyPlay(QObject* parent = nullptr) : QObject(parent) {}
    bool ready() const;
};

// The join case: a join model searching for tables nearby on the platform's transport (or the
// one a room's "Tables nearby" block joined a table with), the join screen's model over it and
// its part for friends' card tables. Leaving the screen leaves the table and stops searching.
class NearbyJoinScreenBuilder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(JoinScreenModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(CardJoinModel* cards READ cards NOTIFY modelChanged)

public:
    explicit NearbyJoinScreenBuilder(QObject* parent = nullptr);
    ~NearbyJoinScreenBuilder() override;

    JoinScreenModel* model() const { return model_; }
    CardJoinModel* cards() const { return cards_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();

private:
    JoinScreenModel* model_ = nullptr;
    CardJoinModel* cards_ = nullptr;
    std::shared_ptr<void> keep_;
};

// A Hold'em table hosted for friends nearby (case "hostPoker"): the host screen's model over the
// table host the app set up or resumed (AppModel::hostedPoker()), or, without an app, over a new
// host of its own. close() ends hosting (everyone is told); the app then leaves the screen.
class HoldemHostScreenBuilder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(HostTableModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(AppModel* app MEMBER app_)

public:
    explicit HoldemHostScreenBuilder(QObject* parent = nullptr);
    ~HoldemHostScreenBuilder() override;

    HostTableModel* model() const { return model_; }
    Q_INVOKABLE void close();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();

private:
    AppModel* app_ = nullptr;
    HostTableModel* model_ = nullptr;
    std::shared_ptr<void> keep_;
    // A host made here (no app) ends with the screen; the app's ends when its case is left.
    bool ownsHost_ = false;
};

} // namespace parlorix
