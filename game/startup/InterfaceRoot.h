#pragma once

namespace Runtime
{
class GameObject;
}
class IOCContainer;

// Brings up the presenters under one interface root, inactive ones too, in hierarchy order: all are
// registered first, then each gets its view and injected members, then each is initialised, so
// presenters of one root can inject each other whatever their order.
void AssembleInterfaceRoot(Runtime::GameObject& root, IOCContainer& container);
