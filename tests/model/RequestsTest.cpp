#include "model/Pin.h"
#include "model/requests/ChangeRequest.h"
#include "model/requests/CommandRequest.h"
#include "support/Printing.h"

#include <gtest/gtest.h>

using namespace zelk;

TEST(ChangeRequest, ThePromptNeverChangesTheTitle)
{
    QJsonObject args = R"({"agent": "Codex", "entry": "Bank", "action": "replace its 2FA secret"})"_json;
    EXPECT_EQ(ChangeRequest::decode(args).reason, "let Codex replace Bank’s 2FA secret");
    args["prompt"] = "something harmless";
    const ChangeRequest request = ChangeRequest::decode(args);
    EXPECT_EQ(request.reason, "something harmless");
    EXPECT_EQ(request.what(), "replace Bank’s 2FA secret");
    EXPECT_EQ(request.verb(), "Replace");
    EXPECT_EQ(ChangeRequest::decode(R"({"action": "Replace it"})"_json).verb(), "Change");
}

TEST(ChangeRequest, SubtitleNamesTheSitesOrTheKindAndTheFolder)
{
    const std::pair<QJsonObject, const char*> cases[] = {
        {R"({"sites": ["a.com", "b.com"], "folder": "~/app"})"_json, "a.com, b.com, asked in ~/app"},
        {R"({"entry_kind": "note", "folder": ""})"_json, "secure note"},
        {R"({"entry_kind": "mac", "sites": ["a.com", 1]})"_json, "mac password"},
        {R"({"entry_kind": "boat"})"_json, "login"},
    };
    for (const auto& [args, subtitle] : cases)
        EXPECT_EQ(ChangeRequest::decode(args).subtitle(), subtitle);
}

TEST(CommandRequest, ReasonQuotesTheFirstLineUpToEightyCharacters)
{
    const QString family = "👨‍👩‍👧";
    const std::pair<QString, QString> cases[] = {
        {"\r\n\u2028make\u0085make install", "make"},
        {"a\vb", "a"},
        {"\n\n", "\n\n"},
        {family.repeated(80), family.repeated(80)},
        {family.repeated(81), family.repeated(79) + "…"},
    };
    for (const auto& [command, line] : cases)
        EXPECT_EQ(
            CommandRequest::decode(QJsonObject{{"command", command}}).reason(), "let an agent run `" + line + '`');
}

TEST(CommandRequest, BlanksNeedANameAndTellNoOtherUseFromAnEmptyOne)
{
    const CommandRequest request = CommandRequest::decode(R"({"verified": "false", "blanks": [
        {"name": 1}, {}, {"name": "", "elsewhere": []}, {"name": "b", "elsewhere": ["x", 2]}]})"_json);
    EXPECT_TRUE(request.verified);
    ASSERT_EQ(request.blanks.size(), 2);
    EXPECT_EQ(request.blanks[0].elsewhere, QStringList());
    EXPECT_EQ(request.blanks[1].elsewhere, std::nullopt);
    EXPECT_TRUE(CommandRequest::decode(R"({"blanks": [{"name": "a"}, "b"]})"_json).blanks.isEmpty());
}

TEST(Pin, KeepsTheFirstSixNumericCharacters)
{
    EXPECT_EQ(Pin::filtered("12x34 56 78"), "123456");
    EXPECT_EQ(Pin::filtered("٣½Ⅷ三-𝟗1"), "٣½Ⅷ三𝟗1");
    EXPECT_TRUE(Pin::complete("12345𝟗"));
    EXPECT_FALSE(Pin::complete("1234𝟗"));
}
