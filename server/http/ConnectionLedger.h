#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace Montaro::Server
{
// Open connections, in all and per remote address: a few addresses cannot take every descriptor.
class ConnectionLedger
{
public:
    ConnectionLedger(size_t maxTotal, size_t maxPerAddress)
        : _maxTotal(maxTotal), _maxPerAddress(maxPerAddress)
    {
    }

    // True (and counted) when the address is under both caps.
    bool Admit(const std::string& address)
    {
        std::lock_guard lock(_mutex);
        if (_total >= _maxTotal)
            return false;
        size_t& mine = _byAddress[address];
        if (mine >= _maxPerAddress)
        {
            if (mine == 0)
                _byAddress.erase(address);
            return false;
        }
        ++mine;
        ++_total;
        return true;
    }

    void Release(const std::string& address)
    {
        std::lock_guard lock(_mutex);
        const auto it = _byAddress.find(address);
        if (it == _byAddress.end())
            return;
        --_total;
        if (--it->second == 0)
            _byAddress.erase(it);
    }

private:
    size_t _maxTotal;
    size_t _maxPerAddress;
    std::mutex _mutex;
    std::unordered_map<std::string, size_t> _byAddress;
    size_t _total = 0;
};
} // namespace Montaro::Server
