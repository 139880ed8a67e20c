/*
 * Gives callers the window's list as an interface pointer.
 */
#include "game/menus/SelectRaceWindowView.h"

#include "game/menus/ProductStripView.h"

IProductStripView* SelectRaceWindowView::ProductList() const
{
    return _productList.Get();
}
