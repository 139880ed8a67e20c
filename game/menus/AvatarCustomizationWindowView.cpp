/*
 * Carries widget input to the presenter as the view's events, and the presenter's values back to
 * the widgets. SetWidgets stores the widgets and connects their input, so until it has run there
 * is nothing to show on and no event is raised. Each widget is optional: an absent one is skipped,
 * both when connecting and when showing.
 */
#include "game/menus/AvatarCustomizationWindowView.h"

#include "game/menus/AvatarPresenter.h"
#include "game/menus/ProductListController.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"

void AvatarCustomizationWindowView::SetWidgets(const Widgets& widgets)
{
    _avatarPresenter = widgets.Preview;
    _backgroundList = widgets.Backgrounds;
    _fontList = widgets.Fonts;
    _fontColorList = widgets.FontColors;
    _firstDigit = widgets.FirstDigit;
    _secondDigit = widgets.SecondDigit;
    _userNameInputField = widgets.UserName;
    _saveButton = widgets.Save;
    _notice = widgets.Notice;
    // Dropping the old connections first keeps a second call from leaving the earlier widgets
    // connected, or from raising an event twice for one click.
    _subscriptions.clear();
    // Index and step are captured by value because `widgets` may be gone by the time of a click.
    for (const DigitButton& digit : widgets.DigitButtons)
        if (digit.Button)
            _subscriptions.push_back(
                digit.Button->onClick.SubscribeScoped([this, index = digit.DigitIndex, delta = digit.Delta]
                                                      { OnDigitChange.Raise(index, delta); }));
    // The event is captured by reference so that the view's own event, with its subscribers, is
    // the one raised.
    const auto forward = [this](ProductListController* list, Runtime::Event<int>& event)
    {
        if (list)
            _subscriptions.push_back(
                list->OnCellClicked.SubscribeScoped([&event](int index) { event.Raise(index); }));
    };
    forward(widgets.Backgrounds, OnBackgroundChange);
    forward(widgets.Fonts, OnFontSelect);
    forward(widgets.FontColors, OnFontColorSelect);
    if (widgets.UserName)
        _subscriptions.push_back(widgets.UserName->onEndEdit.SubscribeScoped(
            [this](const std::string& name) { OnUserNameChanged.Raise(name); }));
    // No name travels with the click; an edited name goes out through OnUserNameChanged when
    // editing ends.
    if (widgets.Save)
        _subscriptions.push_back(widgets.Save->onClick.SubscribeScoped([this] { OnSaveClicked.Raise(); }));
}

void AvatarCustomizationWindowView::ShowAvatar(
    std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar)
{
    if (AvatarPresenter* preview = _avatarPresenter.Get())
        preview->SetData(std::move(avatar));
}

void AvatarCustomizationWindowView::SetBackgrounds(const std::vector<ProductCell>& cells, int selected)
{
    if (_backgroundList)
        _backgroundList->SetCells(cells, selected);
}

void AvatarCustomizationWindowView::SetFonts(const std::vector<ProductCell>& cells, int selected)
{
    if (_fontList)
        _fontList->SetCells(cells, selected);
}

void AvatarCustomizationWindowView::SetFontColors(const std::vector<ProductCell>& cells, int selected)
{
    if (_fontColorList)
        _fontColorList->SetCells(cells, selected);
}

void AvatarCustomizationWindowView::SelectBackground(int index)
{
    if (_backgroundList)
        _backgroundList->SetSelected(index);
}

void AvatarCustomizationWindowView::SelectFont(int index)
{
    if (_fontList)
        _fontList->SetSelected(index);
}

void AvatarCustomizationWindowView::SelectFontColor(int index)
{
    if (_fontColorList)
        _fontColorList->SetSelected(index);
}

void AvatarCustomizationWindowView::SetDigits(const std::string& units, const std::string& tens)
{
    // The first digit is the units: for 42 it shows 2 and the second digit shows 4.
    if (_firstDigit)
        _firstDigit->SetText(units);
    if (_secondDigit)
        _secondDigit->SetText(tens);
}

void AvatarCustomizationWindowView::SetUserName(const std::string& name)
{
    // Uses the setter without notification because the text comes from the presenter, not from the
    // player.
    if (_userNameInputField)
        _userNameInputField->SetTextWithoutNotify(name);
}

void AvatarCustomizationWindowView::ShowNotice(const std::string& text)
{
    if (!_notice)
        return;
    _notice->SetText(text);
    // An empty text also hides the notice's object, and NoticeText reads that state back.
    _notice->GetGameObject().SetActive(!text.empty());
}

std::string AvatarCustomizationWindowView::NoticeText() const
{
    return _notice && _notice->GetGameObject().ActiveSelf() ? _notice->GetText() : std::string();
}
