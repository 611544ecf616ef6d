// A PIN for remote approvals while it is being chosen: six digits, typed twice.
#pragma once

#include "core/Observe.h"

#include <QString>

namespace zelk {

class NewPIN {
public:
    enum class Field { first, second };

    Property<Field> focus = Field::first;

    QString pin() const { return m_pin(); }
    QString repeated() const { return m_repeated(); }
    // Each keeps the first six digits of what was typed.
    void setPin(const QString& typed);
    void setRepeated(const QString& typed);

    std::optional<QString> problem() const;
    bool ready() const;

    /// One digit six times, or a run that rises or falls by one.
    static bool easy(const QString& pin);

private:
    Property<QString> m_pin;
    Property<QString> m_repeated;
};

}  // namespace zelk
