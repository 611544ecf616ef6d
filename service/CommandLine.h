// The commands of the `zelk` program.
#pragma once

#include <QStringList>

namespace zelk::service {

/// Runs the command that the arguments name, without the program's own name, and gives the exit status.
int runCommand(const QStringList& arguments);

}  // namespace zelk::service
