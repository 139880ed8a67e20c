#pragma once

#include "runtime/core/Event.h"

namespace Montaro::Models::Application
{

// One entry of a product list shown to the player.
class ProductData
{
public:
    int ProductID = 0;
    int Count = 0;

    bool Selected() const { return _selected; }
    // Raises OnSelectedChanged on every assignment, changed or not.
    void SetSelected(bool selected)
    {
        _selected = selected;
        OnSelectedChanged.Raise(selected);
    }

    Runtime::Event<bool> OnSelectedChanged;

private:
    bool _selected = false;
};

} // namespace Montaro::Models::Application
