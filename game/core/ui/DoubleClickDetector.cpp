/*
 * Turns class and method names into listeners at Start, then raises them on a double click. Each
 * pair is resolved through UIActionRegistry to a component on this object or its parents, so the
 * classes must be registered before Start runs.
 */
#include "game/core/ui/DoubleClickDetector.h"

#include "game/core/ui/UIActionRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Selectable.h"

namespace Hollowpine::Core::UI
{

void DoubleClickDetector::Start()
{
    for (const ClassMethod& pair : _classMethodList)
    {
        const UIActionRegistry::ClassEntry* entry = UIActionRegistry::FindClass(pair._className);
        if (!entry)
        {
            Runtime::Log::Error("Class " + pair._className + " doesn't exist");
            // Pairs bound earlier stay bound: if the second of three is unknown, the first still
            // works and the third is never tried.
            return;
        }
        Runtime::Component* component = entry->FindInParent(GetGameObject());
        if (!component)
        {
            Runtime::Log::Error("Can't get component " + pair._className + " in parent");
            return;
        }
        const auto method = entry->Methods.find(pair._methodName);
        if (method == entry->Methods.end())
        {
            Runtime::Log::Error("Can't find method " + pair._methodName);
            return;
        }
        // The listener lives as long as the event; it calls nothing once the component is gone.
        _onDoubleClick.Subscribe(
            [target = Runtime::Ref<Runtime::Component>(component), call = method->second]
            {
                if (Runtime::Component* live = target.Get())
                    call(*live);
            });
    }
}

void DoubleClickDetector::OnPointerClick(Runtime::UI::PointerEventData& data)
{
    // Exactly two, so a third quick click counted as 3 doesn't raise the event again.
    if (data.button != 0 || data.clickCount != 2)
        return;
    const Runtime::UI::Selectable* selectable = GetComponent<Runtime::UI::Selectable>();
    // An object without a selectable counts as interactable.
    if (!selectable || selectable->IsInteractable())
        _onDoubleClick.Raise();
}

} // namespace Hollowpine::Core::UI
