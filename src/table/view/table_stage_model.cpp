/*
 * Turns the table's picture and the state of the effects model into the plain maps and lists the
 * stage draws from. Each setter stores its input and calls rebuild(), which works everything out
 * afresh and emits changed() once at the end. rebuild() reads two pictures side by side: st gives
 * the layout, bets, pot and board, while sh gives what the seats may already show, such as cards,
 * winnings and banner lines. Cards, chips, flights and bubbles are all placed from one
 * StageMetrics, made from the stage size and the seat count.
 */
#include "table/view/table_stage_model.hpp"

#include "table/number_style.hpp"
#include "table/seat_look.hpp"
#include "table/stage_geometry.hpp"
#include "table/table_texts.hpp"
#include "ui/view/qt_text.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// The viewer's card block and chip pile in stage points, from the measures the seat view and
// the chip stack use.
StageMetrics::ViewerBlock viewerBlock(const SeatLook& look, double unit, double c, const std::string& handName,
                                      std::int64_t amount, StagePoint seat)
{
    // With fewer than two cards there is no row to keep clear of, so the block goes back as
    // default-constructed, without a pile size either.
    StageMetrics::ViewerBlock b;
    if (look.cardCount < 2) return b;
    const double n = look.cardCount;
    const double w = look.cardWidth * (n >= 3 ? 0.82 : 1.0);
    // Neighbouring cards overlap by 0.28 of a card with two cards and by 0.42 with more, when each
    // card is also drawn at 0.82 size. With cardWidth 50, two cards span 100 - 14 = 86, and four
    // cards of width 41 span 164 - 51.66 = 112.34.
    const double row = n * w - (n - 1) * w * (n == 2 ? 0.28 : 0.42);
    // The y axis points down: the row's lower edge lies half an avatar above the seat point, then
    // cardOverlap lower again, and the top is found by subtracting the height.
    const double rowBottom = seat.y - look.avatarSize / 2 + look.cardOverlap;
    const double rowHeight = 1.42 * w;
    b.rowCentre = rowBottom - rowHeight / 2;
    b.bottom = rowBottom;
    b.top = rowBottom - rowHeight;
    b.width = row;
    if (look.showsHandName && !handName.empty()) {
        // A rounded bold letter is about 0.6 of the font size wide; the tag adds 20.
        const double font = std::max(0.19 * unit, 11.0);
        // The name is UTF-8, so bytes of the form 10xxxxxx, which continue a letter, are skipped.
        // An accented letter stored in two bytes counts once and does not widen the tag.
        std::size_t letters = 0;
        for (unsigned char ch : handName) letters += (ch & 0xC0) != 0x80;
        b.width = std::max(row, 0.6 * font * static_cast<double>(letters) + 20);
        // The tag sits above the cards, so it raises the top and leaves bottom and rowCentre
        // alone. With unit 100 the font is 19 and the top rises by 6 + 24.7 + 6 = 36.7.
        b.top -= 0.06 * unit + 1.3 * font + 6;
    }
    // The pile is as wide as the chips or the amount's text, whichever is wider. With c at 100, s
    // is 23 and the font 13.8: the chips need 71.3, six characters need about 65.1 and change
    // nothing, nine need about 90.8 and widen the pile.
    const double s = std::max(0.23 * c, 12.0);
    const double font = std::max(10.0, 0.6 * s);
    const double digits = static_cast<double>(NumberStyle::english().grouped(amount).size());
    b.pileWidth = std::max(3.1 * s, 0.62 * font * digits + 0.6 * s);
    b.pileHeight = 1.42 * s + 0.05 * s + 1.3 * font + 0.12 * s;
    return b;
}

QVariantMap cardMap(const Card& c)
{
    return {{QStringLiteral("rank"), static_cast<qint64>(c.rank)}, {QStringLiteral("suit"), static_cast<int>(c.suit)}};
}

bool contains(const std::vector<Card>& cards, const Card& c)
{
    return std::find(cards.begin(), cards.end(), c) != cards.end();
}

QVariantMap point(StagePoint p)
{
    return {{QStringLiteral("x"), p.x}, {QStringLiteral("y"), p.y}};
}

// The cards one seat shows: the viewer's own faces, another seat's faces or backs.
QVariantList seatCards(const SeatInfo& seat, const SeatLook& look)
{
    // The list has look.cardCount entries, not as many as the seat has known cards, so a seat
    // whose faces are unknown still gets its backs.
    QVariantList out;
    const bool inSet = !look.bestFive.empty();
    for (int i = 0; i < look.cardCount; ++i) {
        // Guards both the optional and the index: a card without a known face is sent as a null
        // card, face down, and is never highlighted.
        const bool known = seat.cards && i < static_cast<int>(seat.cards->size());
        QVariantMap m;
        m[QStringLiteral("card")] = known ? QVariant(cardMap((*seat.cards)[static_cast<std::size_t>(i)])) : QVariant();
        m[QStringLiteral("faceDown")] = !known;
        const bool highlighted = known && contains(look.bestFive, (*seat.cards)[static_cast<std::size_t>(i)]);
        m[QStringLiteral("highlighted")] = highlighted;
        // The viewer's cards dim on a fold, or when a best five exists and the card is not part of
        // it. Another seat's cards dim for the second reason alone, and just while they are shown.
        // If one of two shown cards is in the best five, that one is highlighted and the other
        // dimmed.
        if (look.isMe) {
            m[QStringLiteral("dimmed")] = seat.folded || (inSet && !highlighted);
        } else {
            m[QStringLiteral("dimmed")] = look.showsCards && inSet && !highlighted;
        }
        out.push_back(m);
    }
    return out;
}

} // namespace

// Builds once with no input, so the maps already carry their keys when the stage first reads them.
TableStageModel::TableStageModel(QObject* parent) : QObject(parent)
{
    rebuild();
}

void TableStageModel::setEffects(TableFXModel* fx)
{
    // The effects model is not owned: it must outlive this object or be replaced by null first,
    // since rebuild() and celebrationElapsed() read through the pointer. Null also drops the
    // connection and returns to the pictures from setPictures().
    fx_ = fx;
    fxConnection_ = fx ? ScopedConnection(fx->changed.connect([this] { rebuild(); })) : ScopedConnection();
    rebuild();
}

void TableStageModel::setPictures(const TableState& state, std::optional<TableState> shown, qint64 receivedAtMs)
{
    // With an effects model set, shown is ignored, and state is drawn just while the effects
    // present no picture of their own.
    state_ = state;
    shown_ = std::move(shown);
    receivedAtMs_ = receivedAtMs;
    rebuild();
}

void TableStageModel::setStageWidth(double w)
{
    // An unchanged size must not rebuild, because each rebuild emits changed() and makes the stage
    // read everything again.
    if (w != width_) {
        width_ = w;
        rebuild();
    }
}

void TableStageModel::setStageHeight(double h)
{
    if (h != height_) {
        height_ = h;
        rebuild();
    }
}

void TableStageModel::setLargeCards(bool on)
{
    // The 1.15 enlargement enters rebuild() in three places: the metrics, the viewer's card block
    // and the viewer's own seat. They have to agree, or the chips would be kept clear of cards of
    // another size.
    if (on != largeCards_) {
        largeCards_ = on;
        rebuild();
    }
}

double TableStageModel::celebrationElapsed() const
{
    // -1 means that nothing is being celebrated. Otherwise the time is measured on the effects
    // model's own clock at the moment of the call, so it runs on past the elapsed value stored by
    // the last rebuild.
    if (!fx_ || !fx_->celebration()) return -1;
    return toSeconds(fx_->now() - fx_->celebration()->start);
}

void TableStageModel::rebuild()
{
    // The table draws the picture the effects model presents: while a board card is face down,
    // what was played after it waits. The seats draw it as the effects model wants it now
    // (cards land one by one); the replay, without effects, gives its own.
    const TableState& st = fx_ && fx_->presented() ? *fx_->presented() : state_;
    // sh may have a different number of seats from st, so the code below compares the sizes or
    // checks the index before using a seat of it.
    const TableState sh = fx_ ? fx_->shown(st) : shown_ ? *shown_ : st;
    pot_ = st.pot;
    // Taken from the presented picture, so the glow waits along with a picture the effects are
    // holding back.
    glow_ = st.phase.kind == PhaseInfo::Case::myTurn;
    handNumber_ = st.handNumber;
    const StageMetrics m =
        StageMetrics::of(width_, height_, static_cast<std::int64_t>(st.seats.size()), largeCards_ ? 1.15 : 1.0);
    const double c = m.c;
    // Gives nothing for a seat number without a place on the table; tips and celebrations then
    // leave that seat out.
    auto seatPointOf = [&](std::int64_t seat) -> std::optional<StagePoint> {
        const auto d = displayIndex(st, seat);
        if (!d) return std::nullopt;
        return m.seatPoint(*d);
    };

    metrics_ = {{QStringLiteral("c"), c},
                {QStringLiteral("cx"), m.cx},
                {QStringLiteral("cy"), m.cy},
                {QStringLiteral("tw"), m.tw},
                {QStringLiteral("th"), m.th},
                {QStringLiteral("tableTop"), m.tableTop},
                {QStringLiteral("deckX"), m.deckX},
                {QStringLiteral("deckY"), m.deckY},
                {QStringLiteral("columnY"), m.columnY},
                {QStringLiteral("boardWidth"), m.boardWidth},
                {QStringLiteral("tall"), m.tall},
                {QStringLiteral("portrait"), m.portrait},
                {QStringLiteral("dealerX"), m.dealerPoint().x},
                {QStringLiteral("dealerY"), m.dealerPoint().y},
                {QStringLiteral("dealerWidth"), m.dealerWidth}};

    // The viewer's cards and hand name, which every pile of chips keeps clear of.
    StageMetrics::ViewerBlock viewer;
    // This check must come before mySeat is dereferenced and used as an index. Without a seat of
    // their own, the viewer block stays empty and the chips have nothing to avoid.
    if (seatIndex(st, st.mySeat)) {
        const auto i = static_cast<std::size_t>(*st.mySeat);
        const double unit = largeCards_ ? c * 1.15 : c;
        const SeatLook look = SeatLook::of(sh.seats.size() == st.seats.size() ? sh : st, i, unit, 45);
        if (look.isMe) {
            // The block is measured for the larger of bet and winnings in st, even if sh still
            // holds the winnings back. With a bet of 200 and 1,500 won, room is kept for 1,500.
            viewer = viewerBlock(look, unit, c, sh.myHandName, std::max(st.seats[i].bet, st.seats[i].won),
                                 m.seatPoint(0));
        }
    }

    // Seats, by their position in the picture (a host's seat ids are not trusted as indices).
    seats_.clear();
    for (std::size_t i = 0; i < st.seats.size(); ++i) {
        const auto seatNo = static_cast<std::int64_t>(i);
        const auto d = displayIndex(st, seatNo).value_or(0);
        const StagePoint p = m.seatPoint(d);
        const bool mine = seatIndex(st, st.mySeat) && *st.mySeat == seatNo;
        // The viewer's seat alone grows with large cards: at c = 100 its unit is 115 and the
        // others stay at 100.
        const double unit = mine && largeCards_ ? c * 1.15 : c;
        // Falls back to the seat in st when the shown picture has fewer seats, so each seat of st
        // gets an entry.
        const SeatInfo& seat = i < sh.seats.size() ? sh.seats[i] : st.seats[i];
        const SeatLook look = SeatLook::of(sh.seats.size() == st.seats.size() ? sh : st, i, unit, 45);
        const SeatInfo& real = st.seats[i];
        QVariantMap s;
        s[QStringLiteral("index")] = static_cast<int>(i);
        s[QStringLiteral("x")] = p.x;
        s[QStringLiteral("y")] = p.y;
        s[QStringLiteral("unit")] = unit;
        s[QStringLiteral("name")] = qs(seat.name);
        s[QStringLiteral("isBot")] = seat.isBot;
        s[QStringLiteral("isMe")] = look.isMe;
        s[QStringLiteral("acting")] = look.isActing;
        s[QStringLiteral("stack")] = static_cast<qint64>(seat.stack);
        s[QStringLiteral("stackLine")] = static_cast<int>(look.stackLine);
        s[QStringLiteral("stackText")] = qs(look.stackText);
        s[QStringLiteral("isWinner")] = seat.isWinner;
        s[QStringLiteral("folded")] = seat.folded;
        s[QStringLiteral("out")] = seat.out;
        s[QStringLiteral("opacity")] = look.opacity;
        s[QStringLiteral("badge")] = static_cast<int>(look.badge);
        s[QStringLiteral("badgeText")] = qs(look.badgeText);
        s[QStringLiteral("dealerButton")] = look.dealerButton;
        s[QStringLiteral("ring")] = static_cast<int>(look.ring);
        s[QStringLiteral("ringTotal")] = look.ringTotal;
        // A value of the whole table, repeated on each seat like receivedAtMs and handName; acting
        // and showsHandName tell which seat it concerns. -1 stands for no turn time.
        s[QStringLiteral("turnSecondsLeft")] =
            sh.turnSecondsLeft ? static_cast<double>(*sh.turnSecondsLeft) : -1.0;
        s[QStringLiteral("receivedAtMs")] = receivedAtMs_;
        s[QStringLiteral("cards")] = seatCards(seat, look);
        s[QStringLiteral("cardCount")] = look.cardCount;
        s[QStringLiteral("cardWidth")] = look.cardWidth;
        s[QStringLiteral("avatarSize")] = look.avatarSize;
        s[QStringLiteral("cardOverlap")] = look.cardOverlap;
        s[QStringLiteral("showsCards")] = look.showsCards;
        s[QStringLiteral("showsHandName")] = look.isMe && look.showsHandName;
        s[QStringLiteral("handName")] = qs(sh.myHandName);
        // Bets come from the current picture, winnings from the shown one (they wait for the
        // board), both between the seat and the centre; the viewer's stay clear of the large
        // cards and the hand name (as the seat view lays them out).
        const StagePoint chips = d == 0 && look.isMe ? m.viewerChips(viewer) : m.chipsClearOf(d, viewer);
        s[QStringLiteral("chipX")] = chips.x;
        s[QStringLiteral("chipY")] = chips.y;
        s[QStringLiteral("bet")] = static_cast<qint64>(real.bet);
        s[QStringLiteral("won")] = static_cast<qint64>(seat.won);
        seats_.push_back(s);
    }

    // The board: five slots, turned up as the effects model reveals them. The winning cards,
    // like the result lines above them, wait until the whole board is up.
    const std::vector<Card> lit = highlightedCards(sh);
    // Capped at the cards st really has, because the slots below index st.board up to this count.
    // If the effects report 5 while the board holds 3, three are shown. Without effects the whole
    // board is up.
    shownBoard_ = static_cast<int>(fx_ ? std::min<std::int64_t>(fx_->shownBoard(), static_cast<std::int64_t>(st.board.size()))
                                       : static_cast<std::int64_t>(st.board.size()));
    board_.clear();
    // There are five slots whatever the street, so a slot keeps its index as cards arrive; those
    // not yet turned up carry a null card.
    for (int i = 0; i < 5; ++i) {
        QVariantMap slot;
        const bool present = i < shownBoard_;
        slot[QStringLiteral("present")] = present;
        if (present) {
            const Card& card = st.board[static_cast<std::size_t>(i)];
            slot[QStringLiteral("card")] = cardMap(card);
            slot[QStringLiteral("highlighted")] = contains(lit, card);
            // Dimming needs at least one lit card. With three of five lit the other two dim; with
            // none lit the board looks normal.
            slot[QStringLiteral("dimmed")] = !lit.empty() && !contains(lit, card);
        } else {
            slot[QStringLiteral("card")] = QVariant();
            slot[QStringLiteral("highlighted")] = false;
            slot[QStringLiteral("dimmed")] = false;
        }
        const StagePoint off = m.boardDealOffset(i);
        slot[QStringLiteral("dx")] = off.x;
        slot[QStringLiteral("dy")] = off.y;
        board_.push_back(slot);
    }
    highlightKey_.clear();
    for (const Card& card : lit) highlightKey_.push_back(qs(card.label()));

    // Comes from the shown picture, so the result lines wait together with the winnings.
    banner_.clear();
    for (const auto& line : sh.banner) banner_.push_back(qs(line));

    // Effects.
    flights_.clear();
    tips_.clear();
    bubbles_.clear();
    // Resting values first: whatever is not active below stays this way. Position and size are
    // missing while present is false, so present has to be read before them.
    stamp_ = {{QStringLiteral("present"), false}, {QStringLiteral("tick"), 0}};
    celebration_ = {{QStringLiteral("present"), false}};
    dealer_ = {{QStringLiteral("mood"), 0},         {QStringLiteral("line"), QString()},
               {QStringLiteral("shuffling"), false}, {QStringLiteral("kickX"), 0.0},
               {QStringLiteral("kickY"), 0.0},       {QStringLiteral("launched"), 0},
               {QStringLiteral("dealing"), false}};
    if (fx_) {
        for (const DealFlight& f : fx_->flights()) {
            // A card is in the air once the launch count has passed its id and until its seat is
            // unlocked. With launched() at 3, flight 2 may fly while flight 3 waits. Waiting and
            // landed flights stay in the list with flying false.
            const bool flying = f.id < fx_->launched() && !fx_->unlocked().count(f.seat) &&
                                displayIndex(st, f.seat).has_value();
            const FlightPlacement place = dealFlightPlacement(m, st, f.seat, f.round);
            flights_.push_back(QVariantMap{{QStringLiteral("id"), static_cast<qint64>(f.id)},
                                           {QStringLiteral("flying"), flying},
                                           {QStringLiteral("width"), place.width},
                                           {QStringLiteral("x0"), place.origin.x},
                                           {QStringLiteral("y0"), place.origin.y},
                                           {QStringLiteral("x1"), place.target.x},
                                           {QStringLiteral("y1"), place.target.y},
                                           {QStringLiteral("angle"), place.angle}});
        }
        if (fx_->allInSeat()) {
            // A seat without a place on the table leaves the stamp absent. The size has a floor: c
            // = 100 gives 40, while c = 40 would give 16 and is raised to 18.
            if (auto d = displayIndex(st, *fx_->allInSeat())) {
                const StagePoint p = m.towardCentre(*d);
                stamp_ = {{QStringLiteral("present"), true},
                          {QStringLiteral("tick"), static_cast<qint64>(fx_->allInTick())},
                          {QStringLiteral("x"), p.x},
                          {QStringLiteral("y"), p.y},
                          {QStringLiteral("size"), std::max(0.4 * c, 18.0)}};
            }
        }
        for (const TipFlight& t : fx_->tipFlights()) {
            const auto from = seatPointOf(t.seat);
            if (!from) continue;
            // The chip size follows the same formula as the pile in viewerBlock(), so a change to
            // one belongs in the other too.
            tips_.push_back(QVariantMap{{QStringLiteral("id"), QString::number(t.id)},
                                        {QStringLiteral("amount"), static_cast<qint64>(t.amount)},
                                        {QStringLiteral("size"), std::max(0.23 * c, 12.0)},
                                        {QStringLiteral("x0"), from->x},
                                        {QStringLiteral("y0"), from->y},
                                        {QStringLiteral("x1"), m.tipTarget().x},
                                        {QStringLiteral("y1"), m.tipTarget().y}});
        }
        const auto& emotes = Emote::all();
        for (const auto& [seat, code] : fx_->bubbles()) {
            const auto d = displayIndex(st, seat);
            // The code is used as an index into the emote list, so a negative one or one past the
            // end is skipped before the lookup.
            if (!d || code < 0 || code >= static_cast<std::int64_t>(emotes.size())) continue;
            const bool phrase = emotes[static_cast<std::size_t>(code)].isPhrase;
            const BubblePlacement b = bubblePlacement(m, *d, phrase);
            bubbles_.push_back(QVariantMap{{QStringLiteral("seat"), static_cast<qint64>(seat)},
                                           {QStringLiteral("code"), static_cast<qint64>(code)},
                                           {QStringLiteral("text"), qs(Emote::text(code))},
                                           {QStringLiteral("phrase"), phrase},
                                           {QStringLiteral("x"), b.centre.x},
                                           {QStringLiteral("y"), b.centre.y},
                                           {QStringLiteral("seatOnLeft"), b.seatOnLeft}});
        }
        if (const auto& cel = fx_->celebration()) {
            QVariantList points;
            for (std::int64_t seat : cel->seats) {
                // Winners without a place are left out, so there can be fewer points than winning
                // seats.
                if (auto p = seatPointOf(seat)) points.push_back(point(*p));
            }
            celebration_ = {{QStringLiteral("present"), true},
                            {QStringLiteral("id"), QString::number(cel->id)},
                            {QStringLiteral("meWon"), cel->meWon},
                            {QStringLiteral("big"), cel->big},
                            {QStringLiteral("points"), points},
                            {QStringLiteral("elapsed"), celebrationElapsed()}};
        }
        const auto kickSeat = displayIndex(st, fx_->lastDealtSeat());
        const StagePoint kick = m.kickToward(kickSeat);
        const std::string line = fx_->dealerLine().value_or("");
        // The bubble is placed by the line's length in UTF-16 units, not bytes, so accented
        // letters do not make it count as longer. No line counts as length 0.
        const StagePoint speech = m.speechPoint(QString::fromStdString(line).size());
        dealer_ = {{QStringLiteral("mood"), static_cast<int>(fx_->dealerMood())},
                   {QStringLiteral("line"), qs(line)},
                   {QStringLiteral("speechX"), speech.x},
                   {QStringLiteral("speechY"), speech.y},
                   {QStringLiteral("shuffling"), fx_->shuffling()},
                   {QStringLiteral("kickX"), kick.x},
                   {QStringLiteral("kickY"), kick.y},
                   {QStringLiteral("launched"), static_cast<qint64>(fx_->launched())},
                   {QStringLiteral("dealing"), fx_->dealing()}};
    }
    // Emitted last, so a listener never reads new seats beside an old board. It is sent even when
    // the results are the same as before.
    Q_EMIT changed();
}

} // namespace parlorix
