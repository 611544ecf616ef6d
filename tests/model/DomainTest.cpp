#include "model/Domain.h"
#include "support/Printing.h"

#include <QLocale>
#include <gmock/gmock.h>

using namespace zelk;

TEST(Domain, AnythingTypedIsReducedToItsHost)
{
    const std::pair<const char*, const char*> cases[] = {
        {" HTTPS://ada:p@ss@WWW.Example.com:8443/a?b#c\n", "example.com"}, {"www.www.a.com..", "www.a.com"},
        {"a.com/x@b.com", "a.com"}, {"localhost:3000", "localhost"}, {"127.0.0.001", "127.0.0.001"},
        {"bücher.de", "bücher.de"}, {"हिंदी.भारत", "हिंदी.भारत"}, {"a.xn--p1ai", "a.xn--p1ai"}};
    for (const auto& [typed, host] : cases)
        EXPECT_EQ(Domain::normalize(typed), host);

    const QString refused[] = {"", "com", "a..com", "256.1.1.1", "1.1.1.+1", "-a.com", "a-.com", "a_b.com", "a.c",
        "a.c0m", "[::1]:80", "../x", "/a.com", "a\n.com", QString(64, u'a') + ".com"};
    for (const QString& typed : refused)
        EXPECT_EQ(Domain::normalize(typed), std::nullopt) << qPrintable(typed);
}

TEST(Domain, EndingsFollowTheRegion)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"en_GB", {"com", "co.uk", "gb"}}, {"de_DE", {"com", "de"}}, {"C", {"com"}}, {"en_US", {"com"}}};
    for (const auto& [locale, endings] : cases) {
        QLocale::setDefault(QLocale(locale));
        EXPECT_EQ(Domain::endings(), endings);
    }
}
