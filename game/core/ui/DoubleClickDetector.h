#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/ui/EventHandlers.h"

#include <string>
#include <vector>

namespace Hollowpine::Core::UI
{

// Raises its event on a primary-button double click (unless its object's selectable is not
// interactable). Scene data binds methods to it by class and method name through UIActionRegistry;
// the first name that cannot be resolved is logged and ends the binding.
class DoubleClickDetector : public Runtime::Component, public Runtime::UI::IPointerClickHandler
{
public:
    struct ClassMethod
    {
        std::string _className;
        std::string _methodName;
    };

    void SetClassMethodList(std::vector<ClassMethod> list) { _classMethodList = std::move(list); }
    Runtime::Event<>& OnDoubleClick() { return _onDoubleClick; }

    void Start() override;
    void OnPointerClick(Runtime::UI::PointerEventData& data) override;

private:
    Runtime::Event<> _onDoubleClick;
    std::vector<ClassMethod> _classMethodList;
};

} // namespace Hollowpine::Core::UI
