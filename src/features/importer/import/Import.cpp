/*
 * Drives one import from raw text to stored entries, as state that the window's screens watch.
 * Files, pictures and screen scans all end in ingest(), which has the engine parse the text and
 * hands the answer to merge(); the lists filled there are what save() sends back through picks().
 * The engine identifies picked logins by their index in the text, so the text and the login list
 * have to change together. The coroutines report a ZelkError through `problem` and hold a shared
 * pointer to the object while they wait, so an Import must be owned by a std::shared_ptr.
 */
#include "features/importer/import/Import.h"

#include "core/Memory.h"
#include "core/Strings.h"
#include "engine/Engine.h"
#include "platform/Platform.h"
#include "system/QR.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace zelk {
namespace {

std::optional<QByteArray> readWhole(const QString& path)
{
    // A pipe or a device might never end.
    QFile file(path);
    // isFile() comes first, since opening a pipe can itself block.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() has no way to report a failure, so the file's error state tells a broken read from
    // an empty file. An empty file gives an empty array, not nullopt.
    return file.error() == QFile::NoError ? std::optional(bytes) : std::nullopt;
}

bool isNamedAsPicture(const QString& path)
{
    // MatchExtension goes by the name alone and does not look at the content.
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().startsWith(u"image/");
}

QString resultSentence(const Json& answer)
{
    const qint64 logins = answer.integer("logins_added", 0);
    const qint64 codes = answer.integer("added", 0);
    QStringList parts;
    if (logins >= 1)
        parts.append(counted(logins, "login"));
    // With no logins the codes are named even at 0, so the sentence always has a part: 0 and 0
    // speaks of codes, 3 logins and 0 codes of logins alone.
    if (codes >= 1 || logins == 0)
        parts.append(counted(codes, "code"));
    return "imported " + parts.join(" and ");
}

}  // namespace

Import::~Import()
{
    // Covers an import that is abandoned before save() or startOver() has wiped the text.
    wipe(m_loginText);
}

Import::Screen Import::screen() const
{
    // This test must come first: save() leaves both lists filled, so a finished import would
    // otherwise still show the picker.
    if (result())
        return Screen::done;
    return tokens.items().isEmpty() && logins.items().isEmpty() ? Screen::sources : Screen::picker;
}

QString Import::saveTitle() const
{
    return busy() ? QString("Importing…") : QString("Import %1").arg(pickedCount());
}

Task<> Import::load(QString path)
{
    // Keeps the object alive across the waits below, even if the window that made it closes
    // meanwhile.
    const auto self = shared_from_this();
    problem = std::nullopt;
    std::optional<QByteArray> bytes = co_await inBackground([path] { return readWhole(path); });
    if (!bytes) {
        // cleanPath() drops a trailing slash, after which fileName() would be empty: "/a/b/" is
        // reported as "b".
        problem = "couldn't read " + QFileInfo(QDir::cleanPath(path)).fileName();
    } else if (!isNamedAsPicture(path)) {
        // An export holds every password in the clear.
        QString text = QString::fromUtf8(*bytes);
        wipe(*bytes);
        co_await ingest(text, path);
        wipe(text);
    } else if (const QStringList payloads = co_await QR::decodeData(*bytes); payloads.isEmpty()) {
        problem = "no QR code in that image";
    } else {
        // Several QR codes in one picture become the lines of one text, so they are parsed in one
        // call.
        co_await ingest(payloads.join(u'\n'), path);
    }
}

Task<> Import::scanScreen()
{
    const auto self = shared_from_this();
    try {
        if (const QStringList payloads = co_await QR::scanScreen(); payloads.isEmpty())
            problem = "no QR code on screen";
        else
            co_await ingest(payloads.join(u'\n'));
    } catch (const ZelkError& error) {
        problem = error.message;
    }
}

Task<> Import::ingest(QString text, std::optional<QString> file)
{
    const auto self = shared_from_this();
    try {
        const QJsonValue answer = co_await Engine::shared().call("import_parse", {{"text", text}});
        // Opened after the wait, so the Batch spans no suspension. If the call throws, merge() is
        // not reached and the lists stay as they were.
        const Batch batch;
        merge(answer.toObject(), text);
        // Scans bring no file, and they leave the path of an earlier export in place.
        if (file)
            sourceFile = file;
        problem = std::nullopt;
    } catch (const ZelkError& error) {
        problem = error.message;
    }
}

void Import::merge(const Json& answer, const QString& text)
{
    leftOut = answer.texts("left_out");
    // A text without logins, such as a scanned code, leaves the earlier logins and their text
    // alone. Otherwise both are replaced, because the picked indexes mean nothing in another text.
    if (const auto found = decodeAll<LoginCandidate>(answer.objects("logins")); !found.isEmpty()) {
        logins.clear();
        logins.append(found);
        wipe(m_loginText);
        m_loginText = own(text);
    }

    // Codes from earlier sources stay, with the user's ticks. If A and B are listed and the answer
    // brings B and C, only C is appended.
    QSet<QString> listed;
    for (const CodeCandidate& token : tokens.items()) {
        if (token.key)
            listed.insert(*token.key);
    }
    auto found = decodeAll<CodeCandidate>(answer.objects("tokens"));
    found.removeIf([&](const CodeCandidate& token) { return listed.contains(token.key.value_or("")); });
    tokens.append(found);
}

void Import::startOver()
{
    const Batch batch;
    tokens.clear();
    logins.clear();
    leftOut = QStringList();
    wipe(m_loginText);
    problem = std::nullopt;
}

QJsonObject Import::picks() const
{
    // Goes through the items rather than the picked set, which keeps the codes in the order
    // listed.
    QJsonArray codes;
    for (const CodeCandidate& token : tokens.items()) {
        if (tokens.isPicked(token))
            codes.append(token.reduced);
    }
    // The login text holds passwords, so it goes along only if a login is picked.
    if (logins.picked().isEmpty())
        return {{"tokens", codes}};

    // A QSet has no defined order, so the indexes are sorted: 7, 2 and 5 are sent as 2, 5, 7.
    QList<qint64> sorted = logins.picked().values();
    std::ranges::sort(sorted);
    QJsonArray indexes;
    std::ranges::copy(sorted, std::back_inserter(indexes));
    return {{"tokens", codes}, {"text", m_loginText}, {"logins", indexes}, {"policy", policy()}};
}

Task<> Import::save()
{
    // canSave() is false while busy, and nothing waits between this test and setting `busy`, so a
    // second click cannot start a second save.
    if (!canSave())
        co_return;
    const auto self = shared_from_this();
    busy = true;
    try {
        const QJsonValue answer = co_await Engine::shared().call("import_save", picks());
        const Batch batch;
        result = resultSentence(answer.toObject());
        // Wiped on success only: after a failure the user may try again, and picks() needs the
        // text for that.
        wipe(m_loginText);
        camera = false;
        problem = std::nullopt;  // or a failed first try would still be shown under the success
    } catch (const ZelkError& error) {
        problem = error.message;
    }
    busy = false;
}

void Import::trashSourceFile()
{
    const std::optional<QString> path = sourceFile();
    if (!path)
        return;
    const Batch batch;
    const QFileInfo file(*path);
    // A file that is already gone counts as done, the same as one that was moved.
    if (!file.exists() || Platform::shared().workspace().moveToTrash(*path)) {
        sourceFile = std::nullopt;
        problem = std::nullopt;
        return;
    }
    // Moving a file away changes its folder, so the folder's permission is the one that matters.
    const bool readOnly = !QFileInfo(file.absolutePath()).isWritable();
    problem = "couldn't move " + file.fileName() + " to the Trash: "
        + (readOnly ? "its folder is read-only" : "there is no usable Trash on its disk") + ". delete it yourself";
}

}  // namespace zelk
