#include "model/CardInfo.h"
#include "model/CardInput.h"
#include "support/FakeClock.h"
#include "support/Printing.h"

#include <gmock/gmock.h>

using namespace zelk;

TEST(Card, TheBrandComesFromTheFirstDigits)
{
    const std::pair<const char*, const char*> cases[] = {{"4111 1111", "Visa"}, {"5", "Card"}, {"55", "Mastercard"},
        {"2221", "Mastercard"}, {"2720", "Mastercard"}, {"2721", "Card"}, {"37", "American Express"}, {"9792", "Troy"},
        {"6500", "Discover"}, {"644", "Discover"}, {"6200", "UnionPay"}, {"3530", "JCB"}, {"3600", "Diners Club"},
        {"30", "Card"}, {"", "Card"}, {"٤111", "Card"}};
    for (const auto& [number, brand] : cases)
        EXPECT_EQ(CardInfo::brandOf(number), brand) << number;
}

TEST(Card, NumbersAreGroupedAndChecked)
{
    EXPECT_EQ(CardInfo::grouped("3782x82246310005"), "3782 822463 10005");
    EXPECT_EQ(CardInfo::grouped("6200000000000000005"), "6200 0000 0000 0000 005");
    EXPECT_EQ(CardInfo::grouped("none"), "");
    EXPECT_TRUE(CardInfo::luhn("4242 4242-4242 4242"));
    for (const char* number : {"4242.4242.4242.4242", "4242424242424241", "00000000000", "00000000000000000000"})
        EXPECT_FALSE(CardInfo::luhn(number)) << number;

    using Status = CardInput::Status;
    const std::pair<const char*, Status> cases[] = {{"x", {Status::empty}}, {"4242", {Status::needs, 12}},
        {"378282246310005", {Status::valid}}, {"36", {Status::needs, 12}}, {"38", {Status::needs, 14}},
        {"100000000000", {Status::needs, 1}}, {"4242424242424241", {Status::invalid}},
        {"42424242424242426", {Status::invalid}}};
    for (const auto& [number, status] : cases)
        EXPECT_EQ(CardInput::status(number), status) << number;
}

TEST(Card, AnExpiryLastsThroughItsMonth)
{
    const FakeClock clock;
    for (const char* text : {"12/26", "1226", "122026", "12 - 2026"})
        EXPECT_EQ(CardInfo::parse(text), (CardInfo::Expiry{12, 2026})) << text;
    for (const char* text : {"", "13/26", "12/2/26", "126", "1/99999999999999999999"})
        EXPECT_EQ(CardInfo::parse(text), std::nullopt) << text;
    EXPECT_EQ(CardInput::expiryNote("06/26"), (CardInput::ExpiryNote{"Jun 2026", false}));
    EXPECT_EQ(CardInput::expiryNote("05/26"), (CardInput::ExpiryNote{"May 2026", true}));
    EXPECT_EQ(CardInput::expiryNote("1/26"), std::nullopt);
    EXPECT_TRUE(CardInfo{.expiry = "12/25"}.expired());
    EXPECT_FALSE(CardInfo{.expiry = "soon"}.expired());
}

TEST(Card, FieldsAreTidiedAsTheyAreTyped)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {{"", "1", "1"}, {"1", "13", "1"},
        {"0", "00", "0"}, {"", "4", "04/"}, {"1", "1/", "01/"}, {"1", "12", "12/"}, {"12/", "12", "12"},
        {"12/26", "12/267", "12/26"}, {"", "1/26", "01/26"}, {"", "12/2026", "12/26"}, {"", "1/2026", "01/26"},
        {"", "122026", "12/26"}, {"1", "", ""}};
    for (const auto& [old, typed, shown] : cases)
        EXPECT_EQ(CardInput::expiry(typed, old), shown) << typed;
    EXPECT_EQ(CardInput::postal("sw1a 1aa!-é2345"), "SW1A 1AA-2");
}
