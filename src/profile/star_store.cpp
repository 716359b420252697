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
    stars_ = d_.integer(kCount).value_or(10);
    refills_ = d_.integer(kRefills).value_or(0);
    biggestWin_ = d_.integer(kBigWin).value_or(0);
    peakStars_ = std::max(d_.integer(kPeak).value_or(0), stars_);
}

StarStore& StarStore::shared()
{
    static StarStore instance(standardDefaults());
    return instance;
}

void StarStore::save()
{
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

