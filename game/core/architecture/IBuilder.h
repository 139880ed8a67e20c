/*
 * Contract for a buildable unit: Build() does the work, Completed holds a callback the caller
 * supplies, and the templated form adds typed output data.
 */
#pragma once

#include <functional>

namespace Hollowpine::Core::Architecture
{

class IBuilder
{
public:
    virtual ~IBuilder() = default;
    virtual void Build() = 0;
    virtual const std::function<void()>& Completed() const = 0;
    virtual void SetCompleted(std::function<void()> completed) = 0;
};

template <class T> class IBuilderOf : public IBuilder
{
public:
    virtual const T& OutputData() const = 0;
    virtual void SetOutputData(T data) = 0;
};

} // namespace Hollowpine::Core::Architecture
