#pragma once

#include "runtime/core/Event.h"

namespace Montaro::Models::Application
{

// A decal or roof item chosen for a car: which one and at which of the skin's positions.
class ItemOnPosition
{
public:
    ItemOnPosition() = default;
    ItemOnPosition(int id, int position) : _id(id), _position(position) {}

    int ID() const { return _id; }
    void SetID(int id);
    int Position() const { return _position; }
    void SetPosition(int position);

    Runtime::Event<> OnChanged; // after ID or Position changed

private:
    int _id = 0;
    int _position = 0;
};

} // namespace Montaro::Models::Application
