#pragma once

#include <algorithm>
#include <vector>

namespace Runtime
{
class Camera;
class Light;
class Renderer;
} // namespace Runtime

namespace Runtime::detail
{

// Enabled render components, in the order they were enabled. Components add themselves in OnEnable
// and leave in OnDisable (and their destructor), so the lists never hold a dead object. One per engine.
struct RenderRegistry
{
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;

    // The current engine's; with no engine, a logged error and std::logic_error.
    static RenderRegistry& Get();

    template <class T> static void Add(std::vector<T*>& list, T* item)
    {
        if (std::find(list.begin(), list.end(), item) == list.end())
            list.push_back(item);
    }
    template <class T> static void Remove(std::vector<T*>& list, T* item)
    {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end())
            list.erase(it);
    }
};

} // namespace Runtime::detail
