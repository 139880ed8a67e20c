/*
 * Defines the constructor and destructor where Scene and AwakeBatch are complete, as destroying
 * the unique_ptr members requires.
 */
#include "runtime/core/AsyncOperation.h"

#include "runtime/core/Scene.h"
#include "runtime/core/detail/World.h"

namespace Runtime
{

AsyncOperation::AsyncOperation(Kind kind, std::string sceneName, LoadSceneMode mode)
    : _kind(kind), _sceneName(std::move(sceneName)), _mode(mode)
{
}

AsyncOperation::~AsyncOperation() = default;

} // namespace Runtime
