#pragma once

#include "runtime/core/Component.h"

#include <string>

// Opens a web address with the desktop's handler. Bound to buttons.
class OpenURL : public Runtime::Component
{
public:
    explicit OpenURL(std::string url = {}) : _url(std::move(url)) {}

    // Only http and https addresses are handed on; anything else is refused and logged.
    void Open();

    const std::string& Url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }

    // Whether Open would hand the address on.
    static bool IsWebAddress(const std::string& url);
    // The program the address goes to ("xdg-open" unless MONTARO_URL_OPENER names another).
    static std::string Opener();

private:
    std::string _url;
};
