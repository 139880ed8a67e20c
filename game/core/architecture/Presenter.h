#pragma once

#include "game/core/architecture/IPresenter.h"
#include "game/core/architecture/TypeName.h"
#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"

#include <typeindex>

namespace Hollowpine::Core::Architecture
{

// The logic side of a screen element; T is the view interface, implemented by a component on the
// same object. Initialised once (by the scene assembly, or by the first call that needs it) and
// deinitialised when its object is destroyed, only if it had been initialised.
template <class T> class Presenter : public Runtime::Component, public IPresenter
{
public:
    // Finds the view (a warning "<Type> missing view" without one, initialising all the same), then
    // Initialize.
    void DoInitialize() override
    {
        FindView();
        if (!GetView())
            Runtime::Log::Warning(ShortTypeName(std::type_index(typeid(*this))) + " missing view");
        Initialize();
        _wasInitialized = true;
    }
    virtual void DoDeinitialize()
    {
        if (_wasInitialized)
        {
            _wasInitialized = false;
            Deinitialize();
        }
    }
    void TryDoInitialize()
    {
        if (!_wasInitialized)
            DoInitialize();
    }
    bool WasInitialized() const { return _wasInitialized; }

    // The view, or null (before initialisation, or when the object has none).
    T* GetView() const
    {
        Runtime::Component* view = _view.Get();
        return view ? dynamic_cast<T*>(view) : nullptr;
    }
    Runtime::Component* GetViewComponent() const override { return _view.Get(); }

    void OnDestroy() override { DoDeinitialize(); }

protected:
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;

private:
    void FindView()
    {
        _view = nullptr;
        if (T* view = GetGameObject().template GetComponent<T>())
            _view = dynamic_cast<Runtime::Component*>(view);
    }

    Runtime::Ref<Runtime::Component> _view;
    bool _wasInitialized = false;
};

} // namespace Hollowpine::Core::Architecture
