#pragma once

#include "app/nearby_section.hpp"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace parlorix {

// The bridge of the rooms' "Tables nearby" block: builds the section for its room once QML set
// the room, and publishes what the block shows. Found tables come through the program's nearby
// transport; without one the block is not shown.
class NearbySectionModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString room MEMBER room_)
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool canJoin READ canJoin NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool timedOut READ timedOut NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList tables READ tables NOTIFY changed)

public:
    explicit NearbySectionModel(QObject* parent = nullptr);
    ~NearbySectionModel() override;

    void classBegin() override {}
    void componentComplete() override;

    bool available() const;
    bool canJoin() const;
    bool searching() const;
    bool timedOut() const;
    QString error() const;
    // One map per table of this room: id, tableName, summary, symbol, versionOk, showJoin,
    // joinTitle, showWatch.
    QVariantList tables() const;

    Q_INVOKABLE void startSearch();
    Q_INVOKABLE void stopSearch();
    Q_INVOKABLE void join(const QString& id, bool spectate);

Q_SIGNALS:
    void changed();
    // A join was started from a row (also when it made no link): the join screen shows next.
    void joined();

private:
    QString room_ = QStringLiteral("pokerRoom");
    std::unique_ptr<NearbyTablesSection> section_;
    ScopedConnection sectionChanged_;
};

} // namespace parlorix
