#pragma once

#include "runtime/core/Event.h"

#include <memory>
#include <string>

namespace Runtime
{

class Scene;

namespace detail
{
struct AwakeBatch;
}

enum class LoadSceneMode
{
    Single,
    Additive,
};

// Progress of a scene load or unload. A load builds its scene (progress 0.9), then waits there while
// activation is not allowed; activation wakes the scene's objects, and the operation is done (1.0).
// Operations run one at a time in the order asked, one stage per frame end.
class AsyncOperation
{
public:
    enum class Kind
    {
        Load,
        Unload,
    };

    AsyncOperation(Kind kind, std::string sceneName, LoadSceneMode mode);
    ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // Done, but the scene could not be built (its builder threw) or was not found.
    bool Failed() const { return _failed; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    const std::string& SceneName() const { return _sceneName; }
    Kind GetKind() const { return _kind; }
    LoadSceneMode Mode() const { return _mode; }

    // Raised once, when the operation is done (after SceneLoaded for loads).
    Event<AsyncOperation&>& Completed() { return _completed; }

private:
    friend class SceneManager;

    Kind _kind;
    std::string _sceneName;
    LoadSceneMode _mode;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
    bool _built = false;
    std::unique_ptr<Scene> _staged;
    std::unique_ptr<detail::AwakeBatch> _batch;
    Event<AsyncOperation&> _completed;
};

} // namespace Runtime
