#pragma once

#include "stayfold/view/stay_fold_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>

namespace parlorix {

// The model of an opened Stay or Fold screen: a new solo game against three computer players,
// or four computers watched. Built once its properties are set; the model and its session are
// released after the screen's items.
class StayFoldScreenBuilder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool watching MEMBER watching_)
    Q_PROPERTY(StayFoldModel* model READ model NOTIFY modelChanged)

public:
    explicit StayFoldScreenBuilder(QObject* parent = nullptr);
    ~StayFoldScreenBuilder() override;

    StayFoldModel* model() const { return model_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();

private:
    bool watching_ = false;
    std::shared_ptr<StayFoldSession> session_;
    StayFoldModel* model_ = nullptr;
};

} // namespace parlorix
