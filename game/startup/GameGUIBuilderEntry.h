#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/core/common/IProgressable.h"
#include "runtime/core/Routine.h"

#include <string>

namespace Runtime
{
class GameObject;
}
class IOCContainer;

// Loads the race interface sub-scene over the race and brings up its presenters: everything under
// the object tagged "GUIRoot" is registered, injected and initialised, in that order, so presenters
// of the interface can inject each other. Its screen canvases are laid over the "Main" camera.
class GameGUIBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry,
                            public Hollowpine::Core::Common::IProgressable
{
public:
    static constexpr const char* RootTag = "GUIRoot";

    // scene: the interface sub-scene; inputLayouts: how many on-screen control layouts it offers.
    explicit GameGUIBuilderEntry(std::string scene = {}, int inputLayouts = 1)
        : _scene(std::move(scene)), _inputLayouts(inputLayouts)
    {
    }

    void Initialize() override;
    void Deinitialize() override { Deinitialized(); }
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;

    // The interface-root procedure: register every presenter below root (inactive ones too, in
    // hierarchy order), then inject each, then initialise each. A presenter whose injection fails is
    // logged and left uninitialised; the others go on.
    static void InitializeRoot(Runtime::GameObject& root, IOCContainer& container);

private:
    Runtime::Routine Load();

    std::string _scene;
    int _inputLayouts = 1;
    float _progress = 0.0f;
};
