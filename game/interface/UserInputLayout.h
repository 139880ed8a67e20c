#pragma once

#include "runtime/core/Event.h"

// The player's choice among the on-screen control layouts, kept in the stored preferences.
class UserInputLayout
{
public:
    static constexpr const char* _saveKey = "INPUT_LAYOUT";

    // Reads the stored choice (0 when there is none or it is out of range).
    explicit UserInputLayout(int layoutsCount = 1);

    int GetCurrent() const { return _index; }
    // Stores index, saves the store and raises OnLayoutChanged.
    void SetCurrent(int index);
    void CycleLayout();
    int LayoutsCount() const { return _layoutsCount; }

    Runtime::Event<int> OnLayoutChanged;

private:
    int _index = 0;
    int _layoutsCount = 1;
};
