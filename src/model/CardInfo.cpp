#include "model/CardInfo.h"

#include "core/CardBrand.h"
#include "core/Clock.h"
#include "core/Strings.h"

#include <QRegularExpression>

namespace zelk {
namespace {

/// The numerals of any script.
QString numerals(const QString& text)
{
    return keeping(text, [](char32_t point) { return QChar::isNumber(point); });
}

}  // namespace

bool CardInfo::Expiry::passed() const
{
    const QDate today = Clock::now().toLocalTime().date();
    return std::pair(year, month) < std::pair(qint64(today.year()), today.month());
}

std::optional<CardInfo> CardInfo::decode(const std::optional<Json>& json)
{
    if (!json)
        return std::nullopt;
    return CardInfo{
        .brand = json->text("brand", "Card"), .last4 = json->text("last4", {}), .expiry = json->text("expiry")};
}

QString CardInfo::label() const
{
    return last4.isEmpty() ? brand : brand + " •••• " + last4;
}

bool CardInfo::expired() const
{
    const std::optional<Expiry> end = parse(expiry.value_or(QString()));
    return end && end->passed();
}

QString CardInfo::brandOf(const QString& number)
{
    return cardBrand(numerals(number));
}

QString CardInfo::grouped(const QString& number)
{
    const QList<uint> digits = numerals(number).toUcs4();
    QStringList parts;
    qsizetype next = 0;
    for (const int size : groups(digits.size())) {
        QString& part = parts.emplace_back();
        for (const char32_t digit : digits.sliced(std::exchange(next, next + size), size))
            part.append(QChar::fromUcs4(digit));
    }
    return parts.join(u' ');
}

QList<int> CardInfo::groups(qsizetype count)
{
    if (count == 14 || count == 15)
        return {4, 6, int(count) - 10};
    QList<int> sizes(count / 4, 4);
    if (count % 4 != 0)
        sizes.append(int(count % 4));
    return sizes;
}

bool CardInfo::luhn(const QString& number)
{
    const QList<uint> digits =
        keeping(number, [](char32_t point) { return !QChar::isSpace(point) && point != U'-'; }).toUcs4();
    if (digits.size() < 12 || digits.size() > 19)
        return false;
    int sum = 0;
    for (qsizetype fromRight = 0; fromRight < digits.size(); ++fromRight) {
        const int value = QChar::digitValue(digits[digits.size() - 1 - fromRight]);
        if (value < 0)
            return false;
        sum += fromRight % 2 == 0 ? value : 2 * value - (value > 4 ? 9 : 0);
    }
    return sum % 10 == 0;
}

std::optional<CardInfo::Expiry> CardInfo::parse(const QString& expiry)
{
    static const QRegularExpression separators(R"(\P{N}+)");
    QStringList pieces = expiry.split(separators, Qt::SkipEmptyParts);
    if (pieces.size() == 1 && (pieces[0].size() == 4 || pieces[0].size() == 6))
        pieces = {pieces[0].first(2), pieces[0].sliced(2)};
    if (pieces.size() != 2)
        return std::nullopt;

    bool yearRead = false;
    const int month = pieces[0].toInt();
    const qint64 year = pieces[1].toLongLong(&yearRead);
    if (!yearRead || month < 1 || month > 12)
        return std::nullopt;
    return Expiry{.month = month, .year = year < 100 ? year + 2000 : year};
}

}  // namespace zelk
