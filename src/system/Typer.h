// Types a text into the application in front, when the service asks.
#pragma once

#include "core/Shared.h"
#include "core/Turns.h"

#include <QStringList>

namespace zelk {

class Typer : public Shared<Typer> {
public:
    Typer() = default;

    /// Gives the name of the application that got the text, or fails with a `ZelkError`. Texts never interleave,
    /// and typing stops the moment another window comes to the front.
    static Task<QString> type(QString text, QStringList allowedApps, bool anyApp);

private:
    Turns m_turns;
};

}  // namespace zelk
