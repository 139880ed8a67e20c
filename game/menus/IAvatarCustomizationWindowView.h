#pragma once

#include "game/menus/IProductListView.h"
#include "runtime/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
class UserAvatar;
}

// The avatar window as its presenter sees it: the preview, the three pickers, the two digits, the
// name field, the save button and a one-line notice.
class IAvatarCustomizationWindowView
{
public:
    virtual ~IAvatarCustomizationWindowView() = default;

    // The preview follows this avatar's changes.
    virtual void ShowAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar) = 0;
    virtual void SetBackgrounds(const std::vector<ProductCell>& cells, int selected) = 0;
    virtual void SetFonts(const std::vector<ProductCell>& cells, int selected) = 0;
    virtual void SetFontColors(const std::vector<ProductCell>& cells, int selected) = 0;
    virtual void SelectBackground(int index) = 0;
    virtual void SelectFont(int index) = 0;
    virtual void SelectFontColor(int index) = 0;
    virtual void SetDigits(const std::string& units, const std::string& tens) = 0;
    virtual void SetUserName(const std::string& name) = 0;
    // Empty hides it.
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void SetSaving(bool saving) = 0;

    // digitIndex 0 is the units, 1 the tens.
    Runtime::Event<int, int> OnDigitChange;
    Runtime::Event<int> OnBackgroundChange;
    Runtime::Event<int> OnFontSelect;
    Runtime::Event<int> OnFontColorSelect;
    Runtime::Event<int> OnOutlineColorSelect;
    // When the player finishes editing the name.
    Runtime::Event<const std::string&> OnUserNameChanged;
    Runtime::Event<> OnSaveClicked;
};
