/*
 * Holds the readers of outside data to their strictness: JSON fields give a value only in the type
 * asked for, dates are read in one form, and the line reader yields whole messages while dropping
 * bad lines. The reader keeps state between feeds: the unfinished line, and refusals that are
 * fetched separately from the messages. Distances are measured from a fake clock, so their wording
 * stays fixed.
 */
#include "core/Dates.h"
#include "core/Wire.h"
#include "support/FakeClock.h"
#include "support/Printing.h"

#include <gmock/gmock.h>

using namespace zelk;

TEST(Json, AValueOfTheWrongTypeCountsAsMissing)
{
    const Json json =
        R"({"number": 1, "half": 1.5, "huge": 1e300, "text": "1", "mixed": ["a", 1, {}], "zero": 0})"_json;
    EXPECT_EQ(json.text("number", "default"), "default");
    EXPECT_EQ(json.flag("number"), std::nullopt);
    EXPECT_EQ(json.integer("number"), 1);
    EXPECT_EQ(json.integer("zero"), 0);
    // 1.5 is no integer, 1e300 fits in no 64-bit one, and the string "1" is not converted.
    for (const char* key : {"half", "huge", "text", "absent"})
        EXPECT_EQ(json.integer(key), std::nullopt) << key;
    // One element of another type empties the whole list, so "a" is lost here and {} below.
    EXPECT_TRUE(json.texts("mixed").isEmpty());
    EXPECT_TRUE(json.objects("mixed").isEmpty());
}

TEST(Dates, OnlyInternetDateTimesToTheSecondAreRead)
{
    const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    // The same instant with other offsets: 14:30 less 2:30 is 12:00, and 23:00 plus 13 hours is
    // noon of the next day.
    for (const QString text : {"2026-03-01T12:00:00Z", "2026-03-01T14:30:00+02:30", "2026-02-28T23:00:00-13:00"})
        EXPECT_EQ(Dates::parse(text), noon) << qPrintable(text);
    for (const QString text : {"", "2026-03-01", "2026-03-01T12:00:00", "2026-03-01T12:00:00.5Z",
             "2026-02-30T12:00:00Z", "2026-03-01 12:00:00Z", "2026-03-01T12:00:00+25:00", "2026-03-01T12:00:00Zx"})
        EXPECT_EQ(Dates::parse(text), std::nullopt) << qPrintable(text);
}

TEST(Dates, ADistanceIsToldInItsLargestUnit)
{
    const FakeClock clock;
    const std::pair<qint64, const char*> cases[] = {{0, "now"}, {-59, "59 seconds ago"}, {-300, "5 minutes ago"},
        {7200, "in 2 hours"}, {-86400, "yesterday"}, {-86400 * 15, "2 weeks ago"}, {-86400 * 400, "last year"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Dates::relative(Clock::now().addSecs(seconds)), text);
    EXPECT_EQ(Dates::format(Clock::now(), "yMMMd"), "Jun 17, 2026");
}

TEST(Wire, BadLinesAreDroppedAndTheNextOneIsRead)
{
    Wire::Reader reader;
    const QByteArray junk = "\n[1]\n7\n{\"a\":\n{\"a\":\"\xff\n{\"a\":" + QByteArray(100'000, '[') + "\n";
    // The last piece has no line end, so it waits in the reader until the next feed completes it
    // as {"n":3}.
    const QList<Json> messages = reader.feed(junk + "{\"n\":1}\n{\"n\":2}\n{\"n\"");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].integer("n"), 2);
    EXPECT_EQ(reader.feed(":3}\n").value(0).integer("n"), 3);
}

TEST(Wire, BytesThatAreNoUtf8StandForReplacementCharacters)
{
    Wire::Reader reader;
    // Each stray byte costs one character: \xff and \xfe give two, and the cut-off \xc3 gives one
    // without swallowing the quote after it. The encoded surrogate in the key gives three, one for
    // each byte.
    const QList<Json> messages = reader.feed("{\"a\":\"x\xff\xfey\xc3\"}\n{\"b\xed\xa0\x80\":1}\n");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text("a"), u"x\ufffd\ufffdy\ufffd");
    EXPECT_EQ(messages[1].raw().keys(), QStringList{QStringView(u"b\ufffd\ufffd\ufffd").toString()});
}

TEST(Wire, AHugeLineMayArriveInSmallReads)
{
    const QString text(20'000'000, u'x');
    const QByteArray line = Wire::success(1, text);
    Wire::Reader reader;
    QList<Json> messages;
    // About 200,000 reads of 100 bytes; searching the whole buffer again at each would scan some
    // two terabytes.
    for (qsizetype at = 0; at < line.size(); at += 100)
        messages += reader.feed(QByteArrayView(line).sliced(at, std::min<qsizetype>(100, line.size() - at)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text("result") == text);
}

TEST(Wire, ALineTooLongOrNestedTooDeepIsRefusedWithTheIdOfItsRequest)
{
    // A patch nested 1,023 levels deep, with the keys in the order in which Qt writes them.
    const QByteArray deep = R"({"args":{"patch":)" + QByteArray(1023, '[') + QByteArray(1023, ']')
        + R"(},"id":8,"op":"upsert","type":"req"})" + "\n";
    const QByteArray longest = Wire::request(9, "x", {{"text", QString(Wire::Reader::longestLine, u'x')}});

    Wire::Reader reader;
    // Two objects around 1,023 arrays make 1,025 levels.
    QList<Json> messages = reader.feed(deep);
    for (qsizetype at = 0; at < longest.size(); at += 1 << 20)
        messages += reader.feed(QByteArrayView(longest).sliced(at, std::min<qsizetype>(1 << 20, longest.size() - at)));
    messages += reader.feed(
        R"({"type":"res","id":"7","result":")" + QByteArray(Wire::Reader::longestLine, 'y') + "\"}\n{\"n\":1}\n");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].integer("n"), 1);

    const QList<Wire::Reader::Refusal> refusals = reader.takeRefusals();
    ASSERT_EQ(refusals.size(), 3);
    // In the first line the id follows the nested part, so the reader can't stop where the nesting
    // gets too deep. In the third the id is the string "7", which counts as none.
    const std::tuple<QString, std::optional<qint64>, const char*> expected[] = {
        {"req", 8, "nested deeper"}, {"req", 9, "longer than the 64 MiB"}, {"res", std::nullopt, "longer"}};
    for (int index = 0; index < 3; ++index) {
        const auto& [type, id, why] = expected[index];
        EXPECT_EQ(refusals[index].type, type);
        EXPECT_EQ(refusals[index].id, id);
        EXPECT_EQ(refusals[index].error.code, "bad_request");
        EXPECT_THAT(refusals[index].error.message.toStdString(), testing::HasSubstr(why));
    }
}
