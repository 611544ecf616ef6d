#include "desktop/fixture/StandIn.h"
#include "platform/linux/PortalFileChooser.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

namespace zelk {
namespace {

using Kind = FileQuestion::Kind;

/// The portal's file types, as "name: type type".
QStringList filtersIn(const QVariant& value)
{
    QStringList filters;
    // D-Bus sends an array of structures, each a name and its rules. They have to be read in that
    // order, with a matching end for every begin.
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name;
        QList<std::pair<uint, QString>> rules;
        argument.beginStructure();
        argument >> name >> rules;
        argument.endStructure();
        // In the portal's interface, 1 marks a MIME type and 0 a file name pattern.
        for (const auto& [kind, rule] : rules)
            name += (kind == 1 ? " type " : " glob ") + rule;
        filters.append(name);
    }
    argument.endArray();
    return filters;
}

struct Portal {
    explicit Portal(Desktop& desktop)
        : standIn(desktop, "org.freedesktop.portal.Desktop")
    {
        // Both methods return this fixed handle, while responses are signalled on the path that
        // ask() works out from the caller and its token.
        const QVariant handle = QVariant::fromValue(QDBusObjectPath("/org/freedesktop/portal/desktop/request/x"));
        standIn.replies["OpenFile"] = standIn.replies["SaveFile"] = {handle};
    }

    /// Asks, and gives the path of the portal's request for it once the portal has been asked.
    QString ask(Task<std::optional<FileAnswer>>& choosing, const FileQuestion& question)
    {
        // The task belongs to the caller, because the answer comes only after this has returned.
        choosing = chooser.choose(question);
        const QString method = question.kind == Kind::saving ? "SaveFile" : "OpenFile";
        EXPECT_TRUE(eventually([&] { return standIn.calls.contains(method); }));
        // Taken out, not just read, so that the next question waits for its own call and doesn't
        // find this one.
        const QDBusMessage call = standIn.calls.take(method);
        parent = call.arguments().value(0).toString();
        title = call.arguments().value(1).toString();
        options = qdbus_cast<QVariantMap>(call.arguments().value(2));
        // The portal builds the path from the caller's bus name, without its colon and with
        // underscores for dots: ":1.42" with the token "t" ends in "/1_42/t".
        return "/org/freedesktop/portal/desktop/request/" + call.service().mid(1).replace('.', '_') + '/'
            + options.value("handle_token").toString();
    }

    /// Asks, sees what the portal was asked, then answers as the portal's user did.
    std::optional<FileAnswer> answer(const FileQuestion& question, uint response, const QVariantMap& results = {})
    {
        Task<std::optional<FileAnswer>> choosing;
        const QString request = ask(choosing, question);
        if (response == gone)
            standIn.leave();
        else
            standIn.signal(request, "org.freedesktop.portal.Request.Response", {response, results});
        return await(std::move(choosing));
    }

    // Not a response of the portal, which uses 0 for success, 1 for cancelled and 2 for any other
    // end. It makes answer() take the portal away while the question is open.
    static constexpr uint gone = 99;
    StandIn standIn;
    PortalFileChooser chooser;
    QString parent;
    QString title;
    QVariantMap options;
};

QVariantMap chosen(const QString& uri)
{
    return {{"uris", QStringList{uri}}};
}

DESKTOP_TEST(FileChooser, AsksThePortalWhatThePanelAsks)
{
    const QString downloads = desktop.path("Downloads");
    QDir().mkpath(downloads);
    Portal portal(desktop);

    const FileQuestion key{.kind = Kind::saving,
        .title = "Save Recovery Key",
        .folder = downloads,
        .fileName = "zelk recovery key.txt",
        .type = "text/plain",
        .window = 0x2a00007};
    const QString saved = downloads + "/zelk recovery key.txt";
    // The spaces in the name travel as %20 and must come back as spaces.
    EXPECT_EQ(portal.answer(key, 0, chosen(QUrl::fromLocalFile(saved).toString(QUrl::FullyEncoded))), saved);
    // The portal names an X11 parent window by its number in hexadecimal, without 0x.
    EXPECT_EQ(portal.parent, "x11:2a00007");
    EXPECT_EQ(portal.title, "Save Recovery Key");
    EXPECT_EQ(portal.options.value("current_name"), "zelk recovery key.txt");
    // The portal expects a path as bytes with a null at the end, not as a string.
    EXPECT_EQ(portal.options.value("current_folder").toByteArray(), downloads.toUtf8() + '\0');
    EXPECT_EQ(filtersIn(portal.options.value("filters")), QStringList{"plain text document type text/plain"});
    EXPECT_FALSE(portal.options.contains("accept_label"));

    const FileQuestion folder{.kind = Kind::folder,
        .title = "Limit to a Folder",
        .message = "agents working in this folder, or one inside it, can use my_key",
        .prompt = "Limit to This_Folder"};
    EXPECT_EQ(portal.answer(folder, 0, chosen("file:///home/ada/project")), "/home/ada/project");
    // The question names no window, so the parent is empty.
    EXPECT_EQ(portal.parent, "");
    EXPECT_EQ(portal.title, "Limit to a Folder") << "a title bar has no room for the sentence";
    // The portal reads a single underscore in a label as the mark of an access key, so a literal
    // one is doubled.
    EXPECT_EQ(portal.options.value("accept_label"), "Limit to This__Folder");
    EXPECT_EQ(portal.options.value("directory"), true);
    EXPECT_EQ(portal.options.value("modal"), true);
    // Without a folder in the question, the chooser starts in the user's home.
    EXPECT_EQ(portal.options.value("current_folder").toByteArray(), QFile::encodeName(QDir::homePath()) + '\0')
        << "not the portal's own folder";
    EXPECT_FALSE(portal.options.contains("current_name"));
    EXPECT_FALSE(portal.options.contains("filters"));
}

DESKTOP_TEST(FileChooser, TakesOnlyALocalFileAndNothingWhenCancelled)
{
    Portal portal(desktop);
    const FileQuestion file{.kind = Kind::file, .title = "Import", .message = "pick an export"};
    // An empty answer means cancelled. It differs from nullopt, so these cases also show that the
    // question isn't passed on to the application.
    const FileAnswer cancelled;
    // A path comes back only for response 0 with a local file URI, decoded and with “..” resolved.
    // A file that comes with response 1 is ignored, and so are a web address, another host and a
    // bare name. A single string counts as a list of one, a number as no file.
    const struct {
        uint response;
        QVariantMap results;
        std::optional<FileAnswer> answer;
    } cases[] = {
        {0, chosen("file:///tmp/logins%20(1).csv"), "/tmp/logins (1).csv"},
        {0, chosen("file:///tmp/a/../logins.csv"), "/tmp/logins.csv"},
        {1, chosen("file:///tmp/logins.csv"), cancelled},
        {2, {}, cancelled},
        {0, {}, cancelled},
        {0, chosen("https://example.com/logins.csv"), cancelled},
        {0, chosen("file://elsewhere/tmp/logins.csv"), cancelled},
        {0, chosen("logins.csv"), cancelled},
        {0, {{"uris", "file:///tmp/logins.csv"}}, "/tmp/logins.csv"},
        {0, {{"uris", 7}}, cancelled},
    };
    for (const auto& [response, results, answer] : cases) {
        EXPECT_EQ(portal.answer(file, response, results), answer)
            << response << ' ' << results.value("uris").toStringList().join(' ').toStdString();
    }
}

DESKTOP_TEST(FileChooser, ASecondQuestionClosesTheChooserThatIsUpAndOpensOneInFront)
{
    Portal portal(desktop);
    // Gives the chooser's call to Close an empty reply.
    portal.standIn.replies["Close"] = {};
    const FileQuestion file{.kind = Kind::file, .title = "Import"};
    Task<std::optional<FileAnswer>> first;
    const QString firstRequest = portal.ask(first, file);
    Task<std::optional<FileAnswer>> second;
    // Asked while the first is still open, which is what makes the chooser close that one.
    const QString secondRequest = portal.ask(second, file);
    EXPECT_NE(secondRequest, firstRequest);
    ASSERT_TRUE(eventually([&] { return portal.standIn.calls.contains("Close"); }));
    // Close has to go to the first request's own path, or it could end the second.
    EXPECT_EQ(portal.standIn.calls.value("Close").path(), firstRequest);
    const std::optional<FileAnswer> cancelled = FileAnswer();  // and no panel of ours stands in
    EXPECT_EQ(await(std::move(first)), cancelled);

    // The response must be unsigned, as the signal's signature has it; a plain 0 would be sent as
    // a signed number.
    portal.standIn.signal(secondRequest, "org.freedesktop.portal.Request.Response", {0u, chosen("file:///tmp/a.csv")});
    EXPECT_EQ(await(std::move(second)), "/tmp/a.csv");
    // The second question is finished by now, so this third one must not send another Close.
    EXPECT_EQ(portal.answer(file, 0, chosen("file:///tmp/b.csv")), "/tmp/b.csv");
    EXPECT_EQ(portal.standIn.methods.count("Close"), 1) << "nothing was up to close";
}

DESKTOP_TEST(FileChooser, LeavesItToTheApplicationWithoutAPortal)
{
    PortalFileChooser chooser;
    const FileQuestion file{.kind = Kind::file, .title = "Import"};
    EXPECT_EQ(await(chooser.choose(file)), std::nullopt);

    // Something owns the portal's name here but was given no reply for OpenFile, as on a desktop
    // whose portal has no file chooser.
    StandIn settingsOnly(desktop, "org.freedesktop.portal.Desktop");
    EXPECT_EQ(await(chooser.choose(file)), std::nullopt);
    settingsOnly.leave();

    Portal portal(desktop);
    // The portal goes away after it was asked, and the chooser must notice that instead of waiting
    // for a response.
    EXPECT_EQ(portal.answer(file, Portal::gone), std::nullopt);
}

}  // namespace
}  // namespace zelk
