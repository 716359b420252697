#pragma once

#include "blackjack/view/blackjack_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>

namespace parlorix {

class BlackjackSession;

// The model of an opened 21 screen: a solo table played from the 21 room, or the computers'
// table watched. Built once its properties are set; released after the screen's items, the
// session only after the model.
class BlackjackScreenBuilder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool watching MEMBER watching_)
    Q_PROPERTY(BlackjackModel* model READ model NOTIFY modelChanged)

public:
    explicit BlackjackScreenBuilder(QObject* parent = nullptr);
    ~BlackjackScreenBuilder() override;

    BlackjackModel* model() const { return model_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();

private:
    bool watching_ = false;
    std::shared_ptr<BlackjackSession> session_;
    BlackjackModel* model_ = nullptr;
};

} // namespace parlorix
