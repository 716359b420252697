/*
 * Keeps the rules texts of the casual games in one constant table and answers lookups by a game's
 * kind string. The table is built on the first lookup and then only read, so helpSections can hand
 * out references into it instead of copies. The two title functions don't consult the table: they
 * compare the kind against literals of their own, so a new game has to be added in both places.
 * What comes out are English keys, which the caller still has to translate before showing them.
 */
#include "ui/help_sections.hpp"

#include "core/tr_noop.hpp"

#include <map>

namespace parlorix {

namespace {

using Sections = std::vector<HelpSection>;

// The map lives in a function-local static, so it is built on the first call and not at program
// start; the language makes that first call safe from several threads at once. It is const and
// lives until the program exits, which is what lets helpSections return references into it.
const std::map<std::string, Sections>& table()
{
    static const std::map<std::string, Sections> sections{
        {"blackjack",
         {
             {trNoop("The goal"),
              {trNoop("Get closer to 21 than the dealer without going over. Cards count their number, courts count "
               "10, an ace counts 11 or 1, whichever helps.")}},
             {trNoop("A round"),
              {trNoop("1. Tap Deal me in. A round costs one star. Everyone gets two cards face up; the dealer gets "
               "one up and one down."),
               trNoop("2. A **natural 21** is an ace with a ten-card on the first two cards. It pays 2 stars at "
               "once, unless the dealer has one too (a push)."),
               trNoop("3. On your turn: **Hit** takes a card, **Stand** keeps your total, **Go big** doubles your "
               "stake for exactly one more card."),
               trNoop("4. Over 21 is a **bust**: the stake is lost even if the dealer busts later."),
               trNoop("5. The dealer turns the hole card and draws until 17 or more. A higher total wins 1 star; "
               "equal totals push.")}},
             {trNoop("Tips"),
              {trNoop("With Tips on, the best play for your hand is shown while it is your turn. The computer "
               "players use it too. Switch it off any time.")}},
             {trNoop("Stars"),
              {trNoop("The stars are just for fun. When you run out, a few fresh ones appear. The game keeps your "
               "biggest win and how many hands you have played.")}},
         }},
        {"solitaire",
         {
             {trNoop("The goal"),
              {trNoop("Move all 52 cards to the four foundation piles at the top right, one suit each, from the ace "
               "up to the king.")}},
             {trNoop("The seven piles"),
              {trNoop("Build the piles down in alternating colours: a red 6 goes on a black 7. You can move a whole "
               "run of face-up cards at once. Only a king, or a run that starts with a king, may go into an "
               "empty pile. Moving a card off a pile turns over the card under it.")}},
             {trNoop("The stock"),
              {trNoop("Turn over the stock for more cards. In Draw 1 you turn one card at a time; in Draw 3 you "
               "turn three and can only play the top one. When the stock runs out, turn the waste back over. "
               "It costs points.")}},
             {trNoop("Tap or drag"),
              {trNoop("Tap a card and it goes where it can: to a foundation if it fits, otherwise to the best pile. "
               "Or drag it where you want it. Undo takes back as many moves as you like.")}},
             {trNoop("Scoring"),
              {trNoop("5 points for a card played from the waste to a pile and for turning a card over, 10 for a "
               "card to a foundation, minus 15 for taking one back down, and minus 100 (Draw 1) or 20 (Draw "
               "3) each time you turn the waste back over.")}},
             {trNoop("Winnable deals"),
              {trNoop("Most random deals can be won, but not all of them. A winnable deal is one a computer has "
               "proven can be won. The daily deal is the same for everyone. The hint follows a winning line "
               "when it finds one.")}},
         }},
        {"freecell",
         {
             {trNoop("The goal"),
              {trNoop("Move all 52 cards to the four foundations at the top right, one suit each, from the ace up "
               "to the king.")}},
             {trNoop("The columns and the free cells"),
              {trNoop("Every card is face up. Build the eight columns down in alternating colours: a red 6 goes on "
               "a black 7. A free cell holds any one card for you. Only a card from the end of a column can "
               "move.")}},
             {trNoop("Moving several cards"),
              {trNoop("You can move a run of cards in one go, as long as you have room to carry them: the more "
               "free cells and empty columns, the longer the run. Tap a card and it goes where it can. Or "
               "drag it.")}},
             {trNoop("Winning"),
              {trNoop("Nearly every deal can be won. Deals are numbered the classic way, so a deal number means "
               "the same deal everywhere. The hint follows a winning line when it finds one.")}},
         }},
        {"spider",
         {
             {trNoop("The goal"),
              {trNoop("Build the cards down from king to ace in one suit. A finished suit leaves the table. Clear "
               "all eight suits to win.")}},
             {trNoop("The columns"),
              {trNoop("Put a card on a card one higher, of any suit. Only cards of one suit in order can be moved "
               "together. Moving a card off a column turns over the card under it. An empty column takes any "
               "card or run.")}},
             {trNoop("Dealing"),
              {trNoop("When you run out of moves, tap the stock to deal a new row, one card on every column. You "
               "can only deal when no column is empty.")}},
             {trNoop("Suits"),
              {trNoop("With one suit the game is gentle; with two it takes planning; with four it is hard, and "
               "many deals cannot be won. Winnable deals are ones a computer has proven can be won.")}},
             {trNoop("Scoring"),
              {trNoop("You start with 500 points, lose one for every move, and win 100 for each suit you finish.")}},
         }},
        {"twenty48",
         {
             {trNoop("The goal"),
              {trNoop("Slide the cards until two of the same number meet and make the next one up: 2 and 2 make 4, "
               "4 and 4 make 8, all the way to 2048.")}},
             {trNoop("Moving"),
              {trNoop("Swipe, or use the arrow keys (or W A S D). Every card slides as far as it can. After each "
               "move a new 2 (sometimes a 4) lands on an empty place.")}},
             {trNoop("Merging"),
              {trNoop("Two cards merge once per move. A card that has just merged can't merge again until the next "
               "move. Each merge adds the new card's number to your score.")}},
             {trNoop("Climbing"),
              {trNoop("The suit changes with every doubling, and the cards grow and glow as they get bigger. The "
               "row under the board shows how far this game has climbed.")}},
             {trNoop("Help along the way"),
              {trNoop("Hint points to a good move. Undo takes back moves. When you make 2048 you can keep going for "
               "a higher score. The game ends when the board is full and nothing can merge. The 5\u00D75 "
               "board is roomier.")}},
         }},
        {"stayFold",
         {
             {trNoop("The goal"),
              {trNoop("Everyone starts with 15\u2605 and plays 6 hands. The most stars at the end wins.")}},
             {trNoop("A hand"),
              {trNoop("You get two cards. Five more come out on the table: three, then one, then one. Before each "
               "new card, choose Stay or Fold.")}},
             {trNoop("Stay, Fold or Bold"),
              {trNoop("Stay puts 1\u2605 into the pot. Fold is free from then on, but the stars you already put in "
               "stay in the pot. Bold puts in 2\u2605 and everyone still playing must pay 2\u2605 or fold. "
               "Twice per hand at most.")}},
             {trNoop("Winning the pot"),
              {trNoop("The best five-card hand takes the pot. If everyone else folds, the last player takes it. "
               "Short on stars? Go all in with what you have left: you can only win from each player as "
               "much as you put in.")}},
             {trNoop("Playing with friends"),
              {trNoop("Set up a table in the Poker room and friends nearby can join from their own phone, tablet "
               "or computer. Each person sees only their own cards. Empty seats are played by computer "
               "players, and anyone can sit in for a computer player later. A friend who takes too long to "
               "answer folds. The next hand starts by itself after a few seconds, and the host starts a new "
               "game when one ends.")}},
             {trNoop("Hints and Peek"),
              {trNoop("The hint shows your hand and your chance to win. It is only a guide. Against the computers "
               "you also get two Peeks per game to look at one of their cards. Peek is off at a table with "
               "friends.")}},
         }},
    };
    // This must stay a reference. Returning the map by value would copy every text on each call,
    // and helpSections would then return a reference into a copy that dies with the call.
    return sections;
}

} // namespace

// Finds the kind by exact, case-sensitive match, so "stayFold" has sections and "stayfold" has
// none. An unknown kind is not an error: it gets an empty list, over which a caller's loop simply
// does nothing. The reference stays valid until the program exits, so callers may keep it without
// copying.
const std::vector<HelpSection>& helpSections(const std::string& kind)
{
    // An unknown kind needs a real object to refer to. Being static, this empty list outlives the
    // call, where a local or temporary one would leave the caller with a dangling reference.
    static const Sections none;
    // Bound by reference, so the iterator found below points into the shared map and not into a
    // local copy.
    const auto& t = table();
    // A lookup with find leaves the map as it is; operator[] would add an empty entry for an
    // unknown kind and does not compile on a const map.
    const auto it = t.find(kind);
    // Both branches name existing objects of the same type, so the conditional yields a reference
    // and copies nothing. Writing Sections{} in place of none would turn the whole expression into
    // a temporary.
    return it == t.end() ? none : it->second;
}

// Returns the title by value, picked by comparing the kind with each known one in turn. The
// comparisons exclude each other, so their order has no effect. A kind that has sections in the
// table but no branch here would show its rules under an empty title.
std::string helpTitle(const std::string& kind)
{
    // This title is a numeral as well, but it goes through trNoop like the worded ones, and
    // helpTitleIsTranslated answers true for it.
    if (kind == "blackjack") return trNoop("21");
    if (kind == "solitaire") return trNoop("Solitaire");
    if (kind == "freecell") return trNoop("FreeCell");
    if (kind == "spider") return trNoop("Spider");
    // Left out of trNoop on purpose, since this title has no entry to translate. It belongs
    // together with the test in helpTitleIsTranslated: if one changes, the other has to change
    // too.
    if (kind == "twenty48") return "2048";
    if (kind == "stayFold") return trNoop("Stay or Fold");
    // Kinds without a branch above end here; none of them throws.
    return "";
}

// Tells the caller whether to pass the result of helpTitle through the string table or show it as
// it stands.
bool helpTitleIsTranslated(const std::string& kind)
{
    // Names the single exception, so a new game counts as translated without a change here.
    // Unknown kinds give true as well, which means the answer can't be used to test whether a kind
    // exists.
    return kind != "twenty48";
}

} // namespace parlorix
