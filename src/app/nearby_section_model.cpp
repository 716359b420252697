/*
 * Presents a NearbyTablesSection to QML. The section exists only from componentComplete() on;
 * until then searches and joins do nothing and the list is empty. The section's changed signal is
 * passed on as the model's own, which makes QML read the properties again, and tables() builds its
 * rows afresh at each read.
 */
#include "app/nearby_section_model.hpp"

#include "core/app_lifecycle.hpp"
#include "table/hosting/nearby_texts.hpp"
#include "ui/view/qt_text.hpp"

namespace parlorix {

namespace {

} // namespace

NearbySectionModel::NearbySectionModel(QObject* parent) : QObject(parent) {}

NearbySectionModel::~NearbySectionModel() = default;

void NearbySectionModel::componentComplete()
{
    // QML has set the initial properties by now. The name is read only here, so a later change of
    // room does not move the section; an unknown name gives the poker room.
    const VenueRoom room = venueRoomFromRaw(room_.toStdString()).value_or(VenueRoom::pokerRoom);
    NearbyTablesSection::BrowserMaker maker;
    // With no transport the maker stays empty, and that is what makes the section report itself
    // unavailable.
    if (nearbyTransport()) {
        maker = [] {
            // Looked up again for each browser rather than captured, so a transport removed in the
            // meantime gives no browser instead of a stale pointer.
            NearbyTransport* transport = nearbyTransport();
            return transport ? transport->makeBrowser() : nullptr;
        };
    }
    section_ = std::make_unique<NearbyTablesSection>(mainScheduler(), room, std::move(maker));
    sectionChanged_ = section_->changed.connect([this] { Q_EMIT changed(); });
    Q_EMIT changed();
}

bool NearbySectionModel::available() const
{
    // The property is CONSTANT and may be read before the section exists, so the transport answers
    // until then.
    return section_ ? section_->available() : nearbyTransport() != nullptr;
}

bool NearbySectionModel::canJoin() const
{
    return static_cast<bool>(nearbyJoinHandler());
}

bool NearbySectionModel::searching() const
{
    return section_ && section_->searching();
}

bool NearbySectionModel::timedOut() const
{
    return section_ && section_->timedOut();
}

QString NearbySectionModel::error() const
{
    const auto e = section_ ? section_->error() : std::nullopt;
    return e ? qs(*e) : QString();
}

QVariantList NearbySectionModel::tables() const
{
    QVariantList out;
    if (!section_) {
        return out;
    }
    for (const auto& t : section_->visibleTables()) {
        QVariantMap row;
        row.insert(QStringLiteral("id"), qs(t.id));
        row.insert(QStringLiteral("tableName"), qs(t.tableName));
        row.insert(QStringLiteral("summary"), qs(summaryLine(t)));
        row.insert(QStringLiteral("symbol"), qs(tableSymbol(t)));
        row.insert(QStringLiteral("versionOk"), t.version == protocolVersion);
        row.insert(QStringLiteral("showJoin"), offersJoin(t));
        row.insert(QStringLiteral("joinTitle"), qs(actionTitle(t)));
        row.insert(QStringLiteral("showWatch"), offersWatch(t));
        out.push_back(row);
    }
    return out;
}

void NearbySectionModel::startSearch()
{
    if (section_) {
        section_->startSearch();
    }
}

void NearbySectionModel::stopSearch()
{
    if (section_) {
        section_->stopSearch();
    }
}

void NearbySectionModel::join(const QString& id, bool spectate)
{
    if (!section_) {
        return;
    }
    // The id is looked up afresh because the row clicked may be gone by now; then nothing is
    // joined, yet joined() is still emitted. The loop runs over a copy of the list, so the table
    // stays valid while the join changes the browser.
    for (const auto& t : section_->visibleTables()) {
        if (t.id == id.toStdString()) {
            section_->join(t, spectate);
            break;
        }
    }
    Q_EMIT joined();
}

} // namespace parlorix
