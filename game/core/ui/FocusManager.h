#pragma once

#include "game/core/architecture/SingletonComponent.h"
#include "game/core/common/EventArgs.h"
#include "game/core/ui/ICloseable.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime
{
class InputAction;
class InputActionMap;
class Object;
} // namespace Runtime

namespace Hollowpine::Core::UI
{

// The stack of closeable things, topmost last; the back key (Escape, or a game-pad's east button, on
// any keyboard or game-pad device) closes the top one. Entries that are scene objects are held by Ref
// and drop out once destroyed.
class FocusManager : public Architecture::SingletonComponent<FocusManager>
{
public:
    using FocusChangedArgs = Common::EventArgs<ICloseable*>;

    FocusManager();
    ~FocusManager() override;

    // Raised with the new topmost entry (none when empty); kept per engine.
    static Runtime::Event<FocusManager*, const FocusChangedArgs&>& OnFocusChanged();

    // Pushes, unless it is on the stack already.
    static void Register(ICloseable& component);
    // Pops the top entry, whichever it is.
    static void Unregister();
    // Closes the top entry.
    static void Close();
    static bool IsActive(const ICloseable& component) { return Active() == &component; }
    template <class T> static bool IsActive() { return dynamic_cast<T*>(Active()) != nullptr; }
    // The top entry, or none.
    static ICloseable* Active();
    static bool Contains(const ICloseable& component);
    template <class T> static bool Contains() { return Get<T>() != nullptr; }
    // The first entry from the top that is a T, or none.
    template <class T> static T* Get()
    {
        for (ICloseable* c : Components())
            if (T* t = dynamic_cast<T*>(c))
                return t;
        return nullptr;
    }
    static void FocusChanged();
    // Every live entry, top first.
    static std::vector<ICloseable*> Components();
    static size_t Count();
    static bool UseInternalFocusCloser();

    void SetUseInternalFocusCloser(bool value) { _useInternalFocusCloser = value; }
    void SetDebug(bool value) { _DEBUG = value; }
    // An input control name under "<Keyboard>/"; "escape" by default.
    void SetClosingKey(const std::string& key);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Entry
    {
        ICloseable* closeable = nullptr;
        // Set for scene objects: the entry is gone once it reads none.
        Runtime::Ref<Runtime::Object> owner;
        bool owned = false;
        bool Alive() const { return !owned || owner.Get() != nullptr; }
    };
    void Prune();
    void BindClosingKey();

    bool _DEBUG = false;
    bool _useInternalFocusCloser = true;
    std::string _closingKey = "escape";
    std::vector<Entry> _components;
    std::unique_ptr<Runtime::InputActionMap> _actions;
    Runtime::InputAction* _back = nullptr;
};

} // namespace Hollowpine::Core::UI
