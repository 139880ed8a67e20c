/*
 * Applies the player's edits of number, background, font and font colour to a working avatar copy,
 * and sends that copy with the user name to the server. View events reach the edit handlers, which
 * change the copy, refresh the view and tell the owner's callback; a request goes out when a name
 * is entered, save is clicked or the window hides. SendUpdate encodes the copy and counts the
 * request, and UpdateFinished counts the answer. Initialize or SetAvatar must have made the copy
 * before an edit or a list lookup uses it.
 */
#include "game/menus/AvatarCustomizationWindowPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/core/architecture/View.h"
#include "game/ghosts/format/AvatarHelper.h"
#include "game/menus/UserProfileName.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/ProductIDExtension.h"
#include "game/models/application/UserProfile.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"

#include <algorithm>

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

namespace
{
int PositionOf(const std::vector<int>& productIDs, int productID)
{
    const auto at = std::find(productIDs.begin(), productIDs.end(), productID);
    return at == productIDs.end() ? -1 : static_cast<int>(at - productIDs.begin());
}

const ColorsPalette* FontPalette(const GameDesignDatabase* gdd)
{
    return gdd && gdd->Colors ? gdd->Colors->GetPalette(Colors::PaletteType::Font) : nullptr;
}
} // namespace

const MemberTable& AvatarCustomizationWindowPresenter::GetMemberTable() const
{
    using P = AvatarCustomizationWindowPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_gameDesignDatabase", &P::_gameDesignDatabase, MemberAccess::Private, InjectAttribute()),
        Field("_userProfile", &P::_userProfile, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

int AvatarCustomizationWindowPresenter::ChangeDigit(int number, int digitIndex, int delta)
{
    const int power = digitIndex == 0 ? 1 : 10;
    const int digit = (number / power) % 10;
    // The added 10 lifts the negative remainder C++ gives for a step below zero. For 40 with the
    // units turned by -1, -1 becomes 9 and the result is 49; for 90 with the tens turned by 1, 10
    // becomes 0 and the result is 0.
    const int turned = ((digit + delta) % 10 + 10) % 10;
    return number + (turned - digit) * power;
}

void AvatarCustomizationWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    IAvatarCustomizationWindowView* view = GetView();
    if (!view)
        return;
    _digit =
        view->OnDigitChange.SubscribeScoped([this](int index, int delta) { OnDigitChange(index, delta); });
    _background = view->OnBackgroundChange.SubscribeScoped(
        [this](int i) { OnListChoice(i, &UserAvatar::SetBackgroundID); });
    _font = view->OnFontSelect.SubscribeScoped([this](int i) { OnListChoice(i, &UserAvatar::SetFontID); });
    _fontColor = view->OnFontColorSelect.SubscribeScoped([this](int i)
                                                         { OnListChoice(i, &UserAvatar::SetFontColorID); });
    _name = view->OnUserNameChanged.SubscribeScoped([this](const std::string& name) { SendUpdate(name); });
    // A click carries no text, so the name comes from the last update if one is unanswered, else
    // from the profile. The profile keeps the old name until the answer, so sending that one would
    // undo a rename under way.
    _save = view->OnSaveClicked.SubscribeScoped(
        [this]
        {
            if (_userProfile)
                SendUpdate(_pendingUpdates > 0 ? _pendingName : _userProfile->Username());
        });
    // The show and hide signal belongs to View, not to the view interface. A view that is not a
    // View gets no subscription, and then neither the notice reset nor OnHidden runs.
    if (auto* asView = dynamic_cast<View*>(view))
        _shown = asView->OnSetActive.SubscribeScoped(
            [this](View&, const SetActiveEventArgs& args)
            {
                if (args.Active)
                {
                    if (IAvatarCustomizationWindowView* v = GetView())
                        v->ShowNotice(Offline() ? OfflineNotice : "");
                }
                else
                    OnHidden();
            });

    // The copy is made once: edits the server refused stay in it and go out with the next update.
    if (!_workingAvatarCopy)
    {
        _workingAvatarCopy = std::make_shared<UserAvatar>();
        if (_userProfile && _userProfile->Avatar)
            AvatarHelper::Copy(*_userProfile->Avatar, *_workingAvatarCopy);
    }
    FillLists();
    // The view gets the copy itself, not a snapshot. SetAvatar later writes into the same object,
    // so this pointer stays the current one.
    view->ShowAvatar(_workingAvatarCopy);
    view->SetUserName(_userProfile ? _userProfile->Username() : "");
    ShowDigits();
}

// Drops the view's subscriptions but keeps the copy, the callbacks and the pending count, so edits
// and unanswered updates carry over to the next Initialize.
void AvatarCustomizationWindowPresenter::Deinitialize()
{
    _digit.Reset();
    _background.Reset();
    _font.Reset();
    _fontColor.Reset();
    _name.Reset();
    _save.Reset();
    _shown.Reset();
    WindowPresenter::Deinitialize();
}

void AvatarCustomizationWindowPresenter::SetAvatar(const std::shared_ptr<UserAvatar>& avatar,
                                                   AvatarCallback onChange, AvatarCallback onFinishEditing)
{
    _onChange = std::move(onChange);
    _onFinishEditing = std::move(onFinishEditing);
    if (!_workingAvatarCopy)
        _workingAvatarCopy = std::make_shared<UserAvatar>();
    if (avatar)
        AvatarHelper::Copy(*avatar, *_workingAvatarCopy);
    if (WasInitialized())
    {
        FillLists();
        ShowDigits();
    }
}

bool AvatarCustomizationWindowPresenter::Offline() const
{
    return !_userProfile || _userProfile->Id == 0;
}

// Finds the record for the copy's background id, then its product's place in the product ID list.
// The result is -1 without a database, a record or a listed product. The copy is dereferenced
// unchecked, so it must exist.
int AvatarCustomizationWindowPresenter::BackgroundIndex() const
{
    if (!_gameDesignDatabase)
        return -1;
    const AvatarBackground* record =
        _gameDesignDatabase->AvatarBackgrounds.Find(_workingAvatarCopy->BackgroundID());
    return record ? PositionOf(ProductIDExtension::GetProductIDs(_gameDesignDatabase->AvatarBackgrounds),
                               record->ProductID)
                  : -1;
}

int AvatarCustomizationWindowPresenter::FontIndex() const
{
    if (!_gameDesignDatabase)
        return -1;
    const AvatarFont* record = _gameDesignDatabase->AvatarFonts.Find(_workingAvatarCopy->FontID());
    return record ? PositionOf(ProductIDExtension::GetProductIDs(_gameDesignDatabase->AvatarFonts),
                               record->ProductID)
                  : -1;
}

int AvatarCustomizationWindowPresenter::FontColorIndex() const
{
    const ColorsPalette* palette = FontPalette(_gameDesignDatabase.get());
    const ColorData* color = palette ? palette->GetColor(_workingAvatarCopy->FontColorID()) : nullptr;
    return color ? PositionOf(palette->GetProductIDs(), color->ProductID) : -1;
}

// Row order matters: a click comes back as a row index, and OnListChoice stores that index as the
// id.
void AvatarCustomizationWindowPresenter::FillLists()
{
    IAvatarCustomizationWindowView* view = GetView();
    if (!view || !_gameDesignDatabase)
        return;
    std::vector<ProductCell> cells;
    if (const ColorsPalette* palette = FontPalette(_gameDesignDatabase.get()))
        for (const auto& entry : *palette)
            cells.push_back(ProductCell{"", entry.second.Color,
                                        "FontColour" + std::to_string(cells.size() + 1), nullptr});
    view->SetFontColors(cells, FontColorIndex());

    cells.clear();
    for (size_t i = 0; i < _gameDesignDatabase->AvatarFonts.Count(); ++i)
        cells.push_back(ProductCell{"Font " + std::to_string(i + 1), std::nullopt,
                                    "Font" + std::to_string(i + 1), nullptr});
    view->SetFonts(cells, FontIndex());

    cells.clear();
    for (const auto& [id, record] : _gameDesignDatabase->AvatarBackgrounds)
        cells.push_back(ProductCell{"", std::nullopt, "Background" + std::to_string(cells.size() + 1),
                                    _backgroundCatalog ? _backgroundCatalog->Get(record.AssetID) : nullptr});
    view->SetBackgrounds(cells, BackgroundIndex());
}

void AvatarCustomizationWindowPresenter::ShowDigits()
{
    IAvatarCustomizationWindowView* view = GetView();
    if (!view || !_workingAvatarCopy)
        return;
    // Adding 10 keeps both digits in 0..9 for a negative number too; hundreds are dropped, so 142
    // shows 2 and 4.
    const int number = _workingAvatarCopy->Number();
    view->SetDigits(std::to_string(((number % 10) + 10) % 10),
                    std::to_string(((number / 10) % 10 + 10) % 10));
}

void AvatarCustomizationWindowPresenter::ReportChange()
{
    if (IAvatarCustomizationWindowView* view = GetView())
        view->ShowAvatar(_workingAvatarCopy);
    if (_onChange)
        _onChange(*_workingAvatarCopy);
}

void AvatarCustomizationWindowPresenter::OnDigitChange(int digitIndex, int delta)
{
    if (Offline())
    {
        if (IAvatarCustomizationWindowView* view = GetView())
            view->ShowNotice(OfflineNotice);
        return;
    }
    _workingAvatarCopy->SetNumber(ChangeDigit(_workingAvatarCopy->Number(), digitIndex, delta));
    ShowDigits();
    ReportChange();
}

// One handler serves three lists: `set` picks the avatar field to write and, after that, the list
// whose selection is refreshed.
void AvatarCustomizationWindowPresenter::OnListChoice(int index, void (UserAvatar::*set)(int))
{
    IAvatarCustomizationWindowView* view = GetView();
    if (!view)
        return;
    if (Offline())
    {
        view->ShowNotice(OfflineNotice);
        return;
    }
    // The list position is the id.
    ((*_workingAvatarCopy).*set)(index);
    // The selection is looked up again from the copy instead of reusing index, so an id with no
    // record gives -1.
    if (set == &UserAvatar::SetBackgroundID)
        view->SelectBackground(BackgroundIndex());
    else if (set == &UserAvatar::SetFontID)
        view->SelectFont(FontIndex());
    else
        view->SelectFontColor(FontColorIndex());
    ReportChange();
}

void AvatarCustomizationWindowPresenter::OnHidden()
{
    if (_onFinishEditing && _workingAvatarCopy)
        _onFinishEditing(*_workingAvatarCopy);
    // SendUpdate would refuse off-line as well, but it would also put up a notice and reset the
    // name field while the window hides.
    if (!_userProfile || Offline())
        return;
    SendUpdate(_pendingUpdates > 0 ? _pendingName : _userProfile->Username());
}

void AvatarCustomizationWindowPresenter::SendUpdate(const std::string& typed)
{
    IAvatarCustomizationWindowView* view = GetView();
    if (Offline())
    {
        if (view)
        {
            view->ShowNotice(OfflineNotice);
            if (_userProfile)
                view->SetUserName(_userProfile->Username());
        }
        return;
    }
    // A name the rule refuses ends here: nothing is sent or counted, and the typed text stays in
    // the field.
    const std::optional<std::string> name = UserProfileName::Clean(typed);
    if (!name)
    {
        if (view)
            view->ShowNotice(NameRuleNotice);
        return;
    }
    // Encoded now and captured by value, so edits made while the request is under way do not slip
    // into the profile with its answer.
    const uint64_t code = AvatarHelper::EncodeAvatar(_workingAvatarCopy.get());
    // Name and count are set before the request starts, so an answer finds it counted however
    // early it comes. The name matters only while the count is above zero.
    _pendingName = *name;
    ++_pendingUpdates;
    if (view)
    {
        view->SetSaving(true);
        view->ShowNotice(SavingNotice);
    }
    // The profile is updated even when the window has gone by the time the answer comes.
    WebApi::UserHttpHandler::UpdateUserInfo(
        _userProfile->Id, *name, code,
        [profile = _userProfile, self = Runtime::Ref<AvatarCustomizationWindowPresenter>(this), sent = *name,
         code](const std::string&)
        {
            if (!profile->Avatar)
                profile->Avatar = std::make_shared<UserAvatar>();
            // These are the values this request carried; the copy and _pendingName may have moved
            // on since.
            AvatarHelper::DecodeAvatar(*profile->Avatar, code);
            profile->SetUsername(sent);
            if (self)
                self->UpdateFinished(true);
        },
        [self = Runtime::Ref<AvatarCustomizationWindowPresenter>(this)]
        {
            Runtime::Log::Error(UpdateFailedLog);
            if (self)
                self->UpdateFinished(false);
        });
}

void AvatarCustomizationWindowPresenter::UpdateFinished(bool accepted)
{
    // Counted down before the view check, so the count stays right with no view; the floor of zero
    // stops it going negative.
    _pendingUpdates = std::max(0, _pendingUpdates - 1);
    IAvatarCustomizationWindowView* view = GetView();
    if (!view)
        return;
    // With two updates out, the first answer leaves the count at 1 and saving stays on; the second
    // brings it to 0 and ends it.
    if (_pendingUpdates == 0)
        view->SetSaving(false);
    // A refusal returns before the name field is rewritten, so the typed name and the edited copy
    // stay for another try.
    if (!accepted)
    {
        view->ShowNotice(FailedNotice);
        return;
    }
    if (_pendingUpdates == 0)
        view->ShowNotice(SavedNotice);
    // The field shows what the server now holds.
    if (_userProfile && _pendingUpdates == 0)
        view->SetUserName(_userProfile->Username());
}
