#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>

namespace parlorix {

// The C++ half of a case screen of the switch: a builder, declared in the case's QML file,
// makes the model the screen's view runs on once the file has set its properties, and lets it
// go after the view (see releaseAfterScreen). A game's builder derives from this, adds its
// properties and fills build().
class CaseScreenBuilder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    // Null until the file's properties are set (and when there is nothing to show).
    Q_PROPERTY(QObject* model READ model NOTIFY modelChanged)

public:
    explicit CaseScreenBuilder(QObject* parent = nullptr);
    ~CaseScreenBuilder() override;

    QObject* model() const { return model_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();

protected:
    // Makes the model (parented to this builder) and hands it over with setModel.
    virtual void build() {}
    // `keep`: what the model runs on (a session, a recorder); dropped only after the model.
    void setModel(QObject* model, std::shared_ptr<void> keep = {});

private:
    QObject* model_ = nullptr;
    std::shared_ptr<void> keep_;
};

} // namespace parlorix
