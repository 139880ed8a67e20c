#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

// Shows the game's version in a text (the text on the same object unless set).
class VersionText : public Runtime::Component
{
public:
    Runtime::Ref<Runtime::UI::Text> Version;

    void Awake() override;
};
