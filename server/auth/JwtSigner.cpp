/*
 * Issues and verifies session tokens of the form header.payload.signature. Issue signs the encoded
 * first two parts, and Verify recomputes that signature over the text as received before it
 * decodes or parses them. Both go through Sign with the same secret, so a token verifies only
 * under the secret it was issued with. Each failed check in Verify gives the same empty result,
 * without a reason.
 */
#include "server/auth/JwtSigner.h"

#include "runtime/platform/Base64.h"
#include "runtime/platform/Crypto.h"
#include "runtime/platform/ParseWhole.h"

#include <nlohmann/json.hpp>

namespace Montaro::Server
{
namespace
{
using Runtime::AsBytes;
using Runtime::Base64;
using Runtime::Crypto;

constexpr std::string_view Issuer = "montaro-server";
constexpr size_t MaxTokenLength = 2048;

int64_t UnixSeconds(std::chrono::system_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
} // namespace

JwtSigner::JwtSigner(std::vector<uint8_t> secret, std::chrono::seconds lifetime)
    : _secret(std::move(secret)), _lifetime(lifetime)
{
}

std::string JwtSigner::Sign(std::string_view signingInput) const
{
    return Base64::EncodeUrl(Crypto::HmacSha256(_secret, AsBytes(signingInput)));
}

std::string JwtSigner::Issue(uint64_t userId, std::chrono::system_clock::time_point now) const
{
    const std::string header = Base64::EncodeUrl(AsBytes(R"({"alg":"HS256","typ":"JWT"})"));
    nlohmann::ordered_json payload;
    payload["iss"] = Issuer;
    // Written as a string because JSON readers that hold numbers as doubles round integers above
    // 2^53; Verify insists on a string too.
    payload["sub"] = std::to_string(userId);
    payload["iat"] = UnixSeconds(now);
    payload["exp"] = UnixSeconds(now + _lifetime);
    const std::string input = header + "." + Base64::EncodeUrl(AsBytes(payload.dump()));
    return input + "." + Sign(input);
}

std::optional<uint64_t> JwtSigner::Verify(std::string_view token,
                                          std::chrono::system_clock::time_point now) const
{
    // The length limit comes first, so an oversized token is never hashed.
    if (token.empty() || token.size() > MaxTokenLength)
        return std::nullopt;
    const size_t firstDot = token.find('.');
    if (firstDot == std::string_view::npos)
        return std::nullopt;
    const size_t secondDot = token.find('.', firstDot + 1);
    // Exactly two dots are allowed; a third means this is not a three-part token.
    if (secondDot == std::string_view::npos || token.find('.', secondDot + 1) != std::string_view::npos)
        return std::nullopt;

    // The signature is checked before anything in the token is believed.
    const std::string_view input = token.substr(0, secondDot);
    if (!Crypto::ConstantTimeEquals(AsBytes(Sign(input)), AsBytes(token.substr(secondDot + 1))))
        return std::nullopt;

    const auto headerBytes = Base64::DecodeUrl(token.substr(0, firstDot));
    const auto payloadBytes = Base64::DecodeUrl(token.substr(firstDot + 1, secondDot - firstDot - 1));
    if (!headerBytes || !payloadBytes)
        return std::nullopt;
    // With exceptions off, bad JSON yields a discarded value, which the is_object test below turns
    // away.
    const auto header = nlohmann::json::parse(headerBytes.Value(), nullptr, false);
    const auto payload = nlohmann::json::parse(payloadBytes.Value(), nullptr, false);
    if (!header.is_object() || !payload.is_object())
        return std::nullopt;
    const auto alg = header.find("alg");
    if (alg == header.end() || !alg->is_string() || alg->get<std::string>() != "HS256")
        return std::nullopt;

    const auto exp = payload.find("exp");
    const auto sub = payload.find("sub");
    // The types are tested first because get throws on a mismatch.
    if (exp == payload.end() || !exp->is_number_integer() || sub == payload.end() || !sub->is_string())
        return std::nullopt;
    // The expiry second itself is too late: issued at 1000 with a lifetime of 3600, a token passes
    // at 4599 and fails at 4600.
    if (UnixSeconds(now) >= exp->get<int64_t>())
        return std::nullopt;
    const auto iss = payload.find("iss");
    if (iss == payload.end() || !iss->is_string() || iss->get<std::string>() != Issuer)
        return std::nullopt;

    const std::string subject = sub->get<std::string>();
    // The largest 64-bit number has 20 digits. Signs, spaces and other characters are refused
    // before parsing.
    if (subject.empty() || subject.size() > 20 ||
        subject.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::optional<uint64_t> id = Runtime::ParseWhole<uint64_t>(subject);
    // Zero is never accepted as a user ID.
    if (!id || *id == 0)
        return std::nullopt;
    return id;
}
} // namespace Montaro::Server
