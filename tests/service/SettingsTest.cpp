/*
 * Checks the wait times and the answers about remote use that a service gives from a sandbox
 * folder.
 */
#include "service/ServiceFixture.h"

namespace zelk::service {
namespace {

using ServiceSettings = ServiceFixture;

TEST_F(ServiceSettings, WaitTimesAreKeptAlsoWhileLocked)
{
    // The stored save has the wrong type, so it falls back to 900, while phone keeps its 60.
    sandbox.write("waits.json", R"({"save": "soon", "phone": 60})");
    service->call("lock");
    service->call("set_waits", R"({"waits": {"approve": 90}})"_json);
    // One bad value refuses the whole set: blanks is still 900 at the end, although its 60 came
    // beside a save of 0.
    for (const QJsonObject& waits : {R"({"blanks": 60, "save": 0})"_json, R"({"save": 1.5})"_json, R"({"x": 60})"_json})
        EXPECT_EQ(service->refusal("set_waits", {{"waits", waits}}).code, "bad_request");

    restart();
    EXPECT_EQ(service->call("waits"),
        R"({"blanks": 900, "save": 900, "approve": 90, "mac_password": 300, "browser": 180, "phone": 60})"_json);
}

TEST_F(ServiceSettings, NeverPretendToServeAgentsOrPhones)
{
    const QJsonValue status = service->call("remote_status");
    EXPECT_EQ(status["on"], false);
    for (const char* op : {"remote_set_pin", "check_pin"})
        EXPECT_EQ(service->refusal(op, {{"pin", "135790"}}).message, status["error"].toString());
    for (const char* op : {"ask_here", "cut_off"})
        EXPECT_EQ(service->refusal(op).code, "unsupported");
    for (const char* op : {"remote_off", "remote_forget", "forget_browser", "forget_approvals"})
        service->call(op);
    EXPECT_EQ(service->call("browsers"), R"({"trusted": []})"_json);
}

}  // namespace
}  // namespace zelk::service
