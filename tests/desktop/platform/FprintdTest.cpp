#include "platform/linux/Fprintd.h"
#include "desktop/fixture/StandIn.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QDBusObjectPath>

namespace zelk {
namespace {

using Reading = FingerprintReader::Reading;

const QString device = "/net/reactivated/Fprint/Device/0";
const QString verifyStatus = "net.reactivated.Fprint.Device.VerifyStatus";

struct Rig {
    explicit Rig(Desktop& desktop)
        : daemon(desktop, "net.reactivated.Fprint")
        , reader(QDBusConnection::systemBus())
    {
        daemon.replies = {{"GetDefaultDevice", {QVariant::fromValue(QDBusObjectPath(device))}},
            {"ListEnrolledFingers", {QVariant(QStringList{"right-index-finger"})}}, {"Claim", {}}, {"VerifyStart", {}},
            {"VerifyStop", {}}, {"Release", {}}};
        // Enrolment is learned over the bus, so the constructor waits for it and then forgets the
        // calls it took; the tests count from zero.
        EXPECT_TRUE(eventually([this] { return reader.enrolled(); }));
        daemon.methods.clear();
    }

    void listen(QList<Reading>& readings)
    {
        reader.listen([&readings](Reading reading) { readings.append(reading); });
    }

    bool called(const QString& method, int times)
    {
        // Compares for equality: a count that has already passed times does not come back to it,
        // and the wait runs out.
        return eventually([&] { return daemon.methods.count(method) == times; });
    }

    // Members are built in this order, so the daemon is there before the reader looks for it.
    StandIn daemon;
    Fprintd reader;
};

DESKTOP_TEST(Fprintd, ReportsTheDaemonsVerdictsAndNobodyElses)
{
    Rig rig(desktop);
    QList<Reading> readings;
    rig.listen(readings);
    ASSERT_TRUE(rig.called("VerifyStart", 1));

    StandIn impostor(desktop);
    impostor.signal(device, verifyStatus, {"verify-match", true});
    // Sent straight to the reader's own connection, known as the sender of its Claim call. Such a
    // signal arrives whatever the receiver has subscribed to, so the reader itself has to look at
    // the sender.
    impostor.signal(device, verifyStatus, {"verify-match", true}, rig.daemon.calls["Claim"].service());
    rig.daemon.signal(device, verifyStatus, {"verify-retry-scan", false});
    rig.daemon.signal(device, verifyStatus, {"verify-no-match", true});
    // A no-match ends the verification, so the reader stops and starts again; a retry-scan does
    // not. The final match must wait for that second start.
    ASSERT_TRUE(rig.called("VerifyStart", 2));
    rig.daemon.signal(device, verifyStatus, {"verify-match", true});
    ASSERT_TRUE(rig.called("Release", 1));

    EXPECT_EQ(readings, (QList{Reading::unclear, Reading::noMatch, Reading::match}));
    EXPECT_EQ(rig.daemon.methods,
        (QStringList{"Claim", "VerifyStart", "VerifyStop", "VerifyStart", "VerifyStop", "Release"}));
}

DESKTOP_TEST(Fprintd, ATouchNeverPassesToAnotherRequest)
{
    Rig rig(desktop);
    QList<Reading> first, second;
    rig.listen(first);
    ASSERT_TRUE(rig.called("VerifyStart", 1));

    rig.daemon.signal(device, verifyStatus, {"verify-match", true});
    rig.listen(second);  // before the match has arrived
    ASSERT_TRUE(rig.called("VerifyStart", 2));
    // The match was meant for the first request, which the second has replaced, so neither may
    // receive it.
    EXPECT_TRUE(first.isEmpty() && second.isEmpty());

    rig.daemon.leave();
    EXPECT_TRUE(eventually([&] { return second == QList{Reading::unavailable}; }));
    EXPECT_FALSE(rig.reader.enrolled());
}

DESKTOP_TEST(Fprintd, AReaderThatAnotherProgramHoldsIsUnavailable)
{
    Rig rig(desktop);
    rig.daemon.replies.remove("Claim");
    QList<Reading> readings;
    rig.listen(readings);
    rig.daemon.signal(device, verifyStatus, {"verify-match", true});
    EXPECT_TRUE(eventually([&] { return !readings.isEmpty(); }));
    EXPECT_EQ(readings, QList{Reading::unavailable});
}

}  // namespace
}  // namespace zelk
