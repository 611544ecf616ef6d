/*
 * Sorts the arguments into three outcomes: none lets the program run, a question about it is
 * answered on `out` with status 0, and anything else is refused on `errors` with status 2. `main`
 * consults this before Qt exists and again with what Qt left of the arguments.
 */
#include "app/CommandLine.h"

#include "system/Updates.h"

namespace zelk::CommandLine {
namespace {

constexpr auto help = R"(Usage: zelk-app [--help | --version]

The desktop side of zelk, a credential vault that AI agents use on your behalf: it
starts the zelk service beside it, which keeps your vault in
~/Library/Application Support/zelk/vault.kdbx, and it asks you before an agent does
what you haven't allowed. It stays in the tray; started again, it brings forward the
window of the zelk that runs.

It takes no other argument. For a development run, ZELK_HOME names another support
folder, and your vault, keyring and login item are left alone; scripts/run --demo in
the source tree starts one on a throwaway vault of sample entries.
)";

}  // namespace

bool asksAboutProgram(const QStringList& arguments)
{
    // Keep these in step with `answer`: one that is listed only here would be refused without a
    // desktop.
    return arguments.contains("--help") || arguments.contains("-h") || arguments.contains("--version");
}

std::optional<int> answer(const QStringList& arguments, QTextStream& out, QTextStream& errors)
{
    if (arguments.isEmpty())
        return std::nullopt;
    // Help wins over the version, and over unknown arguments beside it.
    if (arguments.contains("--help") || arguments.contains("-h")) {
        out << help;
        return 0;
    }
    if (arguments.contains("--version")) {
        out << "zelk " << Updates::version() << '\n';
        return 0;
    }
    errors << "zelk-app: it takes no argument such as " << arguments.first() << "; zelk-app --help says what it does\n";
    return 2;
}

}  // namespace zelk::CommandLine
