/*
 * Switches layout objects by their position in the list.
 */
#include "game/interface/InputLayoutsView.h"

void InputLayoutsView::SetLayouts(const std::vector<Runtime::GameObject*>& layouts)
{
    _layouts.assign(layouts.begin(), layouts.end());
}

void InputLayoutsView::SetLayout(int index)
{
    // With three layouts and index 2 the states become off, off, on. An index outside the list
    // switches them all off.
    for (size_t i = 0; i < _layouts.size(); ++i)
        if (Runtime::GameObject* layout = _layouts[i].Get())
            layout->SetActive(static_cast<int>(i) == index);
}
