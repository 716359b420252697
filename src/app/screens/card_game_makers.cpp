/*
 * Joins the session makers of two card games into one pair that looks at the kind on each call and
 * forwards to the matching game.
 */
#include "app/screens/card_game_makers.hpp"

#include "blackjack/blackjack_session.hpp"
#include "stayfold/stay_fold_session.hpp"

namespace parlorix {

CardSessionMakers cardGameMakers(Scheduler& scheduler)
{
    const CardSessionMakers blackjack = blackjackSessionMakers(scheduler);
    const CardSessionMakers stayFold = stayFoldSessionMakers(scheduler);
    CardSessionMakers makers;
    // Both lambdas hold copies of the makers, because the locals end with this function. A kind
    // other than blackjack goes to stayFold.
    makers.host = [blackjack, stayFold](CardGameKind kind, CardTableSetup setup) {
        return kind == CardGameKind::blackjack ? blackjack.host(kind, std::move(setup))
                                               : stayFold.host(kind, std::move(setup));
    };
    makers.guest = [blackjack, stayFold](CardGameKind kind, CardGuestPort port) {
        return kind == CardGameKind::blackjack ? blackjack.guest(kind, std::move(port))
                                               : stayFold.guest(kind, std::move(port));
    };
    return makers;
}

} // namespace parlorix
