#include "desktop/fixture/RunningApp.h"

namespace zelk {
namespace {

/// The application as a native client of each Wayland compositor.
struct OnWayland : RunningApp, testing::WithParamInterface<Compositor> {
    OnWayland()
        : RunningApp(GetParam())
    {
    }

    void SetUp() override
    {
        if (const auto reason = Desktop::unavailable(GetParam()))
            GTEST_SKIP() << reason->toStdString();
    }
};

TEST_P(OnWayland, ShowsTheMainWindowWithTheFocus)
{
    service.reply("entries", R"([{"id": "e1", "name": "GitHub"}])"_jsonArray);
    launch();
    EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; })) << controls.describe();
    EXPECT_TRUE(controls.shows("GitHub")) << controls.describe();
}

INSTANTIATE_TEST_SUITE_P(, OnWayland, testing::Values(Compositor::mutter, Compositor::kwin),
    [](const auto& info) { return info.param == Compositor::mutter ? "mutter" : "kwin"; });

}  // namespace
}  // namespace zelk
