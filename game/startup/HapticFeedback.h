#pragma once

#include "runtime/core/Component.h"

// Plays one kind of haptic feedback, only while the global haptic switch is on.
class HapticFeedback : public Runtime::Component
{
public:
    enum class FeedbackType
    {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        Light = 4,
        Medium = 5,
        Heavy = 6,
    };

    explicit HapticFeedback(FeedbackType feedbackType = FeedbackType::Selection) : _feedbackType(feedbackType)
    {
    }

    void Play();
    FeedbackType Type() const { return _feedbackType; }
    void SetType(FeedbackType type) { _feedbackType = type; }

private:
    FeedbackType _feedbackType;
};
