/*
 * Reduces typed text to its first numeric characters; `complete` checks the count alone, not that
 * they are numeric.
 */
#include "model/Pin.h"

#include "core/Strings.h"

namespace zelk::Pin {

QString filtered(const QString& typed)
{
    return characters(keeping(typed, isNumeric)).mid(0, length).join(QString());
}

bool complete(const QString& pin)
{
    return characterCount(pin) == length;
}

}  // namespace zelk::Pin
