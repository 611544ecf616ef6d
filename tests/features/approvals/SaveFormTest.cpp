/*
 * Checks the save form without a window: a request goes in, the fields are set as if typed, and a
 * callback receives the patch. Each table row builds its own form, so nothing carries over between
 * rows. The first table fixes when a form is ready, what its patch holds and what counts as typed;
 * the second fixes the texts that say where the login will be used.
 */
#include "features/approvals/save/SaveForm.h"
#include "support/World.h"

namespace zelk {
namespace {

// Lets the tables write JSON with single quotes. Each one becomes a double quote, so no text in a
// table can contain an apostrophe.
Json parsed(const QByteArray& json)
{
    return Json::parse(QByteArray(json).replace('\'', '"')).value();
}

using SaveFormTest = WorldTest;

TEST_F(SaveFormTest, SavesExactlyWhatWasAskedForOnceItIsThere)
{
    struct Typed {
        QString password;
        QString twoFactor = "app";
        QString otp;
        std::optional<QString> fromID;
    };
    // A needs list with a non-string in it, as in ['totp',1], falls back to the password. An
    // existing entry without a name is handled as a new one, so its id is not in the patch. A
    // typed KEY wins over a picked entry, and the method "delivered" drops both. Passwords keep
    // their outer spaces, while codes are trimmed.
    const struct {
        const char* request;
        Typed typed;
        const char* patch;  // none while it is not ready
        bool dirty;
    } cases[] = {
        {"{}", {}, nullptr, false},
        {"{'needs':['totp',1],'existing':{'id':'e'}}", {.password = " pw "},
            "{'name':'','policy':'auto','sites':[],'apps':[],'username':'','password':' pw '}", true},
        {"{'name':'Forge','site':'f.example','app':'org.f','needs':['pin'],'username':'ada'}", {},
            "{'name':'Forge','policy':'auto','sites':['f.example'],'apps':['org.f']}", false},
        {"{'existing':{'id':'e','name':'F','username':'old','has_password':true}}", {}, "{'id':'e','username':'old'}",
            false},
        {"{'username':'new','existing':{'id':'e','name':'F','username':'old'}}", {.password = "pw"},
            "{'id':'e','username':'new','password':'pw'}", true},
        {"{'needs':['password','2fa']}", {.password = "pw"}, nullptr, true},
        {"{'needs':['password','2fa']}", {.otp = "KEY"}, nullptr, true},
        {"{'needs':['2fa']}", {.otp = " \t"}, nullptr, false},
        {"{'needs':['2fa'],'existing':{'id':'e','name':'F','totp':{}}}", {}, "{'id':'e','two_factor':''}", false},
        {"{'needs':['totp'],'existing':{'id':'e','name':'F'}}", {.otp = " KEY\n", .fromID = "code"},
            "{'id':'e','two_factor':'','otp':'KEY'}", true},
        {"{'needs':['totp'],'existing':{'id':'e','name':'F'}}", {.fromID = "code"},
            "{'id':'e','two_factor':'','otp_from':'code'}", true},
        {"{'needs':['totp'],'existing':{'id':'e','name':'F'}}",
            {.twoFactor = "delivered", .otp = "KEY", .fromID = "code"}, "{'id':'e','two_factor':'delivered'}", true},
        {"{'needs':['totp'],'existing':{'id':'e','name':'F'}}", {.twoFactor = "none"}, "{'id':'e','two_factor':'none'}",
            false},
    };
    for (const auto& [request, typed, patch, dirty] : cases) {
        SCOPED_TRACE(request);
        QJsonObject reply;
        SaveForm form(SaveRequest::decode(parsed(request)), [&](QJsonObject given) { reply = std::move(given); });
        form.password = typed.password;
        form.twoFactor = typed.twoFactor;
        form.otp = typed.otp;
        form.fromID = typed.fromID;
        // Called on unready forms too: the callback must then stay silent, which leaves reply
        // empty.
        form.save();

        // A changed method alone isn't dirty, as the last row shows, and neither is a code made of
        // blanks.
        EXPECT_EQ(form.isDirty(), dirty);
        EXPECT_EQ(reply, (patch ? QJsonObject{{"saved", true}, {"patch", parsed(patch).raw()}} : QJsonObject()));
    }
}

TEST_F(SaveFormTest, SaysWhereTheLoginWillBeUsed)
{
    // Gives org.mail a display name; org.other has none and is shown by its id.
    platform.workspace().installed = {{"org.mail", "Mail"}};
    const std::array<const char*, 3> cases[] = {
        {"{'agent':'codex','site':'f.example','app':'org.mail'}", "f.example",
            "codex never sees these and can only use them on f.example."},
        {"{'app':'org.mail'}", "the Mail app", "an agent never sees these."},
        {"{'app':'org.other'}", "the org.other app", "an agent never sees these."},
        {"{'site':7}", "new entry", "an agent never sees these."},
    };
    for (const auto& [request, subtitle, caption] : cases) {
        const SaveForm form(SaveRequest::decode(parsed(request)), {});
        EXPECT_EQ(form.subtitle(), subtitle);
        EXPECT_EQ(form.caption(), caption);
    }
}

}  // namespace
}  // namespace zelk
