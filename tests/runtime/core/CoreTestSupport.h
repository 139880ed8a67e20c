#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <string>
#include <vector>

// Writes "<name>.<Callback>" into a shared journal for every lifecycle call.
class Recorder : public Runtime::Component
{
public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = {})
        : _journal(journal), _label(std::move(label))
    {
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string Label() const { return _label.empty() ? Name() : _label; }

private:
    void Note(const char* what) { _journal.push_back(Label() + "." + what); }

    std::vector<std::string>& _journal;
    std::string _label;
};

// Journal entries matching a suffix (".Update") or a prefix ("a.").
inline std::vector<std::string> Matching(const std::vector<std::string>& journal, const std::string& part)
{
    std::vector<std::string> out;
    for (const auto& entry : journal)
    {
        if (entry.find(part) != std::string::npos)
            out.push_back(entry);
    }
    return out;
}

// A headless engine per test: resets the world and the clock.
struct CoreTest
{
    // First, so it outlives the engine whose shutdown still reports to it.
    std::vector<std::string> journal;
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Test");
};
