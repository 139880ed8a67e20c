#pragma once

#include "runtime/core/Engine.h"

#include <memory>

namespace Hollowpine::Core::Architecture
{

// A plain object of which one instance exists per T and engine, made with T's parameterless
// construction on first use and kept until that engine ends. Asking with no engine is an error.
template <class T> class Singleton
{
public:
    static T& Instance()
    {
        Holder& holder = Runtime::Engine::CurrentState<Holder>();
        if (!holder.instance)
            holder.instance = std::make_unique<T>();
        return *holder.instance;
    }
    static bool IsCreated()
    {
        const Runtime::Engine* engine = Runtime::Engine::Current();
        const Holder* holder = engine ? engine->FindState<Holder>() : nullptr;
        return holder && holder->instance;
    }

protected:
    Singleton() = default;

private:
    struct Holder
    {
        std::unique_ptr<T> instance;
    };
};

} // namespace Hollowpine::Core::Architecture
