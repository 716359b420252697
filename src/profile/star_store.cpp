/*
 * Loads four integers from the defaults domain at construction and answers from memory afterwards.
 * Each changing method goes through one private helper that replaces a single field, publishes,
 * then rewrites all four keys. An operation that touches two fields therefore publishes and saves
 * twice, and the first of those saves holds a half-finished state.
 */
#include "profile/star_store.hpp"

#include "profile/saturating.hpp"

#include <algorithm>

namespace parlorix {

namespace {
constexpr std::string_view kCount = "prx.stars.count";
constexpr std::string_view kRefills = "prx.stars.refills";
constexpr std::string_view kBigWin = "prx.stars.bigWin";
constexpr std::string_view kPeak = "prx.stars.peak";
} // namespace

StarStore::StarStore(Defaults& defaults) : d_(defaults)
{
    stars_ = replaced_.readInteger(d_, kCount, 10);
    refills_ = replaced_.readInteger(d_, kRefills, 0);
    biggestWin_ = replaced_.readInteger(d_, kBigWin, 0);
    // Needs stars_ loaded first: a stored peak of 0 beside 12 stars loads as 12.
    peakStars_ = std::max(replaced_.readInteger(d_, kPeak, 0), stars_);
}

StarStore& StarStore::shared()
{
    static StarStore instance(standardDefaults());
    return instance;
}

void StarStore::save()
{
    // Must come before the writes below, which would overwrite any value that could not be read.
    replaced_.writeBackups(d_);
    d_.setInteger(kCount, stars_);
    d_.setInteger(kRefills, refills_);
    d_.setInteger(kBigWin, biggestWin_);
    d_.setInteger(kPeak, peakStars_);
}

void StarStore::set(std::int64_t& field, std::int64_t value)
{
    field = value;
    changed.emit();
    save();
}

void StarStore::setStars(std::int64_t v) { set(stars_, v); }
void StarStore::setRefills(std::int64_t v) { set(refills_, v); }
void StarStore::setBiggestWin(std::int64_t v) { set(biggestWin_, v); }
void StarStore::setPeakStars(std::int64_t v) { set(peakStars_, v); }

void StarStore::refill()
{
    if (stars_ > 0) {
        return;
    }
    set(stars_, 5);
    set(refills_, saturatingAdd(refills_, 1));
}

bool StarStore::spend(std::int64_t count)
{
    // A negative count would raise the balance if subtracted. Spending exactly the balance
    // succeeds and leaves 0.
    if (count < 0 || stars_ < count) {
        return false;
    }
    set(stars_, stars_ - count);
    return true;
}

void StarStore::add(std::int64_t amount, std::int64_t win)
{
    set(stars_, saturatingAdd(stars_, amount));
    if (biggestWin_ < win) {
        set(biggestWin_, win);
    }
    if (peakStars_ < stars_) {
        set(peakStars_, stars_);
    }
}

void StarStore::reset()
{
    set(stars_, 10);
    set(refills_, 0);
    set(biggestWin_, 0);
    set(peakStars_, 10);
}

} // namespace parlorix

