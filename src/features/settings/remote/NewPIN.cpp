/*
 * Filters both entries as they are typed and judges them together: problem() words what is wrong,
 * while ready() decides whether the PIN can be set.
 */
#include "features/settings/remote/NewPIN.h"

#include "model/Pin.h"

namespace zelk {

void NewPIN::setPin(const QString& typed)
{
    m_pin = Pin::filtered(typed);
    // Moves on only while the second field is empty, so correcting the first PIN later does not
    // pull the focus away.
    if (Pin::complete(pin()) && repeated().isEmpty())
        focus = Field::second;
}

void NewPIN::setRepeated(const QString& typed)
{
    m_repeated = Pin::filtered(typed);
}

std::optional<QString> NewPIN::problem() const
{
    if (easy(pin()))
        return "too easy to guess. pick another.";
    // Silent until both are complete, so half a PIN is no mismatch.
    if (Pin::complete(pin()) && Pin::complete(repeated()) && pin() != repeated())
        return "the two don't match.";
    return std::nullopt;
}

bool NewPIN::ready() const
{
    return Pin::complete(pin()) && pin() == repeated() && !easy(pin());
}

bool NewPIN::easy(const QString& pin)
{
    QList<int> values;
    for (const char32_t point : pin.toUcs4()) {
        if (QChar::digitValue(point) >= 0)
            values.append(QChar::digitValue(point));
    }
    if (values.size() != Pin::length)
        return false;
    // 123456 has step 1 throughout and is easy; 135791 starts with step 2 and is not.
    const int step = values[1] - values[0];
    return qAbs(step) <= 1
        && std::ranges::adjacent_find(values, [step](int one, int next) { return next - one != step; }) == values.end();
}

}  // namespace zelk
