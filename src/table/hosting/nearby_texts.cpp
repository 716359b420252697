/*
 * Builds the words, symbol and buttons for one listed table, and the text of a countdown, from the
 * arguments alone; nothing is kept between calls. Title and buttons are decided separately:
 * actionTitle has an answer for a table that offersJoin rejects, so a title does not mean that
 * joining is possible.
 */
#include "table/hosting/nearby_texts.hpp"

#include "core/counted_text.hpp"
#include "core/localizer.hpp"
#include "table/table_status.hpp"

#include <cstdio>

namespace parlorix {

std::string actionTitle(const FoundTable& table)
{
    if (!table.inProgress) {
        return tr("Join");
    }
    // The vacancy decides here, while summaryLine looks at computer seats first: a running table
    // with a vacancy and 2 such seats reads "Rejoin" above a line about 2 computer players.
    return table.hasVacancy ? tr("Rejoin") : tr("Sit in");
}

std::string kindTitle(const FoundTable& table)
{
    return table.tournament ? tr("Sit & Go") : tr("Cash table");
}

std::string summaryLine(const FoundTable& table)
{
    const std::string host = table.hostName;
    if (table.inProgress) {
        const std::string kind = table.game ? title(*table.game) : kindTitle(table);
        if (table.botSeats >= 1) {
            return trn(table.botSeats, "%@ · in progress · %lld computer player could be replaced · host %@",
                       "%@ · in progress · %lld computer players could be replaced · host %@",
                       {kind, static_cast<long long>(table.botSeats), host});
        }
        if (table.hasVacancy) {
            return trf("%@ · in progress · a seat is free for a player who left · host %@", {kind, host});
        }
        return trf("%@ · in progress · host %@", {kind, host});
    }
    std::string kind;
    // A set game names the row whatever the tournament fields say; the structure shows only for a
    // Sit & Go that is not standard.
    if (table.game) {
        kind = title(*table.game);
    } else if (!table.tournament) {
        kind = tr("Cash table");
    } else if (table.structure != TournamentStructure::standard) {
        kind = trf("%@ Sit & Go", {title(table.structure)});
    } else {
        kind = tr("Sit & Go");
    }
    return trf("%@ · %lld of %lld seats · host %@",
               {kind, static_cast<long long>(table.joined), static_cast<long long>(table.seats), host});
}

std::string tableSymbol(const FoundTable& table)
{
    if (!table.game) {
        return "person.3.fill";
    }
    switch (*table.game) {
    case CardGameKind::blackjack: return "21.circle.fill";
    case CardGameKind::solitaire: return "rectangle.portrait.on.rectangle.portrait.fill";
    case CardGameKind::freecell: return "square.grid.4x3.fill";
    case CardGameKind::spider: return "ladybug.fill";
    case CardGameKind::twenty48: return "square.grid.2x2.fill";
    case CardGameKind::stayFold: return "star.fill";
    }
    // Reached only by a value outside the listed kinds; the switch has no default, so a compiler
    // can point out a new kind.
    return "person.3.fill";
}

bool offersJoin(const FoundTable& table)
{
    // Any version but 3 gets neither button, though its row still has texts. Before the start,
    // joined and seats play no part.
    return table.version == 3 && (!table.inProgress || table.botSeats > 0 || table.hasVacancy);
}

bool offersWatch(const FoundTable& table)
{
    return table.version == 3 && table.inProgress;
}

std::string countdownClock(std::int64_t seconds)
{
    char buffer[32];
    // Minutes never roll over into hours: 3700 seconds give "61:40".
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

std::int64_t guestSecondsLeft(std::int64_t secondsLeft, double secondsSinceReceipt)
{
    // The host's figure arrives as sent, any whole number.
    return secondsLeftAfter(secondsLeft, secondsSinceReceipt);
}

} // namespace parlorix
