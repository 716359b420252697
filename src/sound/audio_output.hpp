#pragma once

namespace parlorix {

// Where the player's mixer is heard: an audio device pulling the mix on a thread of its own.
// Both calls come from the main thread and return at once; opening a device may take time and
// happens elsewhere, and a device that cannot be opened leaves the program silent.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the default device (again) and starts pulling from the mixer. Does nothing while
    // an earlier start is still under way.
    virtual void start() = 0;
    // Pulling from the mixer, or a start under way.
    virtual bool isRunning() const = 0;
};

} // namespace parlorix
