/*
 * Keeps the stack of closeable entries and turns the back action into a Close call on the top one.
 * Register and Unregister first erase dead entries, then change the stack and go through
 * FocusChanged, which points navigation at the new top before telling listeners. Destroying an
 * entry's object raises no event here: readers skip the dead entry until the next Register or
 * Unregister erases it. Register, Unregister and Close do nothing without a singleton instance.
 */
#include "game/core/ui/FocusManager.h"

#include "game/core/architecture/TypeName.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Transform.h"
#include "runtime/input/InputAction.h"
#include "runtime/input/InputActionMap.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Selectable.h"

#include <algorithm>
#include <typeindex>

namespace Hollowpine::Core::UI
{

namespace
{
struct FocusEvents
{
    Runtime::Event<FocusManager*, const FocusManager::FocusChangedArgs&> changed;
};

std::string TypeNameOf(ICloseable& c)
{
    // typeid on a polymorphic reference gives the dynamic type, so logs name the concrete class.
    return Architecture::ShortTypeName(std::type_index(typeid(c)));
}

// Keys and pads move through the focused window: its first control is where the first move starts,
// and a selection left in a window now covered or closed is dropped.
void PointNavigationAt(ICloseable* active)
{
    Runtime::UI::EventSystem* events = Runtime::UI::EventSystem::Current();
    auto* window = dynamic_cast<Runtime::Component*>(active);
    // With no active entry, or one that isn't a component, there are no controls to search and
    // navigation stays as it was.
    if (!events || !window)
        return;
    const Runtime::GameObject& root = window->GetGameObject();
    Runtime::GameObject* first = nullptr;
    for (Runtime::UI::Selectable* selectable : root.GetComponentsInChildren<Runtime::UI::Selectable>(true))
        if (selectable->IsInteractable())
        {
            first = &selectable->GetGameObject();
            break;
        }
    // Null when the window has no interactable control, which clears the starting point of the
    // previous window.
    events->SetFirstSelectedGameObject(first);
    if (Runtime::GameObject* selected = events->CurrentSelectedGameObject();
        selected && !selected->GetTransform().IsChildOf(root.GetTransform()))
        events->SetSelectedGameObject(nullptr);
}
} // namespace

FocusManager::FocusManager() = default;
FocusManager::~FocusManager() = default;

Runtime::Event<FocusManager*, const FocusManager::FocusChangedArgs&>& FocusManager::OnFocusChanged()
{
    // Reached without the singleton, so listeners can subscribe before a manager exists.
    return Runtime::Engine::CurrentState<FocusEvents>().changed;
}

void FocusManager::Awake()
{
    SingletonComponent::Awake();
    // A component that isn't the instance gets no action map; `_actions` and `_back` stay null,
    // which the other callbacks check for.
    if (!IsInstance())
        return;
    _components.reserve(16);
    BindClosingKey();
}

void FocusManager::BindClosingKey()
{
    // `_back` comes from the map replaced on the next line, so its state must be read first.
    const bool enabled = _back && _back->Enabled();
    _actions = std::make_unique<Runtime::InputActionMap>("FocusManager");
    _back = &_actions->AddAction("Back", Runtime::InputActionType::Button);
    // A key that can't be bound is only logged; the game-pad binding is still added, so the action
    // remains usable.
    if (auto bound = _back->AddBinding("<Keyboard>/" + _closingKey); !bound)
        Runtime::Log::Error("FocusManager: closing key \"" + _closingKey + "\": " + bound.Error());
    (void)_back->AddBinding("<Gamepad>/buttonEast");
    // The new map has to be enabled again here, because OnEnable won't run for a mere change of
    // key.
    if (enabled || IsActiveAndEnabled())
        _actions->Enable();
}

void FocusManager::SetClosingKey(const std::string& key)
{
    _closingKey = key;
    // Before Awake there is no map yet; the stored key is picked up when Awake binds it.
    if (_actions)
        BindClosingKey();
}

void FocusManager::OnEnable()
{
    if (_actions)
        _actions->Enable();
}

void FocusManager::OnDisable()
{
    if (_actions)
        _actions->Disable();
}

void FocusManager::Update()
{
    if (_useInternalFocusCloser && _back && _back->WasPressedThisFrame())
        Close();
}

void FocusManager::Prune()
{
    std::erase_if(_components, [](const Entry& e) { return !e.Alive(); });
}

void FocusManager::Register(ICloseable& component)
{
    FocusManager* self = Instance();
    if (!self)
        return;
    self->Prune();
    if (Contains(component))
        return;
    Entry entry;
    entry.closeable = &component;
    // A closeable that isn't a Runtime::Object has no owner to watch and always counts as alive,
    // so it must be popped before it is destroyed.
    if (auto* object = dynamic_cast<Runtime::Object*>(&component))
    {
        entry.owner = object;
        entry.owned = true;
    }
    self->_components.push_back(std::move(entry));
    FocusChanged();
    if (self->_DEBUG)
        Runtime::Log::Info("FocusManager.Register " + TypeNameOf(component));
}

void FocusManager::Unregister()
{
    FocusManager* self = Instance();
    if (!self)
        return;
    // Makes the pop below take the topmost live entry rather than a dead one.
    self->Prune();
    if (self->_components.empty())
        return;
    ICloseable* popped = self->_components.back().closeable;
    self->_components.pop_back();
    FocusChanged();
    if (self->_DEBUG)
        Runtime::Log::Info("FocusManager.Unregister " + TypeNameOf(*popped));
}

void FocusManager::Close()
{
    FocusManager* self = Instance();
    if (!self)
        return;
    if (self->_DEBUG)
        Runtime::Log::Info("FocusManager.Close()");
    // The entry isn't popped here; it stays on the stack until Unregister pops it or its object is
    // destroyed.
    ICloseable* top = Active();
    if (!top)
        return;
    // Taken before the call, since closing may destroy the object. It stays empty with debugging
    // off, so the check below also serves as the debug test.
    const std::string name = self->_DEBUG ? TypeNameOf(*top) : std::string();
    top->Close();
    if (!name.empty())
        Runtime::Log::Info(name + ".Close()");
}

ICloseable* FocusManager::Active()
{
    FocusManager* self = Instance();
    if (!self)
        return nullptr;
    // Dead entries are skipped, not erased, so asking never changes the stack: with A below a
    // destroyed B, the answer is A.
    for (auto it = self->_components.rbegin(); it != self->_components.rend(); ++it)
        if (it->Alive())
            return it->closeable;
    return nullptr;
}

bool FocusManager::Contains(const ICloseable& component)
{
    FocusManager* self = Instance();
    return self && std::any_of(self->_components.begin(), self->_components.end(),
                               [&](const Entry& e) { return e.Alive() && e.closeable == &component; });
}

void FocusManager::FocusChanged()
{
    FocusManager* self = Instance();
    // Done before the event, so a listener that selects a control of its own has the last word.
    PointNavigationAt(Active());
    OnFocusChanged().Raise(self, FocusChangedArgs(Active()));
}

std::vector<ICloseable*> FocusManager::Components()
{
    std::vector<ICloseable*> result;
    if (FocusManager* self = Instance())
        for (auto it = self->_components.rbegin(); it != self->_components.rend(); ++it)
            if (it->Alive())
                result.push_back(it->closeable);
    return result;
}

size_t FocusManager::Count()
{
    FocusManager* self = Instance();
    if (!self)
        return 0;
    // Counts live entries only, so it can be lower than the size of `_components`.
    return static_cast<size_t>(std::count_if(self->_components.begin(), self->_components.end(),
                                             [](const Entry& e) { return e.Alive(); }));
}

bool FocusManager::UseInternalFocusCloser()
{
    FocusManager* self = Instance();
    return self && self->_useInternalFocusCloser;
}

} // namespace Hollowpine::Core::UI
