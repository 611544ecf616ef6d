#include "model/CardInput.h"

#include "core/Strings.h"
#include "model/CardInfo.h"

#include <QLocale>
#include <QRegularExpression>

namespace zelk::CardInput {
namespace {

/// Up to four digits, month then year, from whatever was typed or pasted.
QString expiryDigits(const QString& typed)
{
    static const QRegularExpression separators("[^0-9]+");
    const QStringList runs = typed.split(separators, Qt::SkipEmptyParts);

    QString digits = runs.join(QString());
    if (runs.size() >= 2 && runs[1].size() == 4)
        digits = runs[0].rightJustified(2, u'0') + runs[1].last(2);  // without the 0, 1/2026 would become 12/6
    else if (runs.size() >= 2 && runs[0].size() == 1)
        digits = u'0' + runs[0] + runs[1];
    else if (runs.size() == 1 && digits.size() == 6)
        digits.remove(2, 2);

    if (!digits.isEmpty() && digits.front() >= u'2')
        digits.prepend(u'0');
    if (const int month = digits.left(2).toInt(); month < 1 || month > 12)
        digits.truncate(1);
    return digits.left(4);
}

}  // namespace

QString digits(const QString& text)
{
    return keeping(text, isAsciiDigit);
}

QList<int> lengths(const QString& digits)
{
    const QString brand = CardInfo::brandOf(digits);
    if (brand == u"American Express")
        return {15};
    if (brand == u"Diners Club" && digits.startsWith(u"36"))
        return {14};
    if (brand == u"UnionPay")
        return {16, 17, 18, 19};
    if (brand == u"Card")
        return {12, 13, 14, 15, 16, 17, 18, 19};
    return {16};
}

Status status(const QString& number)
{
    const QString typed = digits(number);
    if (typed.isEmpty())
        return {Status::empty};
    const QList<int> allowed = lengths(typed);
    if (allowed.contains(typed.size()) && CardInfo::luhn(typed))
        return {Status::valid};
    for (const int length : allowed) {
        if (length > typed.size())
            return {Status::needs, int(length - typed.size())};
    }
    return {Status::invalid};
}

QString expiry(const QString& typed, const QString& old)
{
    QString digits = expiryDigits(typed);
    const bool deleting = typed.size() < old.size();  // then the slash may go
    if (digits.size() > 2 || (digits.size() == 2 && !deleting))
        return digits.insert(2, u'/');
    if (digits == u"1" && typed.endsWith(u'/'))
        return "01/";
    return digits;
}

std::optional<ExpiryNote> expiryNote(const QString& expiry)
{
    const std::optional<CardInfo::Expiry> end = CardInfo::parse(expiry);
    if (!end || expiry.size() != 5)
        return std::nullopt;
    return ExpiryNote{
        .label = QLocale().monthName(end->month, QLocale::ShortFormat) + u' ' + QString::number(end->year),
        .expired = end->passed(),
    };
}

QString postal(const QString& text)
{
    const auto allowed = [](char32_t point) {
        return isAsciiUpper(point) || isAsciiDigit(point) || point == U' ' || point == U'-';
    };
    return keeping(text.toUpper(), allowed).left(10);
}

}  // namespace zelk::CardInput
