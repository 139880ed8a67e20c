/*
 * Pins down which server addresses are accepted, which source of the address wins, and how query
 * values are escaped. Resolve looks at the command line, then the environment value, then the
 * config file, then the built-in default, and the first source that is present decides even when
 * its value is bad. Results carry either a value or an error, so the tests use them as booleans
 * before or instead of reading the value.
 */
#include "game/online/ServerSettings.h"
#include "game/online/UrlEncoding.h"
#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

TEST(ServerSettings, AcceptsHttpsAndPlainHttpOnlyOnLoopback)
{
    const char* good[] = {"https://montaro.example/api/", "https://10.0.0.5:8443/api/",
                          "http://127.0.0.1:5000/api/",   "http://localhost/api/",
                          "http://[::1]:8080/api/",       "HTTP://127.1.2.3/api/",
                          "https://[2001:db8::1]/api/"};
    for (const char* url : good)
        EXPECT_TRUE(ServerSettings::Validate(url)) << url << ": " << ServerSettings::Validate(url).Error();
    // The second entry starts with loopback digits but is a host name, so a prefix comparison
    // would wrongly let it through. The path must also end in a slash, and 256 is out of range for
    // an address byte.
    const char* bad[] = {"http://montaro.example/api/",
                         "http://127.0.0.1.evil.example/api/",
                         "http://10.0.0.5/api/",
                         "ftp://127.0.0.1/api/",
                         "https://montaro.example/api",
                         "https://user:pw@x/api/",
                         "https:///api/",
                         "https://x/api/?a=1",
                         "https://x:port/api/",
                         "https://x/a pi/",
                         "montaro.example/api/",
                         "http://127.0.0.256/api/"};
    for (const char* url : bad)
        EXPECT_FALSE(ServerSettings::Validate(url)) << url;
    EXPECT_TRUE(ServerSettings::Validate(ServerSettings::DefaultServer));
}

TEST(ServerSettings, CommandLineThenEnvironmentThenConfigFileThenDefault)
{
    TestSupport::TempDir dir;
    const auto config = dir.Path() / "server.json";
    const std::vector<std::string> none;
    // The config file does not exist yet, which counts as unset and not as an error.
    EXPECT_EQ(ServerSettings::Resolve(none, config).Value(), ServerSettings::DefaultServer);

    ASSERT_TRUE(
        Runtime::Files::WriteAtomic(config, std::string_view(R"({"Server":"https://cfg.example/api/"})")));
    EXPECT_EQ(ServerSettings::Resolve(none, config).Value(), "https://cfg.example/api/");

    const std::vector<std::string> args = {"--headless", "--server", "http://127.0.0.1:9000/api/"};
    EXPECT_EQ(ServerSettings::Resolve(args, config).Value(), "http://127.0.0.1:9000/api/");
    const std::vector<std::string> joined = {"--server=https://arg.example/api/"};
    EXPECT_EQ(ServerSettings::Resolve(joined, config).Value(), "https://arg.example/api/");

    // MONTARO_SERVER sits between the command line and the config file; empty counts as unset.
    const std::string_view env = "http://127.0.0.1:8123/api/";
    EXPECT_EQ(ServerSettings::Resolve(none, config, env).Value(), env);
    EXPECT_EQ(ServerSettings::Resolve(args, config, env).Value(), "http://127.0.0.1:9000/api/");
    EXPECT_EQ(ServerSettings::Resolve(none, config, "").Value(), "https://cfg.example/api/");
    // The config file still holds a valid address here, yet the bad environment value ends the
    // search with an error.
    EXPECT_FALSE(ServerSettings::Resolve(none, config, "http://example.com/api/"));

    // A setting that is present but unusable is an error, not a silent fallback.
    EXPECT_FALSE(
        ServerSettings::Resolve(std::vector<std::string>{"--server", "http://example.com/api/"}, config));
    // The option is the last argument, so it has no value to take.
    EXPECT_FALSE(ServerSettings::Resolve(std::vector<std::string>{"--server"}, config));
    // Well-formed JSON with a number where text is needed fails just like the broken JSON below.
    ASSERT_TRUE(Runtime::Files::WriteAtomic(config, std::string_view(R"({"Server":42})")));
    EXPECT_FALSE(ServerSettings::Resolve(none, config));
    ASSERT_TRUE(Runtime::Files::WriteAtomic(config, std::string_view("not json")));
    EXPECT_FALSE(ServerSettings::Resolve(none, config));
}

TEST(UrlEncoding, EscapesEverythingButUnreservedCharacters)
{
    EXPECT_EQ(UrlEncoding::EscapeDataString("Tom & Jerry"), "Tom%20%26%20Jerry");
    EXPECT_EQ(UrlEncoding::EscapeDataString("a+b=c?d#e/f%"), "a%2Bb%3Dc%3Fd%23e%2Ff%25");
    EXPECT_EQ(UrlEncoding::EscapeDataString("AZaz09-_.~"), "AZaz09-_.~");
    // Escaping works on UTF-8 bytes: ë is C3 AB, so one character becomes two escapes.
    EXPECT_EQ(UrlEncoding::EscapeDataString("Zoë"), "Zo%C3%AB");
    EXPECT_EQ(UrlEncoding::EscapeDataString(""), "");
}
