/*
 * Declares the view that stands between the avatar window's presenter and the scene's widgets.
 * Widgets are handed over as raw pointers in one struct, held as Refs, and connected to the events
 * inherited from the view interface. The overrides push values the other way, from presenter to
 * widgets.
 */
#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/IAvatarCustomizationWindowView.h"
#include "game/menus/ProductListController.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"

#include <vector>

// The player's racing-number avatar and user name.
class AvatarCustomizationWindowView : public Hollowpine::Core::UI::WindowView,
                                      public IAvatarCustomizationWindowView,
                                      public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Profile"; }

    // Ties one button to a digit and a step: with DigitIndex 1 and Delta -1, a click turns 42 into
    // 32.
    struct DigitButton
    {
        Runtime::UI::Button* Button = nullptr;
        int DigitIndex = 0;
        int Delta = 1;
    };
    // Any pointer may stay null; the view then works without that widget.
    struct Widgets
    {
        AvatarPresenter* Preview = nullptr;
        ProductListController* Backgrounds = nullptr;
        ProductListController* Fonts = nullptr;
        ProductListController* FontColors = nullptr;
        Runtime::UI::Text* FirstDigit = nullptr;  // units
        Runtime::UI::Text* SecondDigit = nullptr; // tens
        std::vector<DigitButton> DigitButtons;
        Runtime::UI::InputField* UserName = nullptr;
        Runtime::UI::Button* Save = nullptr;
        Runtime::UI::Text* Notice = nullptr;
    };
    // Set on the scene object; the widgets' input raises the view's events.
    void SetWidgets(const Widgets& widgets);

    void ShowAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar) override;
    // Here and in the two lists below, `selected` is a row index, or -1 when the presenter finds
    // no match.
    void SetBackgrounds(const std::vector<ProductCell>& cells, int selected) override;
    void SetFonts(const std::vector<ProductCell>& cells, int selected) override;
    void SetFontColors(const std::vector<ProductCell>& cells, int selected) override;
    void SelectBackground(int index) override;
    void SelectFont(int index) override;
    void SelectFontColor(int index) override;
    void SetDigits(const std::string& units, const std::string& tens) override;
    void SetUserName(const std::string& name) override;
    void ShowNotice(const std::string& text) override;
    // The window shows no saving indicator.
    void SetSaving(bool) override {}

    // Empty while the notice is hidden, whatever text it holds, or when there is no notice widget.
    std::string NoticeText() const;

private:
    Runtime::Ref<AvatarPresenter> _avatarPresenter;
    Runtime::Ref<ProductListController> _backgroundList;
    Runtime::Ref<ProductListController> _fontList;
    Runtime::Ref<ProductListController> _fontColorList;
    Runtime::Ref<Runtime::UI::Text> _firstDigit;
    Runtime::Ref<Runtime::UI::Text> _secondDigit;
    Runtime::Ref<Runtime::UI::InputField> _userNameInputField;
    Runtime::Ref<Runtime::UI::Button> _saveButton;
    Runtime::Ref<Runtime::UI::Text> _notice;
    // Declared last, so it is destroyed first and the connections end before the Refs and the
    // inherited events go.
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
