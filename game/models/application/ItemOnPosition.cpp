/*
 * Each setter stores the new value before raising OnChanged, so handlers read the updated item;
 * assigning the present value raises nothing.
 */
#include "game/models/application/ItemOnPosition.h"

namespace Montaro::Models::Application
{

void ItemOnPosition::SetID(int id)
{
    if (id == _id)
        return;
    _id = id;
    OnChanged.Raise();
}

void ItemOnPosition::SetPosition(int position)
{
    if (position == _position)
        return;
    _position = position;
    OnChanged.Raise();
}

} // namespace Montaro::Models::Application
