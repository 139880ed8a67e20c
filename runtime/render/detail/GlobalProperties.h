#pragma once

#include "runtime/render/detail/PropertyTable.h"

namespace Runtime::detail
{

// The table behind Shader::SetGlobal...: one per process, main thread only.
PropertyTable& GlobalProperties();

// Adds the built-in shaders to the registry (once).
void RegisterBuiltinShaders();

} // namespace Runtime::detail
