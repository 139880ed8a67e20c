#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/ProductListController.h"
#include "runtime/core/Ref.h"

// The window listing every car type, for adding a car to the garage.
class SelectCarTypeView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Add a car"; }
    void SetProductList(ProductListController* list) { _productList = list; }
    ProductListController* ProductList() const { return _productList.Get(); }

private:
    Runtime::Ref<ProductListController> _productList;
};
