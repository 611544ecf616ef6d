/*
 * Answers a request by its operation's name. Operations that open a dialog are tried first, then
 * the table, whose functions each wrap their outcome in a JSON object; an unknown name fails with
 * "bad_request". The functions are coroutines that take their arguments by value, so these stay
 * valid while the user is being waited for.
 */
#include "app/Serve.h"

#include "engine/Engine.h"
#include "features/approvals/ServiceDialogs.h"
#include "model/ApprovalReason.h"
#include "system/Auth.h"
#include "system/QR.h"
#include "system/Typer.h"

namespace zelk {
namespace {

Task<QJsonObject> approve(Json args)
{
    const QString reason = approvalReason(args, "use it");
    // With an `ask`, the approval can be withdrawn by that name while it waits, and `Auth::reply`
    // shapes the result; without one, the result is a plain yes or no.
    if (const std::optional<QString> ask = args.text("ask"))
        co_return Auth::reply(co_await Auth::approve(reason, ask));
    co_return QJsonObject{{"approved", co_await Auth::approve(reason)}};
}

Task<QJsonObject> unlock(Json args)
{
    const QString reason = "unlock itself, because " + args.text("agent", "an agent") + " wants to use it";
    co_return QJsonObject{{"unlocked", co_await Engine::shared().unlock(reason)}};
}

Task<QJsonObject> typeText(Json args)
{
    const QString app = co_await Typer::type(args.text("text", {}), args.texts("apps"), args.flag("any", false));
    co_return QJsonObject{{"app", app}};
}

QJsonObject payloads(const QStringList& texts)
{
    return {{"payloads", QJsonArray::fromStringList(texts)}};
}

/// Standard Base64 and nothing else; Qt's own check lets missing padding pass.
std::optional<QByteArray> fromBase64(const std::optional<QString>& text)
{
    // The length check catches missing padding: "QUI" has three characters and is refused, "QUI="
    // has four and decodes to "AB".
    if (!text || text->size() % 4 != 0)
        return std::nullopt;
    const auto result = QByteArray::fromBase64Encoding(text->toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? std::optional(*result) : std::nullopt;
}

Task<QJsonObject> decodeQR(Json args)
{
    const std::optional<QByteArray> image = fromBase64(args.text("png"));
    // A missing image and a malformed one end alike here.
    if (!image)
        throw ZelkError("bad_request", "no image");
    co_return payloads(co_await QR::decodeData(*image));
}

Task<QJsonObject> scanScreen(Json)
{
    co_return payloads(co_await QR::scanScreen());
}

constexpr std::pair<QStringView, Task<QJsonObject> (*)(Json)> operations[] = {
    {u"approve", approve},
    {u"unlock", unlock},
    {u"type_text", typeText},
    {u"decode_qr", decodeQR},
    {u"scan_screen", scanScreen},
};

}  // namespace

Task<QJsonObject> serve(QString op, Json args)
{
    // `args` must still be whole after this, as the table's function gets it when no dialog takes
    // the operation.
    if (std::optional<Task<QJsonObject>> dialog = openDialogFor(op, args))
        co_return co_await *dialog;
    for (const auto& [name, answer] : operations) {
        // Moving inside the loop is fine, because the match also leaves it.
        if (op == name)
            co_return co_await answer(std::move(args));
    }
    throw ZelkError("bad_request", "the app doesn't know `" + op + "`");
}

}  // namespace zelk
