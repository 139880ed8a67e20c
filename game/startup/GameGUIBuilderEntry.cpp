/*
 * Runs the interface step as a coroutine. Initialize starts Load, which puts the profile and the
 * input layouts into the container, loads the sub-scene additively while passing its progress on,
 * then finds the tagged root and hands it to InitializeRoot. The container is the meeting point:
 * Load's own entries must be in it before the presenters are injected, and the presenters join it
 * themselves. Initialized is signalled last, once the presenters are up and the race controller
 * has its callback for opening the leaderboard.
 */
#include "game/startup/GameGUIBuilderEntry.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/IInjectable.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/architecture/IPresenter.h"
#include "game/core/common/MontaroApp.h"
#include "game/core/ui/WindowManager.h"
#include "game/interface/UserInputLayout.h"
#include "game/interface/windows/LeaderboardWindowView.h"
#include "game/models/application/UserProfile.h"
#include "game/race/RaceController.h"
#include "game/startup/CameraBuilderEntry.h"
#include "game/startup/ILevelBuilderEntry.h"
#include "game/startup/IPlayerCarBuilderEntry.h"
#include "game/startup/MinimapBuilderEntry.h"
#include "game/startup/SettingsBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"

#include <exception>

using namespace Hollowpine::Core::Architecture;
using Montaro::Models::Application::UserProfile;

const InitializeRequire* GameGUIBuilderEntry::GetInitializeRequire() const
{
    // Static because the caller gets a pointer to the table, which must outlive this call.
    static const InitializeRequire table =
        InitializeRequire::Of<GameGUIBuilderEntry, ILevelBuilderEntry, IPlayerCarBuilderEntry,
                              CameraBuilderEntry, MinimapBuilderEntry, SettingsBuilderEntry>();
    return &table;
}

void GameGUIBuilderEntry::SetProgress(float progress)
{
    _progress = progress;
    OnProgressChanged.Raise(*this, Hollowpine::Core::Common::ProgressChangedEventArgs(progress));
}

void GameGUIBuilderEntry::Initialize()
{
    StartRoutine(Load());
}

namespace
{
// Walks depth first, so a parent's presenters come before those of its children. Each component is
// fetched by its base class and tested by a cast, because the later passes need the Component
// pointer for registration and for the object's name in the log.
void CollectPresenters(Runtime::Transform& at, std::vector<Runtime::Component*>& found)
{
    for (Runtime::Component* component : at.GetGameObject().GetComponents<Runtime::Component>())
        if (dynamic_cast<IPresenter*>(component))
            found.push_back(component);
    for (size_t i = 0; i < at.ChildCount(); ++i)
        CollectPresenters(at.GetChild(i), found);
}

void LayOverCamera(Runtime::GameObject& root, Runtime::Camera* camera)
{
    // Without a camera the canvases keep the mode they were authored with.
    if (!camera)
        return;
    for (Runtime::UI::Canvas* canvas : root.GetComponentsInChildren<Runtime::UI::Canvas>(true))
        canvas->SetScreenSpace(*camera);
}
} // namespace

void GameGUIBuilderEntry::InitializeRoot(Runtime::GameObject& root, IOCContainer& container)
{
    std::vector<Runtime::Component*> presenters;
    CollectPresenters(root.GetTransform(), presenters);
    for (Runtime::Component* presenter : presenters)
    {
        const auto* injectable = dynamic_cast<IInjectable*>(presenter);
        container.Set(*presenter, injectable ? injectable->InjectId() : std::string());
    }
    // One flag per presenter, by index. A presenter without a member table has nothing to inject,
    // keeps its true and is still initialised; a failed injection clears just its own flag.
    std::vector<bool> injected(presenters.size(), true);
    for (size_t i = 0; i < presenters.size(); ++i)
    {
        if (auto* members = dynamic_cast<IHasMemberTable*>(presenters[i]))
        {
            try
            {
                DI::Inject(*members, container);
            }
            catch (const std::exception& e)
            {
                Runtime::Log::Error("Interface " + presenters[i]->GetGameObject().Name() + ": " + e.what());
                injected[i] = false;
            }
        }
    }
    // A separate pass, so that when a presenter's DoInitialize uses another injected presenter,
    // that one has already been through injection too.
    for (size_t i = 0; i < presenters.size(); ++i)
        if (injected[i])
            dynamic_cast<IPresenter*>(presenters[i])->DoInitialize();
}

Runtime::Routine GameGUIBuilderEntry::Load()
{
    IOCContainer& container = Container();
    auto* app = MontaroApp::Instance();
    container.Set<UserProfile>(app ? app->Get<UserProfile>("UserProfile") : nullptr);
    container.Set(std::make_shared<UserInputLayout>(_inputLayouts));
    SetProgress(0.0f);
    std::shared_ptr<Runtime::AsyncOperation> load =
        Runtime::SceneManager::LoadSceneAsync(_scene, Runtime::LoadSceneMode::Additive);
    if (!load)
        co_return; // logged by the scene manager
    while (!load->IsDone())
    {
        SetProgress(load->Progress());
        co_await Runtime::NextFrame();
    }
    co_await Runtime::NextFrame();
    load->SetAllowSceneActivation(true);
    co_await Runtime::NextFrame();

    Runtime::GameObject* root = Runtime::SceneManager::FindWithTag(RootTag);
    if (!root)
    {
        Runtime::Log::Error("The race interface " + _scene + " has no object tagged " + RootTag);
        co_return;
    }
    // The camera is optional: Contains is asked before Get, and a null camera makes LayOverCamera
    // do nothing.
    LayOverCamera(*root, container.Contains<Runtime::Camera>("Main") ? container.Get<Runtime::Camera>("Main")
                                                                     : nullptr);
    InitializeRoot(*root, container);
    // The race opens its results window by type, once the finish has been shown for a moment.
    if (container.Contains<RaceController>())
        if (auto controller = container.GetShared<RaceController>())
            controller->OpenLeaderboardWindow = []
            {
                // The manager is looked up when the race asks for the window, not captured here;
                // if there is none at that moment, nothing opens.
                if (auto* manager = Hollowpine::Core::UI::WindowManager::Instance())
                    manager->OpenWindow<LeaderboardWindowView>();
            };
    SetProgress(1.0f);
    Initialized();
}
