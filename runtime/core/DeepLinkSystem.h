#pragma once

#include "runtime/core/IEngineSystem.h"

#include <string>
#include <vector>

namespace Runtime
{

class Engine;
class SingleInstance;

// Delivers the links other launches hand to this one as DeepLinks::Activated, once per frame.
class DeepLinkSystem final : public IEngineSystem
{
public:
    // Borrows instance, which must outlive the engine.
    explicit DeepLinkSystem(SingleInstance& instance);

    void OnStart(Engine& engine) override;
    void OnFrameBegin() override;

private:
    SingleInstance& _instance;
    Engine* _engine = nullptr;
    std::vector<std::string> _links;
};

} // namespace Runtime
