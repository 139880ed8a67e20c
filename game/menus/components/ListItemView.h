#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

// A cell of a list controller's scrolling list; one cell may show several items of one row.
class ListItemView : public Runtime::Component
{
public:
    // The data index the cell reports as selected, and the cell itself.
    Runtime::Event<int, ListItemView&> OnCellSelected;

    void Awake() override { OnCreated(); }

    virtual void Select(int /*dataIndex*/) {}
    virtual void Deselect(int /*dataIndex*/) {}
    void Selected(int dataIndex) { OnCellSelected.Raise(dataIndex, *this); }

protected:
    // Run once when the cell's object is created.
    virtual void OnCreated() {}
};
