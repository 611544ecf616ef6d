#include <QApplication>
#include <QLocale>
#include <gmock/gmock.h>

#include <ctime>

// Libraries that keep caches for the life of the process. PulseAudio's client, which the camera's media back end
// asks for devices, keeps a context that found no sound server. GLib drops its table of names each time it grows,
// which a desktop's many media plugins make it do; the table was made by GLib's constructor, which is as far as its
// stack can be seen where the camera is tested.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libpulse\nleak:_dl_init\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    // Nothing of the user's own desktop is touched, and nothing depends on where the tests run.
    const char* offscreen = "offscreen:configfile=" ZELK_SOURCE_DIR "/tests/support/screen.json";
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("ZELK_TEST_PLATFORM", offscreen).toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("ZELK_TEST_BUS", "disabled:").toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    qputenv("TZ", "UTC");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int status = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
