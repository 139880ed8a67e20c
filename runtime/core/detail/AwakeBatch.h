#pragma once

#include "runtime/core/Ref.h"

#include <vector>

namespace Runtime
{

class Component;

namespace detail
{

// Components added while a batch is open get Awake/OnEnable only when the batch is flushed, so a
// whole tree (a scene, a template) is built before any of it wakes up. Batches nest.
struct AwakeBatch
{
    std::vector<Ref<Component>> Queued;
    AwakeBatch* Outer = nullptr;
};

// Opens a batch for the scope and flushes it (Awake, then OnEnable, in the order added) at its end.
class AwakeBatchScope
{
public:
    AwakeBatchScope();
    ~AwakeBatchScope();
    AwakeBatchScope(const AwakeBatchScope&) = delete;
    AwakeBatchScope& operator=(const AwakeBatchScope&) = delete;

private:
    AwakeBatch _batch;
};

} // namespace detail
} // namespace Runtime
