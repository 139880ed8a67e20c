#pragma once

#include <memory>

namespace Hollowpine::Core::Architecture
{

// A plain object of which one instance exists per T, made with T's parameterless construction on
// first use and kept for the process.
template <class T> class Singleton
{
public:
    static T& Instance()
    {
        if (!_instance)
            _instance = std::make_unique<T>();
        return *_instance;
    }
    static bool IsCreated() { return _instance != nullptr; }

protected:
    Singleton() = default;

private:
    inline static std::unique_ptr<T> _instance;
};

} // namespace Hollowpine::Core::Architecture
