/*
 * Lets a presenter choose a control layout by index through an interface, without knowing the
 * objects behind it.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "runtime/core/GameObject.h"

#include <vector>

class IInputLayoutsView
{
public:
    virtual ~IInputLayoutsView() = default;
    virtual void SetLayout(int index) = 0;
};

// The on-screen control layouts: exactly the chosen one is active.
class InputLayoutsView : public Hollowpine::Core::Architecture::View, public IInputLayoutsView
{
public:
    void SetLayouts(const std::vector<Runtime::GameObject*>& layouts);
    void SetLayout(int index) override;

private:
    // The position in this vector is the layout's index, so the order given to SetLayouts matters.
    std::vector<Runtime::Ref<Runtime::GameObject>> _layouts;
};
