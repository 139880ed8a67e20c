#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Montaro::Server
{
// Session tokens: standard JWTs signed with HMAC-SHA256 ("alg":"HS256"), carrying the user ID as
// "sub" and an expiry. Only HS256 is accepted on the way in; "none" and every other algorithm fail.
class JwtSigner
{
public:
    JwtSigner(std::vector<uint8_t> secret, std::chrono::seconds lifetime);

    std::string Issue(uint64_t userId, std::chrono::system_clock::time_point now) const;
    // The user ID when the token is well-formed, correctly signed and not expired at `now`.
    std::optional<uint64_t> Verify(std::string_view token, std::chrono::system_clock::time_point now) const;

    std::chrono::seconds Lifetime() const { return _lifetime; }

private:
    std::string Sign(std::string_view signingInput) const;

    std::vector<uint8_t> _secret;
    std::chrono::seconds _lifetime;
};
} // namespace Montaro::Server
