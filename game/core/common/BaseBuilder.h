/*
 * Joins Builder's build steps with a typed result slot, so one object serves both base interfaces.
 */
#pragma once

#include "game/core/architecture/IBuilder.h"
#include "game/core/common/Builder.h"

namespace Hollowpine::Core::Common
{

// A builder that also produces a result.
template <class T> class BaseBuilder : public Builder, public Architecture::IBuilderOf<T>
{
public:
    // The qualified call is needed: a plain Build() here would call this override again without
    // end.
    void Build() override { Builder::Build(); }
    const std::function<void()>& Completed() const override { return Builder::Completed(); }
    void SetCompleted(std::function<void()> completed) override
    {
        Builder::SetCompleted(std::move(completed));
    }

    const T& OutputData() const override { return _outputData; }
    void SetOutputData(T data) override { _outputData = std::move(data); }

protected:
    virtual T CreateResult() = 0;

private:
    // Value-initialized, so before SetOutputData an int result reads 0.
    T _outputData{};
};

} // namespace Hollowpine::Core::Common
