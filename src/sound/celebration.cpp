/*
 * Maps a progress toast's kind to at most one cue; xp returns before the shared haptic, while the
 * other kinds listed all reach it.
 */
#include "sound/celebration.hpp"

namespace parlorix {

void celebrate(ProgressToast::Kind kind, SoundOutput& output)
{
    switch (kind) {
    case ProgressToast::Kind::xp:
        return;
    case ProgressToast::Kind::level:
        output.play(SoundCue::levelUp, 0, 1.0);
        break;
    case ProgressToast::Kind::mission:
    case ProgressToast::Kind::achievement:
    case ProgressToast::Kind::bonus:
        output.play(SoundCue::achievement, 0, 1.0);
        break;
    }
    output.haptic(2);
}

} // namespace parlorix
