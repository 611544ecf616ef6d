/*
 * Shows the owner's prompt from the test's own process on a test desktop, and answers it with real
 * keys and clicks. Rig makes showOwnerPrompt the authenticator's presenter, then keeps the prompt
 * that show returns, through which the other methods read the typed text and the result. A test
 * calls show first, then enters a password or ends the prompt some other way, and calls outcome
 * last; the same Rig can then show another.
 */
#include "shell/OwnerPromptWindow.h"

#include "desktop/fixture/Controls.h"
#include "platform/linux/LinuxPlatform.h"
#include "shell/Windows.h"
#include "support/FakeClock.h"
#include "support/Printing.h"
#include "support/Waiting.h"
#include "system/Presence.h"

namespace zelk {
namespace {

using Outcome = Prompt::Outcome;

const QString title = "Authenticate";

struct Rig {
    explicit Rig(Desktop& desktop)
        : desktop(desktop)
    {
        platform.authenticator().presenter = showOwnerPrompt;
    }

    /// Waits until the window has taken the keyboard by itself.
    void show()
    {
        prompt = platform.authenticator().show(Prompt::Policy::deviceOwner, "copy the password of <b>GitHub</b>");
        // The title tells that the desktop gave the window the keyboard, the focus widget that Qt
        // has passed it on to a control; keys typed before both could be lost.
        EXPECT_TRUE(eventually([this] { return desktop.focusedTitle() == title && QApplication::focusWidget(); }));
    }

    // Return is pressed only once the field holds the whole password. The wait for an empty field
    // then keeps the next attempt from being added to this one.
    void enter(const QString& password)
    {
        const auto& form = static_cast<OwnerPrompt&>(*prompt);
        desktop.type(password);
        EXPECT_TRUE(eventually([&] { return form.password() == password; }));
        desktop.press("Return");
        EXPECT_TRUE(eventually([&] { return form.password().isEmpty(); }));
    }

    /// Also waits for the window to go.
    std::optional<Outcome> outcome()
    {
        // Without an end in time this gives nullopt, which equals no Outcome, so the caller's
        // comparison fails instead of hanging.
        if (!eventually([this] { return prompt->ended() && desktop.windowTitles().isEmpty(); }))
            return std::nullopt;
        // Called directly rather than through co_await, which is right only because the prompt has
        // ended.
        return prompt->outcome().await_resume();
    }

    Desktop& desktop;
    FakeClock clock;
    LinuxPlatform platform;
    Presence presence;
    Windows windows;
    // Declared last, so this reference is released before the windows and the platform are
    // destroyed.
    std::shared_ptr<Prompt> prompt;
};

DESKTOP_TEST(OwnerPromptWindow, ChecksWhatIsTypedWithPam)
{
    Rig rig(desktop);
    Controls controls(desktop);
    rig.show();
    EXPECT_FALSE(desktop.inTaskBar(title));
    // The tags must appear as typed: markup in an entry's name is not to be rendered.
    controls.await("zelk is trying to copy the password of <b>GitHub</b>.");
    rig.enter("wrong");
    controls.await("that isn't your password. try again.");
    rig.enter(Desktop::password);
    EXPECT_EQ(rig.outcome(), Outcome::accepted);

    rig.show();
    // The second prompt counts afresh: if "wrong" from the first still counted, this one would end
    // at "two" and "three" would have no field to go to.
    for (const char* wrong : {"one", "two", "three"})
        rig.enter(wrong);
    EXPECT_EQ(rig.outcome(), Outcome::failed);
}

DESKTOP_TEST(OwnerPromptWindow, IsCancelledOrWithdrawn)
{
    Rig rig(desktop);
    Controls controls(desktop);
    const std::pair<std::function<void()>, Outcome> endings[] = {
        {[&] { desktop.press("Escape"); }, Outcome::cancelled},
        {[&] { controls.click("Cancel"); }, Outcome::cancelled},
        {[&] { desktop.close(title); }, Outcome::cancelled},
        {[&] { rig.prompt->withdraw(); }, Outcome::unanswered},
    };
    for (const auto& [end, outcome] : endings) {
        rig.show();
        // The right password lies in the field but is never submitted, so no ending may count as
        // accepted, nor may the accessibility bus reveal it.
        desktop.type(Desktop::password);
        EXPECT_FALSE(controls.shows(Desktop::password));
        end();
        EXPECT_EQ(rig.outcome(), outcome);
    }
}

/// Where the desktop draws no frame, Qt's own would offer to minimise and maximise a window that can do neither.
struct OwnerPromptFrame : testing::TestWithParam<Compositor> {};

DESKTOP_TEST_P(OwnerPromptFrame, OffersOnlyWhatThePromptCanDo)
{
    Rig rig(desktop);
    Controls controls(desktop);
    rig.show();
    QWindow* window = QApplication::activeWindow()->windowHandle();
    // KWin draws frames for Wayland clients that ask, and Qt asks wherever it may; mutter draws none.
    const bool framed = desktop.compositor() == Compositor::openbox || desktop.isKWin();
    EXPECT_EQ(window->flags().testFlag(Qt::FramelessWindowHint), !framed);
    if (framed) {
        // The desktop's frame has its own close button, so the form must not add a second.
        EXPECT_FALSE(controls.find("Close", "push button")) << controls.describe();
        return;
    }
    EXPECT_TRUE(controls.find(title, "label")) << controls.describe();
    // Where a control lies is not told on Wayland, so it is reached by the keyboard.
    for (int tabs = 0; tabs < 6 && !controls.find("Close", "push button").value_or(Control()).focused; ++tabs)
        desktop.press("Tab");
    // The loop may also stop after six tabs without reaching Close, and space would then press
    // some other control.
    ASSERT_TRUE(controls.find("Close", "push button").value_or(Control()).focused) << controls.describe();
    desktop.press("space");
    EXPECT_EQ(rig.outcome(), Outcome::cancelled);
}

INSTANTIATE_TEST_SUITE_P(, OwnerPromptFrame,
    testing::Values(Compositor::openbox, Compositor::mutter, Compositor::gnomeShell, Compositor::kwin), compositorName);

}  // namespace
}  // namespace zelk
