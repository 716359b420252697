/*
 * Chooses which dealer runs the table and how the portrait looks at a given moment. ofTheDay and
 * byID both start from the roster, fall back to the built-in list when it is empty, and share
 * dealerOfDay for the pick by date. dealerFace and dealerBob depend only on their arguments, so
 * any frame can be computed alone.
 */
#include "ui/dealer.hpp"

#include <cmath>

namespace parlorix {

const std::vector<Dealer>& Dealer::builtIn()
{
    static const std::vector<Dealer> dealers{
        {"pip", "Pip"}, {"moss", "Moss"}, {"nana", "Nana"}, {"bean", "Bean"}};
    return dealers;
}

std::string Dealer::portraitName(std::string_view id, std::string_view face)
{
    std::string name = "Dealer_";
    name += id;
    name += '_';
    name += face;
    return name;
}

bool Dealer::hasPortraits(std::string_view id, const AssetCheck& exists)
{
    for (const char* face : {"calm", "pleased", "surprised", "blink"}) {
        // An empty check counts as no portraits, which leaves the roster empty.
        if (!exists || !exists(portraitName(id, face))) return false;
    }
    return true;
}

std::vector<Dealer> Dealer::roster(const AssetCheck& exists)
{
    std::vector<Dealer> list;
    for (const Dealer& d : builtIn()) {
        if (hasPortraits(d.id, exists)) list.push_back(d);
    }
    return list;
}

namespace {

const Dealer& dealerOfDay(const std::vector<Dealer>& list, std::int64_t day)
{
    const auto c = static_cast<std::int64_t>(list.size());
    // The list must not be empty, or this divides by zero. With four dealers, day -1 gives index
    // 3.
    return list[static_cast<std::size_t>(((day % c) + c) % c)];
}

} // namespace

Dealer Dealer::ofTheDay(std::int64_t day, const AssetCheck& exists)
{
    const auto list = roster(exists);
    return dealerOfDay(list.empty() ? builtIn() : list, day);
}

Dealer Dealer::byID(std::string_view id, std::int64_t today, const AssetCheck& exists)
{
    const auto list = roster(exists);
    const auto& inUse = list.empty() ? builtIn() : list;
    for (const Dealer& d : inUse) {
        if (d.id == id) return d;
    }
    // An id not in use, "today" included, ends up here.
    return dealerOfDay(inUse, today);
}

std::string dealerFace(DealerMood mood, double t)
{
    switch (mood) {
    case DealerMood::surprised: return "surprised";
    case DealerMood::happy: return "pleased";
    case DealerMood::calm: break;
    }
    // Floor keeps the phase from 0 up to 4.3 even for negative times; t = 8.65 gives 0.05, a
    // blink.
    const double phase = t - 4.3 * std::floor(t / 4.3);
    return phase < 0.11 ? "blink" : "calm";
}

double dealerBob(double t)
{
    // Swings by at most 0.8% of the width, one cycle taking about 3.9 seconds.
    return std::sin(1.6 * t) * 0.008;
}

} // namespace parlorix
