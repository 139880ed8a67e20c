/*
 * Walks one list of presenters three times, so that the registrations are in the container before
 * the first injection looks anything up, and the injections are done before the first DoInitialize
 * runs.
 */
#include "game/startup/InterfaceRoot.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/IInjectable.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/architecture/IPresenter.h"
#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

#include <vector>

using namespace Hollowpine::Core::Architecture;

void AssembleInterfaceRoot(Runtime::GameObject& root, IOCContainer& container)
{
    std::vector<IPresenter*> presenters = root.GetComponentsInChildren<IPresenter>(true);
    for (IPresenter* presenter : presenters)
    {
        auto* component = dynamic_cast<Runtime::Component*>(presenter);
        // A presenter that is not a Component is left out of the container, yet the two later
        // passes still take it.
        if (!component)
            continue;
        if (auto* injectable = dynamic_cast<IInjectable*>(presenter))
            container.Set(*component, injectable->InjectId());
        else
            container.Set(*component);
    }
    for (IPresenter* presenter : presenters)
        if (auto* target = dynamic_cast<IHasMemberTable*>(presenter))
            DI::Inject(*target, container);
    for (IPresenter* presenter : presenters)
        presenter->DoInitialize();
}
