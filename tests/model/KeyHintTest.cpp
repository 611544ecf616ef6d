#include "model/KeyHint.h"
#include "support/Printing.h"

#include <gmock/gmock.h>

using namespace zelk;

namespace {

QString provider(const std::optional<KeyHint>& hint)
{
    return hint ? hint->provider : "none";
}

}  // namespace

TEST(KeyHint, AProviderIsKnownByItsPrefixOrItsSite)
{
    EXPECT_EQ(provider(KeyHint::of(" sk-ant-x\n")), "Anthropic");
    EXPECT_EQ(provider(KeyHint::of("sk-antique")), "OpenAI");
    EXPECT_EQ(provider(KeyHint::of(" ghp_123 ")), "none");
    EXPECT_TRUE(KeyHint::of("sk_live_x")->live);
    EXPECT_TRUE(KeyHint::of("pk_test_x")->notSecret);
    EXPECT_EQ(provider(KeyHint::ofSite("dashboard.stripe.com")), "Stripe");
    EXPECT_EQ(provider(KeyHint::ofSite("google.com")), "Google");
    EXPECT_EQ(provider(KeyHint::ofSite("pinstripe.com")), "none");
}

TEST(KeyHint, APastedLineIsTakenApart)
{
    const std::pair<const char*, KeyHint::Cleaned> cases[] = {
        {"export  API_KEY= \"a=b\"\n", {"a=b", "API_KEY"}},
        {"export api_key=x", {"api_key=x"}},
        {"QUJD==", {"QUJD=="}},
        {"QUJDRA=", {"QUJDRA="}},
        {"A=b", {"A=b"}},
        {"'half\"", {"'half\""}},
        // Several lines are a key of their own, which needs its last line break.
        {"-----BEGIN OPENSSH PRIVATE KEY-----\nb3Blbn==\n-----END OPENSSH PRIVATE KEY-----\n",
            {"-----BEGIN OPENSSH PRIVATE KEY-----\nb3Blbn==\n-----END OPENSSH PRIVATE KEY-----\n"}},
        {"\"A=b\r\nC=d\"", {"\"A=b\r\nC=d\""}},
    };
    for (const auto& [line, cleaned] : cases)
        EXPECT_EQ(KeyHint::clean(line), cleaned) << line;
    EXPECT_EQ(KeyHint::envName("2fa-apí key"), "FA_AP_KEY");
}
