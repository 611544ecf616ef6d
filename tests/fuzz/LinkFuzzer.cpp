// Whatever the service writes, in reads of any size, through the line reader and into every record.
#include "core/Clock.h"
#include "core/Wire.h"
#include "model/Activity.h"
#include "model/ApprovalReason.h"
#include "model/Backup.h"
#include "model/Entry.h"
#include "model/RemoteStatus.h"

using namespace zelk;

namespace {

// Tries one object as each kind of record in turn, whatever it was meant to be. Most results are
// dropped: the aim is to run the decoders, and the methods that work on their fields, on values
// nobody expects.
void decodeAsEverything(const Json& json)
{
    if (const auto trashed = Trashed::decode(json)) {
        trashed->entry.access();
        // An entry without a card gets an empty one, so the expiry is worked out in either case.
        trashed->entry.card.value_or(CardInfo()).expired();
    }
    if (const auto activity = Activity::decode(json)) {
        activity->verb();
        activity->detailBesideCommand();
    }
    if (const auto code = Code::decode(json); code && code->period <= 0)
        qFatal("a period that cannot be divided by");
    Backup::decode(json);
    RemoteStatus::decode(json);
    approvalReason(json, "use it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SystemClock clock;
    const QByteArrayView stream(data, qsizetype(size));
    // From 1 to 61 bytes, taken from the length so that the same input always repeats the same
    // reads. With 130 bytes it is 1 + 8 = 9: fourteen reads of 9 and a last one of 4.
    const qsizetype readSize = 1 + stream.size() % 61;

    Wire::Reader reader;
    QList<Json> messages;
    for (qsizetype at = 0; at < stream.size(); at += readSize)
        messages += reader.feed(stream.sliced(at, std::min(readSize, stream.size() - at)));
    // A second reader gets everything at once. Only the number of messages is compared, not their
    // content.
    Wire::Reader whole;
    if (messages.size() != whole.feed(stream).size())
        qFatal("the size of the reads changed what was read");
    // Refusals are compared by type and id, in order.
    const auto outlines = [](const QList<Wire::Reader::Refusal>& refusals) {
        QList<std::pair<QString, std::optional<qint64>>> found;
        for (const Wire::Reader::Refusal& refusal : refusals)
            found.append({refusal.type, refusal.id});
        return found;
    };
    if (outlines(reader.takeRefusals()) != outlines(whole.takeRefusals()))
        qFatal("the size of the reads changed what was refused");

    for (const Json& message : messages) {
        // A message without a "data" object is decoded itself.
        decodeAsEverything(message.object("data").value_or(message));
        for (const Json& record : message.objects("result"))
            decodeAsEverything(record);
    }
    return 0;
}
