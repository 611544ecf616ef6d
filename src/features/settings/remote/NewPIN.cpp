#include "features/settings/remote/NewPIN.h"

#include "core/Strings.h"

namespace zelk {
namespace {

constexpr qsizetype length = 6;

QString digitsOf(const QString& typed)
{
    return characters(keeping(typed, [](char32_t point) { return QChar::isNumber(point); }))
        .mid(0, length)
        .join(QString());
}

bool complete(const QString& digits)
{
    return characterCount(digits) == length;
}

}  // namespace

void NewPIN::setPin(const QString& typed)
{
    m_pin = digitsOf(typed);
    if (complete(pin()) && repeated().isEmpty())
        focus = Field::second;
}

void NewPIN::setRepeated(const QString& typed)
{
    m_repeated = digitsOf(typed);
}

std::optional<QString> NewPIN::problem() const
{
    if (easy(pin()))
        return "too easy to guess. pick another.";
    if (complete(pin()) && complete(repeated()) && pin() != repeated())
        return "the two don't match.";
    return std::nullopt;
}

bool NewPIN::ready() const
{
    return complete(pin()) && pin() == repeated() && !easy(pin());
}

bool NewPIN::easy(const QString& pin)
{
    QList<int> values;
    for (const char32_t point : pin.toUcs4()) {
        if (QChar::digitValue(point) >= 0)
            values.append(QChar::digitValue(point));
    }
    if (values.size() != length)
        return false;
    const int step = values[1] - values[0];
    return qAbs(step) <= 1
        && std::ranges::adjacent_find(values, [step](int one, int next) { return next - one != step; }) == values.end();
}

}  // namespace zelk
