/*
 * Keeps a module's controller as a plain component reference; the unchecked cast back holds
 * because SetController, its only writer, accepts nothing but a ModulesController.
 */
#include "game/vehicle/BaseModule.h"

#include "game/vehicle/ModulesController.h"

ModulesController* BaseModule::Controller() const
{
    return static_cast<ModulesController*>(_controller.Get());
}

void BaseModule::SetController(ModulesController& controller)
{
    _controller = Runtime::Ref<Runtime::Component>(controller);
}
