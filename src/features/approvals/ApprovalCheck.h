// The last step of allowing a change or a command: the service's PIN, or the device-owner prompt.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

namespace zelk {

class ApprovalCheck {
public:
    struct Terms {
        QString reason;  // what the prompt says
        std::optional<QString> ask;
        bool pin = false;  // the service wants its PIN where there is no Touch ID
        // The dialog's two buttons, which the failure texts name.
        QString verb;
        QString refusal;
    };

    explicit ApprovalCheck(Terms terms);

    const Terms terms;
    Property<bool> usePIN;  // only ever goes from true to false
    Property<bool> busy;
    Property<std::optional<QString>> problem;
    Property<bool> missedPIN;  // a wrong one has been tried

    const QString& pin() const { return m_pin(); }
    /// Keeps what can be part of a PIN.
    void setPIN(const QString& typed);

    bool ready() const;
    /// The symbol on the main button.
    QString symbol() const;

    /// Whether the user passed; if not, `problem` says why. The caller keeps this object alive.
    Task<bool> confirm();

private:
    Task<bool> checkPIN();
    Task<bool> prompt();

    Property<QString> m_pin;
};

}  // namespace zelk
