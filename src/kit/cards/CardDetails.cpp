#include "kit/cards/CardDetails.h"

#include "core/Strings.h"
#include "model/CardInfo.h"
#include "model/CardInput.h"

namespace zelk {

QString CardDetails::numberLine() const
{
    const QString numerals = keeping(digits, [](char32_t point) { return QChar::isNumber(point); });
    QStringList places = characters(numerals.isEmpty() ? last4 : numerals);
    if (numerals.isEmpty()) {
        const qsizetype length = brand == u"American Express" ? 15 : 16;
        // Hidden digits come first: for a Visa card with last four 1234, 12 dots go in front; for
        // American Express, 11.
        places.insert(0, std::max<qsizetype>(0, length - places.size()), dot);
    } else {
        const QList<int> allowed = CardInput::lengths(numerals);
        // Picks the shortest allowed length that holds what is typed, which needs `allowed` to
        // ascend. A number longer than all of them is left as it is.
        if (const auto length = std::ranges::lower_bound(allowed, places.size()); length != allowed.end())
            places.resize(*length, dot);
    }

    QStringList groups;
    qsizetype start = 0;
    for (const int size : CardInfo::groups(places.size()))
        groups.append(places.mid(std::exchange(start, start + size), size).join(""));
    // `last4` is not filtered to numerals, so bullets in it are turned into the card's own dots
    // here.
    return groups.join(u' ').replace(u'•', dot);
}

QString CardDetails::shownTitle() const
{
    return title.isEmpty() ? "new card" : title;
}

QString CardDetails::shownHolder() const
{
    return holder.isEmpty() && placeholders ? "YOUR NAME" : holder.toUpper();
}

QString CardDetails::shownExpiry() const
{
    return expiry.isEmpty() && placeholders ? "MM/YY" : expiry;
}

QString CardDetails::shownCVC() const
{
    return cvc.isEmpty() ? "•••" : cvc;
}

}  // namespace zelk
