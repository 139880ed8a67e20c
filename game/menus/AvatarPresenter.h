#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/menus/IAvatarView.h"
#include "game/models/application/UserAvatar.h"
#include "game/models/catalogues/AvatarFontPresets.h"
#include "game/models/catalogues/BaseAssetCatalogue.h"
#include "runtime/core/Event.h"
#include "runtime/render/Sprite.h"

#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class ColorsPalette;
class GameDesignDatabase;
} // namespace Montaro::Models::Application

// Shows one racing-number avatar on its IAvatarView and follows its changes until ClearData or the
// next SetData.
class AvatarPresenter : public Hollowpine::Core::Architecture::Presenter<IAvatarView>
{
public:
    using BackgroundCatalog =
        Montaro::Models::Catalogues::BaseAssetCatalogue<std::shared_ptr<Runtime::Sprite>>;

    // The background pictures and the font presets, as the template sets them.
    void SetCatalogues(std::shared_ptr<BackgroundCatalog> backgroundCatalog,
                       std::shared_ptr<Montaro::Models::Catalogues::AvatarFontPresets> fontPresets);
    // The design data to use instead of the one the game registers (before initialisation).
    void SetGameDesignDatabase(std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> database);

    // Initialises first if needed, stops following the previous avatar and, with an avatar, follows
    // and shows it; with none it only stops following.
    void SetData(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar);
    void ClearData();
    const std::shared_ptr<Montaro::Models::Application::UserAvatar>& Data() const { return _userAvatar; }

    // "00": 7 gives "07", 42 stays "42".
    static std::string FormatNumber(int number);

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void Unfollow();
    void ShowNumber(int number);
    void ShowBackground(int backgroundID);
    void ShowFontColor(int fontColorID);
    void ShowFont(int fontID);

    std::shared_ptr<BackgroundCatalog> _backgroundCatalog;
    std::shared_ptr<Montaro::Models::Catalogues::AvatarFontPresets> _fontPresets;
    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gameDesignDatabase;
    std::shared_ptr<Montaro::Models::Application::UserAvatar> _userAvatar;
    const Montaro::Models::Application::ColorsPalette* _fontColor = nullptr;
    Runtime::ScopedSubscription _onNumber;
    Runtime::ScopedSubscription _onBackground;
    Runtime::ScopedSubscription _onFont;
    Runtime::ScopedSubscription _onFontColor;
};
