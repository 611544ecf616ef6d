/*
 * Checks that wiping overwrites the buffer that implicitly shared copies still point to, while a
 * separate copy, a literal and borrowed bytes keep their contents.
 */
#include "core/Memory.h"

#include <gmock/gmock.h>

using namespace zelk;

TEST(Memory, AWipedSecretIsZeroInEveryCopyButNotInOneOfOurOwn)
{
    QString secret = QString::fromUtf8("pässword 🔑");
    const QString shared = secret;
    const QString owned = own(shared);
    const QByteArray utf8 = owned.toUtf8();
    QByteArray bytes = utf8;
    wipe(secret);
    EXPECT_TRUE(secret.isNull());
    // Eleven UTF-16 units: eight letters, a space, and a surrogate pair for the key sign.
    EXPECT_EQ(shared, QString(11, QChar(0)));
    EXPECT_EQ(owned, QString::fromUtf8("pässword 🔑"));
    wipe(bytes);
    EXPECT_EQ(utf8, QByteArray(utf8.size(), '\0'));

    // Characters in read-only memory, or that another owns, stay.
    QString literal = QStringLiteral("literal");
    wipe(literal);
    EXPECT_EQ(QStringLiteral("literal"), u"literal");
    static const char raw[] = "raw";
    QByteArray borrowed = QByteArray::fromRawData(raw, 3);
    wipe(borrowed);
    EXPECT_STREQ(raw, "raw");
}
