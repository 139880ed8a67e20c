/*
 * Fills the container before any presenter looks into it: the profile from the application
 * registry and a new input layout go in first, then each tagged root is assembled. The Build
 * routine ends the step one frame later by opening the main window and reporting Initialized.
 */
#include "game/startup/MenuGUIBuilderEntry.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/core/architecture/InitializeRequire.h"
#include "game/core/common/MontaroApp.h"
#include "game/interface/UserInputLayout.h"
#include "game/menus/MainMenuWindowPresenter.h"
#include "game/models/application/UserProfile.h"
#include "game/startup/GarageBuilderEntry.h"
#include "game/startup/InterfaceRoot.h"
#include "game/startup/RaceCatalogueBuilderEntry.h"
#include "game/startup/SettingsBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

using namespace Hollowpine::Core::Architecture;
using Montaro::Models::Application::UserProfile;

const InitializeRequire* MenuGUIBuilderEntry::GetInitializeRequire() const
{
    static const InitializeRequire table =
        InitializeRequire::Of<MenuGUIBuilderEntry, RaceCatalogueBuilderEntry, GarageBuilderEntry,
                              SettingsBuilderEntry>();
    return &table;
}

void MenuGUIBuilderEntry::Initialize()
{
    MontaroApp* app = MontaroApp::Instance();
    std::shared_ptr<UserProfile> profile = app ? app->Get<UserProfile>("UserProfile") : nullptr;
    // A missing application and a missing profile end alike: the failure is reported before
    // anything is registered, and Build never starts, so Initialized does not follow.
    if (!profile)
    {
        InitializeFailed("MenuGUIBuilderEntry: no \"UserProfile\" in the application registry");
        return;
    }
    Container().Set(profile);
    Container().Set(std::make_shared<UserInputLayout>(_inputLayouts));
    for (Runtime::GameObject* root : Runtime::SceneManager::FindGameObjectsWithTag(RootTag))
        AssembleInterfaceRoot(*root, Container());
    StartRoutine(Build());
}

Runtime::Routine MenuGUIBuilderEntry::Build()
{
    co_await Runtime::NextFrame();
    // The window is optional: with no presenter set nothing opens, but the step still completes.
    if (_mainWindowPresenter)
        _mainWindowPresenter->OpenWindow();
    Initialized();
}
