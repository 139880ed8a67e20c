#include "game/interface/UserInputLayout.h"

#include "runtime/platform/PlayerPrefs.h"

#include <algorithm>

UserInputLayout::UserInputLayout(int layoutsCount) : _layoutsCount(std::max(1, layoutsCount))
{
    const int stored = Runtime::PlayerPrefs::Default().GetInt(_saveKey, 0);
    // A stored value is outside input: one from a build with more layouts falls back to the first.
    _index = stored >= 0 && stored < _layoutsCount ? stored : 0;
}

void UserInputLayout::SetCurrent(int index)
{
    _index = index;
    Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    prefs.SetInt(_saveKey, index);
    (void)prefs.Save(); // a failed save is logged by the store; the choice still holds for this run
    OnLayoutChanged.Raise(index);
}

void UserInputLayout::CycleLayout()
{
    SetCurrent((_index + 1) % _layoutsCount);
}
