/*
 * Checks that repeated requests to quit raise one alert, and that "Don't ask again" is kept only
 * when the answer is Quit.
 */
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;

using Quitting = ShellTest;

TEST_F(Quitting, DontAskAgainCountsOnlyTogetherWithQuit)
{
    for (const QString button : {"Cancel", "Quit"}) {
        EXPECT_EQ(quits, 0);
        // In the second round this shows that Cancel stored nothing.
        EXPECT_TRUE(prefs.askBeforeQuit());
        Quit::request();
        Quit::request();
        Ui::front().click("Don't ask again");
        EXPECT_THAT(Ui::answerAlert(button), testing::Contains("Quit zelk?"));
        EXPECT_FALSE(Ui::alertIsUp()) << "asked twice";
    }
    EXPECT_EQ(quits, 1);

    await(Quit::request());
    EXPECT_EQ(quits, 2);
}
