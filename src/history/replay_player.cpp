/*
 * Keeps a wanted position in a hand's frames and moves it by button, scrubber or timer. The
 * position is fitted to the frames only when read, through step(), because the store may drop the
 * hand at any time. Manual moves first end autoplay and then set the position. Autoplay is a chain
 * of single delayed tasks, each scheduling the next.
 */
#include "history/replay_player.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

ReplayPlayer::ReplayPlayer(Scheduler& scheduler, HandHistoryStore& store, std::string recordId)
    : scheduler_(scheduler), store_(store), id_(std::move(recordId))
{
}

std::int64_t ReplayPlayer::frameCount() const
{
    const HandRecord* r = record();
    return r ? static_cast<std::int64_t>(r->frames.size()) : 0;
}

std::int64_t ReplayPlayer::step() const
{
    // With no frames the inner minimum is -1, and the outer maximum lifts it to 0.
    return std::max<std::int64_t>(0, std::min(index_, frameCount() - 1));
}

const ReplayFrame* ReplayPlayer::frame() const
{
    const HandRecord* r = record();
    if (!r || r->frames.empty()) return nullptr;
    return &r->frames[static_cast<std::size_t>(step())];
}

void ReplayPlayer::moveTo(std::int64_t step)
{
    // Only the lower end is held here; in a hand of 5 frames a wanted 9 shows as step 4.
    index_ = std::max<std::int64_t>(0, step);
    changed();
}

void ReplayPlayer::first()
{
    if (!canGoBack()) return;
    setPlaying(false);
    moveTo(0);
}

void ReplayPlayer::previous()
{
    if (!canGoBack()) return;
    setPlaying(false);
    moveTo(step() - 1);
}

void ReplayPlayer::next()
{
    if (!canGoForward()) return;
    setPlaying(false);
    moveTo(step() + 1);
}

void ReplayPlayer::last()
{
    if (!canGoForward()) return;
    setPlaying(false);
    moveTo(frameCount() - 1);
}

void ReplayPlayer::togglePlay()
{
    if (!frame()) return;
    // Playing from the last step starts over from the first.
    if (step() >= frameCount() - 1) index_ = 0;
    setPlaying(!playing_);
}

void ReplayPlayer::scrub(double value)
{
    if (frameCount() < 2 || !std::isfinite(value)) return;
    setPlaying(false);
    moveTo(static_cast<std::int64_t>(std::round(value)));
}

void ReplayPlayer::stop()
{
    autoplay_.cancel();
    playing_ = false;
}

void ReplayPlayer::setPlaying(bool playing)
{
    // A change of playing ends the running autoplay and, when playing, starts a fresh one.
    autoplay_.cancel();
    playing_ = playing;
    if (playing_) {
        runFrames_ = frameCount();
        autoplayStep();
    }
    changed();
}

void ReplayPlayer::autoplayStep()
{
    // With 3 frames, autoplay from step 0 waits twice and ends at index 2. Checking playing_ here
    // also ends the chain when a listener of changed() has just called stop().
    if (!playing_ || index_ >= runFrames_ - 1) {
        playing_ = false;
        autoplay_.cancel();
        changed();
        return;
    }
    autoplay_ = startTask(scheduler_, seconds(kStepSeconds), [this] {
        if (!playing_) return;
        ++index_;
        changed();
        autoplayStep();
    });
}

} // namespace parlorix
