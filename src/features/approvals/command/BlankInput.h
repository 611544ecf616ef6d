// What the user has put into one blank of a command.
#pragma once

#include "core/Observe.h"
#include "model/requests/CommandRequest.h"

namespace zelk {

/// One blank for each name, as careful as the most careful of those that it stands for.
QList<CommandBlank> mergedByName(const QList<CommandBlank>& blanks);

class BlankInput {
public:
    explicit BlankInput(CommandBlank blank);

    const CommandBlank blank;
    const QString placeholder;  // "{{name}}"
    Property<QString> text;
    Property<bool> shown;
    Property<bool> remember;

    /// Whether the value stored for another use goes here. It takes the place of what was typed.
    bool reused() const { return m_reused(); }
    void setReused(bool reused);

    bool masked() const { return blank.secret && !shown(); }
    bool filled() const;
    /// What stands for it in the command; none while it has nothing.
    std::optional<QString> shownValue() const;
    /// The prompt of its empty field.
    QString prompt() const;

private:
    Property<bool> m_reused;
};

}  // namespace zelk
