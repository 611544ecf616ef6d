// What the program answers when it is started with arguments: it takes none but those that ask about it.
#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace zelk::CommandLine {

/// Whether the arguments, the program's name left out, ask for help or the version, which need no desktop.
bool asksAboutProgram(const QStringList& arguments);

/// Writes the help, the version, or why it won't run, and gives the exit status; none when the program runs.
std::optional<int> answer(const QStringList& arguments, QTextStream& out, QTextStream& errors);

}  // namespace zelk::CommandLine
