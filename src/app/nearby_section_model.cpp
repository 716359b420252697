#include "app/nearby_section_model.hpp"

#include "core/app_lifecycle.hpp"
#include "app/nearby_table_text.hpp"

namespace parlorix {

namespace {

QString symbolOf(const FoundTable& table)
{
    if (!table.game) {
        return QStringLiteral("person.3.fill");
    }
    switch (*table.game) {
    case CardGameKind::blackjack: return QStringLiteral("21.circle.fill");
    case CardGameKind::solitaire: return QStringLiteral("rectangle.portrait.on.rectangle.portrait.fill");
    case CardGameKind::freecell: return QStringLiteral("square.grid.4x3.fill");
    case CardGameKind::spider: return QStringLiteral("ladybug.fill");
    case CardGameKind::twenty48: return QStringLiteral("square.grid.2x2.fill");
    case CardGameKind::stayFold: return QStringLiteral("star.fill");
    }
    return QStringLiteral("person.3.fill");
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

NearbySectionModel::NearbySectionModel(QObject* parent) : QObject(parent) {}

NearbySectionModel::~NearbySectionModel() = default;

void NearbySectionModel::componentComplete()
{
    const VenueRoom room = venueRoomFromRaw(room_.toStdString()).value_or(VenueRoom::pokerRoom);
    NearbyTablesSection::BrowserMaker maker;
    if (nearbyTransport()) {
        maker = [] {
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
        row.insert(QStringLiteral("summary"), qs(nearby_rows::summaryLine(t)));
        row.insert(QStringLiteral("symbol"), symbolOf(t));
        row.insert(QStringLiteral("versionOk"), t.version == protocolVersion);
        row.insert(QStringLiteral("showJoin"), nearby_rows::offersJoin(t));
        row.insert(QStringLiteral("joinTitle"), qs(nearby_rows::actionTitle(t)));
        row.insert(QStringLiteral("showWatch"), nearby_rows::offersWatch(t));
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
    for (const auto& t : section_->visibleTables()) {
        if (t.id == id.toStdString()) {
            section_->join(t, spectate);
            break;
        }
    }
    Q_EMIT joined();
}

} // namespace parlorix
