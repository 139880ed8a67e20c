#pragma once

#include "runtime/core/Ref.h"
#include "runtime/ui/RectTransform.h"

#include <vector>

// A main window that names the rectangles its slide moves (else its direct children move).
class IMainWindowAnimTargetProvider
{
public:
    virtual ~IMainWindowAnimTargetProvider() = default;
    virtual std::vector<Runtime::Ref<Runtime::UI::RectTransform>> GetAnimationTargets() = 0;
};
