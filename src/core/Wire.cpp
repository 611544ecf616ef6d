/*
 * Builds the lines that go out and cuts the bytes that come in back into messages. `Reader::feed`
 * gathers a line in `m_unfinished` until its newline arrives, then parses it. A line over the
 * limit goes through `m_outline` instead, which scans it character by character and holds on to
 * little more than types and ids. A line that fails to parse gets the same scan, and `refuse`
 * turns what was found into refusals that wait for `takeRefusals`.
 */
#include "core/Wire.h"

#include <QJsonDocument>

namespace zelk::Wire {
namespace {

// Compact JSON escapes a newline inside a string, so the one added here is the only one in the
// line and `Reader` can split on it.
QByteArray line(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// Parses a second time just to learn the reason, so it is called only for a line that has already
// failed.
bool isNestedTooDeep(const QByteArray& line)
{
    QJsonParseError error{};
    QJsonDocument::fromJson(line, &error);
    return error.error == QJsonParseError::DeepNesting;
}

}  // namespace

QByteArray request(qint64 id, const QString& op, const QJsonObject& args)
{
    return line({{"type", "req"}, {"id", id}, {"op", op}, {"args", args}});
}

QByteArray success(qint64 id, const QJsonValue& result)
{
    return line({{"type", "res"}, {"id", id}, {"ok", true}, {"result", result}});
}

QByteArray failure(qint64 id, const ZelkError& error)
{
    const QJsonObject details{{"code", error.code}, {"message", error.message}};
    return line({{"type", "res"}, {"id", id}, {"ok", false}, {"error", details}});
}

QByteArray event(const QString& name, const QJsonObject& data)
{
    return line({{"type", "event"}, {"event", name}, {"data", data}});
}

// Given `{"a":1}` with its newline and then `{"b"`, it returns one message and holds `{"b"` for
// the next call.
QList<Json> Reader::feed(QByteArrayView bytes)
{
    QList<Json> messages;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        // Tested before appending, so `m_unfinished` never outgrows the limit. A line of exactly
        // 67108864 bytes still passes.
        if (!m_tooLong && m_unfinished.size() + piece.size() > longestLine) {
            m_tooLong = true;
            // The outline follows quotes and depth from the start of the line, so it needs the
            // held bytes before the current piece.
            m_outline.feed(std::exchange(m_unfinished, {}));
        }
        if (m_tooLong)
            m_outline.feed(piece);
        else
            m_unfinished.append(piece);
        if (end < 0)
            break;

        // Flag and outline are both reset here, or the next line would be scanned with this one's
        // state.
        if (std::exchange(m_tooLong, false)) {
            refuse(
                std::exchange(m_outline, {}), QString("longer than the %1 MiB that zelk reads").arg(longestLine >> 20));
            continue;
        }
        QByteArray line = std::exchange(m_unfinished, {});
        // A request that was dropped for one bad byte would leave its caller waiting for ever.
        if (!QUtf8StringView(line).isValidUtf8())
            line = QString::fromUtf8(line).toUtf8();
        if (std::optional<Json> message = Json::parse(line)) {
            messages.append(std::move(*message));
        } else {
            Outline outline;
            outline.feed(line);
            refuse(outline, isNestedTooDeep(line) ? "nested deeper than zelk reads" : "no single JSON object");
        }
    }
    return messages;
}

void Reader::refuse(const Outline& outline, const QString& why)
{
    // One refusal for each object that names a type, even without an id. A line with none is
    // dropped silently.
    for (const Outline::Message& message : outline.messages) {
        if (message.type.isEmpty())
            continue;
        const QString type = QString::fromUtf8(message.type);
        const QString noun = type == u"res" ? "that reply" : type == u"req" ? "that request" : "that message";
        m_refusals.append({type, message.id, ZelkError("bad_request", noun + " is " + why)});
    }
}

// A state machine whose state outlives the call, so a line may be split anywhere. In
// `{"type":"req","id":7}` the brace adds a message, the first string fills `key`, the colon clears
// `atKey`, and `req` goes to `type`. The closing brace ends the number and sets the id to 7.
void Reader::Outline::feed(QByteArrayView bytes)
{
    // Enough for the names and values looked for; longer ones are none of them.
    constexpr qsizetype kept = 24;
    // Far more than a sender puts on one line by mistake, and few enough for a line of endless objects.
    constexpr qsizetype mostMessages = 64;
    const auto keep = [](QByteArray& into, char character) {
        if (into.size() < kept)
            into.append(character);
    };
    for (const char character : bytes) {
        // Inside a string, braces, colons and commas mean nothing, and an escaped quote doesn't
        // end it.
        if (inText) {
            if (escaped)
                escaped = false;
            else if (character == '\\')
                escaped = true;
            else if (character == '"')
                inText = inKey = inType = false;
            else if (inKey)
                keep(key, character);
            else if (inType)
                keep(messages.back().type, character);
            continue;
        }
        const bool atOutermost = inObject && depth == outermost;
        // A fraction or an exponent is kept too, so that such a number is read as none.
        const bool inNumber = character == '-' || (character >= '0' && character <= '9')
            || (!number.isEmpty() && QByteArrayView(".eE+").contains(character));
        if (atOutermost && key == "id" && !atKey && inNumber) {
            keep(number, character);
            continue;
        }
        // The character that ends a number is often a comma or brace, so it goes on to the switch
        // below. For `7.5` or `1e3` the conversion fails and the id is none.
        if (atOutermost && !number.isEmpty()) {
            bool read = false;
            const qint64 value = number.toLongLong(&read);
            messages.back().id = read ? std::optional(value) : std::nullopt;
            number.clear();
        }
        switch (character) {
        case '"':
            inText = true;
            inKey = atOutermost && atKey;
            inType = atOutermost && !atKey && key == "type";
            if (inKey)
                key.clear();
            if (inType)
                messages.back().type.clear();
            break;
        case '{':
        case '[':
            // The objects of a list at the top are messages too, sent as one by mistake.
            if (depth == 0)
                outermost = character == '[' ? 2 : 1;
            // For `[{` the list sets `outermost` to 2 and the brace reaches it. Objects past the
            // 64th leave `inObject` false, so their keys are ignored.
            if (++depth == outermost) {
                inObject = character == '{' && messages.size() < mostMessages;
                if (inObject)
                    messages.append(Message());
                key.clear();
            }
            atKey = inObject && depth == outermost;
            break;
        case '}':
        case ']':
            if (--depth < outermost)
                inObject = false;
            break;
        case ':':
            atKey = false;
            break;
        case ',':
            atKey = atOutermost;
            break;
        default:
            break;
        }
    }
}

}  // namespace zelk::Wire
