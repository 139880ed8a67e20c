#pragma once

#include "game/core/architecture/SingletonComponent.h"
#include "game/core/common/IUpdatable.h"

#include <vector>

namespace Hollowpine::Core::Common
{

// Steps many small objects from one list instead of one platform call each: every frame
// ManagedUpdate(), every physics step ManagedFixedUpdate(), in the order of registration. Items
// appended during a pass are called in the same pass. Kept across scene loads.
//
// The list borrows its items: an item must Remove itself before it goes (ManagedComponent does so
// when it becomes inactive).
class UpdateManager : public Architecture::SingletonComponent<UpdateManager>
{
public:
    static constexpr size_t InitialCapacity = 256;

    // Creates the manager on first use (not once the application is quitting), then appends.
    static void Add(IUpdatable& updatable);
    // Removes the first occurrence; nothing once the manager is gone.
    static void Remove(IUpdatable& updatable);

    size_t Count() const { return _updatables.size(); }

    void Update() override;
    void FixedUpdate() override;

protected:
    void Awake() override;

private:
    std::vector<IUpdatable*> _updatables;
};

} // namespace Hollowpine::Core::Common
