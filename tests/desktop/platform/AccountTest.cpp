/*
 * Checks a password against PAM: the exact one passes, near misses fail, and so does acceptance
 * without a question.
 */
#include "desktop/fixture/Desktop.h"
#include "platform/linux/PamAccount.h"
#include "support/Printing.h"
#include "support/Waiting.h"

namespace zelk {
namespace {

DESKTOP_TEST(Account, TakesOnlyAPasswordThatPamAskedForAndAccepted)
{
    PamAccount account;
    const QString right = Desktop::password;
    EXPECT_TRUE(await(account.check(right)));
    // The last would pass if it were cut at its null character, as a C string is.
    for (const QString& wrong : QStringList{"", "open", right + ' ', right + QChar::Null + "more"})
        EXPECT_FALSE(await(account.check(wrong))) << wrong.toStdString();

    QFile service(qEnvironmentVariable("ZELK_TEST_PAM_DIR") + "/login");
    ASSERT_TRUE(service.exists() && service.open(QFile::WriteOnly));
    // pam_permit accepts without asking for a password, so even the right one must be refused.
    service.write("auth required pam_permit.so\n");
    service.close();
    EXPECT_FALSE(await(account.check(right)));
}

}  // namespace
}  // namespace zelk
