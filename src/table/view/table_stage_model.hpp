#pragma once

#include "core/signal.hpp"
#include "poker/table_state.hpp"
#include "table/table_fx_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace parlorix {

// The QML face of the table stage: the pictures of the table and the effects model turned into
// the places, sizes and looks the stage's QML draws, for a stage of the size the QML sets.
// The screen (or the replay) hands it the pictures from C++; everything the QML binds to is
// computed here, so the QML only lays out and animates.
class TableStageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table screen's bridge, or the replay's")
    Q_PROPERTY(double stageWidth READ stageWidth WRITE setStageWidth NOTIFY changed)
    Q_PROPERTY(double stageHeight READ stageHeight WRITE setStageHeight NOTIFY changed)
    Q_PROPERTY(bool largeCards READ largeCards WRITE setLargeCards NOTIFY changed)
    Q_PROPERTY(QVariantMap metrics READ metrics NOTIFY changed)
    Q_PROPERTY(int seatCount READ seatCount NOTIFY changed)
    Q_PROPERTY(QVariantList seats READ seats NOTIFY changed)
    Q_PROPERTY(QVariantList board READ board NOTIFY changed)
    Q_PROPERTY(int shownBoard READ shownBoard NOTIFY changed)
    Q_PROPERTY(QVariantList highlightKey READ highlightKey NOTIFY changed)
    Q_PROPERTY(qint64 pot READ pot NOTIFY changed)
    Q_PROPERTY(QStringList banner READ banner NOTIFY changed)
    Q_PROPERTY(bool glow READ glow NOTIFY changed)
    Q_PROPERTY(qint64 handNumber READ handNumber NOTIFY changed)
    Q_PROPERTY(QVariantList flights READ flights NOTIFY changed)
    Q_PROPERTY(QVariantMap stamp READ stamp NOTIFY changed)
    Q_PROPERTY(QVariantList tips READ tips NOTIFY changed)
    Q_PROPERTY(QVariantList bubbles READ bubbles NOTIFY changed)
    Q_PROPERTY(QVariantMap celebration READ celebration NOTIFY changed)
    Q_PROPERTY(QVariantMap dealer READ dealer NOTIFY changed)

public:
    explicit TableStageModel(QObject* parent = nullptr);

    // The effects model to draw from (none in the replay); not owned, it must outlive its use.
    void setEffects(TableFXModel* fx);
    // A new picture: state for the table; the seats draw the effects model's shown() of it, or,
    // without an effects model (the replay), `shown` when given. receivedAtMs is the wall-clock
    // time it arrived (the seats' turn clocks count from it).
    void setPictures(const TableState& state, std::optional<TableState> shown, qint64 receivedAtMs);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    bool largeCards() const { return largeCards_; }
    void setStageWidth(double w);
    void setStageHeight(double h);
    void setLargeCards(bool on);

    QVariantMap metrics() const { return metrics_; }
    int seatCount() const { return static_cast<int>(seats_.size()); }
    QVariantList seats() const { return seats_; }
    QVariantList board() const { return board_; }
    int shownBoard() const { return shownBoard_; }
    QVariantList highlightKey() const { return highlightKey_; }
    qint64 pot() const { return pot_; }
    QStringList banner() const { return banner_; }
    bool glow() const { return glow_; }
    qint64 handNumber() const { return handNumber_; }
    QVariantList flights() const { return flights_; }
    QVariantMap stamp() const { return stamp_; }
    QVariantList tips() const { return tips_; }
    QVariantList bubbles() const { return bubbles_; }
    QVariantMap celebration() const { return celebration_; }
    QVariantMap dealer() const { return dealer_; }

    // Seconds since the celebration on show began, on the effects model's clock.
    Q_INVOKABLE double celebrationElapsed() const;

Q_SIGNALS:
    void changed();

private:
    void rebuild();

    TableState state_{GameMode::cash(6)};
    std::optional<TableState> shown_;
    // Of the picture drawn (the effects model's presented one when there is one).
    qint64 pot_ = 0;
    bool glow_ = false;
    qint64 handNumber_ = 0;
    qint64 receivedAtMs_ = 0;
    TableFXModel* fx_ = nullptr;
    ScopedConnection fxConnection_;
    double width_ = 440;
    double height_ = 780;
    bool largeCards_ = false;

    QVariantMap metrics_;
    QVariantList seats_;
    QVariantList board_;
    int shownBoard_ = 0;
    QVariantList highlightKey_;
    QStringList banner_;
    QVariantList flights_;
    QVariantMap stamp_;
    QVariantList tips_;
    QVariantList bubbles_;
    QVariantMap celebration_;
    QVariantMap dealer_;
};

} // namespace parlorix
