/*
 * Paints one avatar's number, background, font colour and font on a view and repaints the part
 * that changes. SetData subscribes to the avatar's change events, then pushes the present values
 * through the same Show methods the events use. Those methods turn ids into pictures, colours and
 * fonts through the design data and the catalogues; the catalogues must be set before SetData, or
 * background and font are skipped.
 */
#include "game/menus/AvatarPresenter.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabase.h"
#include "runtime/ui/Font.h"

#include <cstdlib>

using namespace Montaro::Models::Application;
using Montaro::Models::Catalogues::AvatarFontPresets;

void AvatarPresenter::SetCatalogues(std::shared_ptr<BackgroundCatalog> backgroundCatalog,
                                    std::shared_ptr<AvatarFontPresets> fontPresets)
{
    _backgroundCatalog = std::move(backgroundCatalog);
    _fontPresets = std::move(fontPresets);
}

void AvatarPresenter::SetGameDesignDatabase(std::shared_ptr<GameDesignDatabase> database)
{
    _gameDesignDatabase = std::move(database);
}

std::string AvatarPresenter::FormatNumber(int number)
{
    // Widened first because the absolute value of the lowest int does not fit in an int. The sign
    // stays outside the padding: -7 gives "-07", and 123 stays as it is.
    std::string digits = std::to_string(std::abs(static_cast<long long>(number)));
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

void AvatarPresenter::Initialize()
{
    // The scene's container when it holds the design data, else the application's registry.
    if (!_gameDesignDatabase)
    {
        std::shared_ptr<IOCContainer> global = IOCContainer::Global();
        if (global && global->Contains<GameDesignDatabase>())
            _gameDesignDatabase = global->GetShared<GameDesignDatabase>();
        else if (MontaroApp* app = MontaroApp::Instance())
            _gameDesignDatabase = app->Get<GameDesignDatabase>("GDD");
    }
    // A plain pointer into the database, looked up once here, so it relies on _gameDesignDatabase
    // staying the same afterwards.
    _fontColor = _gameDesignDatabase && _gameDesignDatabase->Colors
                     ? _gameDesignDatabase->Colors->GetPalette(Colors::PaletteType::Font)
                     : nullptr;
}

void AvatarPresenter::Deinitialize()
{
    Unfollow();
}

void AvatarPresenter::Unfollow()
{
    _onNumber.Reset();
    _onBackground.Reset();
    _onFont.Reset();
    _onFontColor.Reset();
}

void AvatarPresenter::SetData(std::shared_ptr<UserAvatar> avatar)
{
    // Initialising comes first because the Show calls below need the database and palette it
    // finds.
    TryDoInitialize();
    Unfollow();
    _userAvatar = std::move(avatar);
    if (!_userAvatar)
        return;
    // Outline colour changes are not followed: the badge shows no outline.
    _onNumber = _userAvatar->OnNumberChange.SubscribeScoped([this](int value) { ShowNumber(value); });
    _onBackground =
        _userAvatar->OnBackgroundIDChange.SubscribeScoped([this](int value) { ShowBackground(value); });
    _onFont = _userAvatar->OnFontIDChange.SubscribeScoped([this](int value) { ShowFont(value); });
    _onFontColor =
        _userAvatar->OnFontColorIDChange.SubscribeScoped([this](int value) { ShowFontColor(value); });
    // The events report later changes, so the present values are pushed once by hand.
    ShowNumber(_userAvatar->Number());
    ShowBackground(_userAvatar->BackgroundID());
    ShowFontColor(_userAvatar->FontColorID());
    ShowFont(_userAvatar->FontID());
}

void AvatarPresenter::ClearData()
{
    // The view keeps showing the last values; just the link to the avatar ends.
    Unfollow();
    _userAvatar = nullptr;
}

void AvatarPresenter::ShowNumber(int number)
{
    if (IAvatarView* view = GetView())
    {
        view->SetNumber(FormatNumber(number));
        view->UpdateView();
    }
}

void AvatarPresenter::ShowBackground(int backgroundID)
{
    IAvatarView* view = GetView();
    if (!view || !_backgroundCatalog)
        return;
    const AvatarBackground* record =
        _gameDesignDatabase ? _gameDesignDatabase->AvatarBackgrounds.Find(backgroundID) : nullptr;
    // An unknown background shows the catalogue's fallback picture.
    view->SetBackgroundSprite(record ? _backgroundCatalog->Get(record->AssetID)
                                     : _backgroundCatalog->MissingObject());
    view->UpdateView();
}

void AvatarPresenter::ShowFontColor(int fontColorID)
{
    IAvatarView* view = GetView();
    const ColorData* color = _fontColor ? _fontColor->GetColor(fontColorID) : nullptr;
    // An unknown colour id leaves the previous colour in place, unlike an unknown background.
    if (!view || !color)
        return;
    view->SetFontColor(color->Color);
    view->UpdateView();
}

void AvatarPresenter::ShowFont(int fontID)
{
    IAvatarView* view = GetView();
    const AvatarFont* record = _gameDesignDatabase ? _gameDesignDatabase->AvatarFonts.Find(fontID) : nullptr;
    if (!view || !record || !_fontPresets)
        return;
    // The path runs from font id to record to the first preset whose _id equals the record's
    // AssetID.
    const AvatarFontPresets::Preset* preset = nullptr;
    for (const auto& p : _fontPresets->Presets())
        if (p._id == record->AssetID)
        {
            preset = &p;
            break;
        }
    // Without a preset, font, size and spacing all keep their old values, so they stay a matching
    // set.
    if (!preset)
        return;
    view->SetFont(Runtime::UI::Font::Find(preset->_font));
    view->SetFontSize(preset->_fontSize);
    view->SetCharSpacing(preset->_spacing);
    view->UpdateView();
}
