/*
 * Translates the component's feedback type into the runtime's haptic kind and hands it to
 * Runtime::Haptics. Play does no check of the global switch itself.
 */
#include "game/startup/HapticFeedback.h"

#include "runtime/platform/IHapticDevice.h"

void HapticFeedback::Play()
{
    // The cases cover each declared type; a number outside the enum, say 7 from a cast, keeps this
    // Selection.
    Runtime::HapticKind kind = Runtime::HapticKind::Selection;
    switch (_feedbackType)
    {
    case FeedbackType::Selection:
        kind = Runtime::HapticKind::Selection;
        break;
    case FeedbackType::Success:
        kind = Runtime::HapticKind::Success;
        break;
    case FeedbackType::Warning:
        kind = Runtime::HapticKind::Warning;
        break;
    case FeedbackType::Failure:
        kind = Runtime::HapticKind::Failure;
        break;
    case FeedbackType::Light:
        kind = Runtime::HapticKind::LightImpact;
        break;
    case FeedbackType::Medium:
        kind = Runtime::HapticKind::MediumImpact;
        break;
    case FeedbackType::Heavy:
        kind = Runtime::HapticKind::HeavyImpact;
        break;
    }
    Runtime::Haptics::Play(kind);
}
