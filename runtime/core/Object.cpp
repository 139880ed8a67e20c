/*
 * Gives each object a rising instance id and a shared link, whose target is cleared on destruction
 * so surviving Refs read null.
 */
#include "runtime/core/Object.h"

namespace Runtime
{

namespace
{
int g_nextInstanceId = 0;
}

void detail::ObjectLink::Free(ObjectLink* link)
{
    delete link;
}

Object::Object(std::string name)
    : _name(std::move(name)), _link(new detail::ObjectLink), _instanceId(++g_nextInstanceId)
{
    _link->Target = this;
}

Object::~Object()
{
    _link->Target = nullptr;
    detail::ObjectLink::Release(_link);
}

} // namespace Runtime
