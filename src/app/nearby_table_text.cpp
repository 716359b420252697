/*
 * Turns a found table's state into the words and buttons of its row. Whether the table is in
 * progress decides first; its free seats, computer players, game and structure then refine the
 * text. Both buttons need the table's version to equal this program's.
 */
#include "app/nearby_table_text.hpp"

#include "core/localizer.hpp"
#include "net/net_message.hpp"

namespace parlorix::nearby_rows {

std::string actionTitle(const FoundTable& table)
{
    if (!table.inProgress) {
        return tr("Join");
    }
    return table.hasVacancy ? tr("Rejoin") : tr("Sit in");
}

std::string kindTitle(const FoundTable& table)
{
    return table.tournament ? tr("Sit & Go") : tr("Cash table");
}

std::string summaryLine(const FoundTable& table)
{
    if (table.inProgress) {
        const std::string kind = table.game ? title(*table.game) : nearby_rows::kindTitle(table);
        // Computer players are named before a held seat: with two of them and a vacancy the line
        // speaks of the two, while actionTitle() still says "Rejoin".
        if (table.botSeats >= 1) {
            return trf("%@ · in progress · %lld computer players could be replaced · host %@",
                       {kind, static_cast<long long>(table.botSeats), table.hostName});
        }
        if (table.hasVacancy) {
            return trf("%@ · in progress · a seat is free for a player who left · host %@", {kind, table.hostName});
        }
        return trf("%@ · in progress · host %@", {kind, table.hostName});
    }
    std::string kind;
    if (table.game) {
        kind = title(*table.game);
    } else if (!table.tournament) {
        // Only a tournament has a structure to name, and a standard one goes by the plain title.
        kind = tr("Cash table");
    } else if (table.structure != TournamentStructure::standard) {
        kind = trf("%@ Sit & Go", {title(table.structure)});
    } else {
        kind = tr("Sit & Go");
    }
    return trf("%@ · %lld of %lld seats · host %@", {kind, static_cast<long long>(table.joined), static_cast<long long>(table.seats), table.hostName});
}

bool offersJoin(const FoundTable& table)
{
    // A running table with no computer players and no vacancy offers Watch alone.
    return table.version == protocolVersion && (!table.inProgress || table.botSeats > 0 || table.hasVacancy);
}

bool offersWatch(const FoundTable& table)
{
    return table.version == protocolVersion && table.inProgress;
}

} // namespace parlorix::nearby_rows
