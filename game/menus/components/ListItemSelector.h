#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

// One item of a multi-item cell: reports its index when chosen (bound to its button).
class ListItemSelector : public Runtime::Component
{
public:
    int Index = 0;
    Runtime::Event<int> OnSelected;

    void Select() { OnSelected.Raise(Index); }
};
