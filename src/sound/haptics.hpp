#pragma once

namespace parlorix {

// The two feedback patterns the program asks for.
enum class HapticPattern { alignment, levelChange };

// Performs haptic feedback at once.
class HapticPerformer {
public:
    virtual ~HapticPerformer() = default;
    virtual void perform(HapticPattern pattern) = 0;
};

// Linux desktops offer no trackpad feedback to programs, so the program's performer does
// nothing; the settings gate and the kinds stay in the player, ready for one that does.
class NoHaptics final : public HapticPerformer {
public:
    void perform(HapticPattern) override {}
};

} // namespace parlorix
