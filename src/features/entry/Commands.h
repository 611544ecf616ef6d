// Command lines as an entry's page shows them.
#pragma once

#include "kit/controls/TextLayout.h"
#include "model/Entry.h"

namespace zelk::Commands {

/// One word of a shell's command line, quoted unless it is harmless.
QString shellWord(const QString& word);

/// How a script gets a key. Without a `variable`, the usual one for the key's site stands in.
QString example(const Entry& key, const QString& variable);

/// A template with its blanks picked out, those called `blank` most of all.
TextRuns painted(const QString& command, const QString& blank);

}  // namespace zelk::Commands
