/*
 * Turns a policy's word into a symbol name, into the choices for a kind, or into a sentence on its
 * effect. Symbols are found by the word alone, sentences by the kind's row and then by the word.
 */
#include "model/Policy.h"

namespace zelk::Policy {
namespace {

constexpr std::pair<QStringView, const char*> symbols[] = {
    {u"auto", "bolt.fill"},
    {u"ask", "touchid"},
    {u"never", "nosign"},
    {u"bypass", "lock.open.fill"},
};

// `automatic` has no default, so each row has to supply it. The other three keep the common
// wording unless a row overrides them, as cards do for `ask` and `bypass` but not for `never`.
struct Sentences {
    const char* automatic;
    const char* ask = "agents need your Touch ID each time (one approval lasts 10 minutes)";
    const char* never = "agents can't see or use it";
    const char* bypass = "agents use it without asking, on any site or app, also while you're away";
};

// Cards are not offered "auto", yet `help` can still be asked about it, so that slot repeats the
// "ask" sentence.
constexpr auto everyFill = "agents need your Touch ID for every fill, and you see which site";
// For a value this stands under "auto", "ask" and "bypass" alike: no policy lets it come back
// without a yes.
constexpr auto onlyWithYes = "agents see its name and can leave a blank for it. it only comes back with your yes";

/// In the order of `Kind`.
constexpr std::array<Sentences, allKinds.size()> sentences{{
    {.automatic = "agents use it without asking, only on its website or app"},
    {
        .automatic = everyFill,
        .ask = everyFill,
        .bypass = "agents fill it at any checkout without asking, also while you're away",
    },
    {.automatic = "agents use it without asking, in scripts (zelk run)"},
    {.automatic = "agents use it without asking"},
    {
        .automatic = onlyWithYes,
        .ask = onlyWithYes,
        .never = "agents can't see it, and it doesn't come back in any command",
        .bypass = onlyWithYes,
    },
    {
        .automatic = "agents run any sudo command as root without asking. you only get a notification afterwards",
        .ask = "agents need your Touch ID for every sudo command, and you see the command",
        .bypass = "agents run any sudo command without asking, also while you're away",
    },
}};

}  // namespace

std::optional<QString> symbol(const QString& policy)
{
    for (const auto& [known, name] : symbols) {
        if (known == policy)
            return name;
    }
    return std::nullopt;
}

QList<Option> options(Kind kind)
{
    const QList<Option> all{{"auto", "Auto"}, {"ask", "Touch ID"}, {"never", "Never"}};
    // "auto" must stay first in the list, because it is dropped by position: a card or a value
    // gets Touch ID and Never.
    return offersAuto(kind) ? all : all.sliced(1);
}

QString help(const QString& policy, Kind kind)
{
    const Sentences& row = sentences[size_t(kind)];
    if (policy == u"auto")
        return row.automatic;
    if (policy == u"never")
        return row.never;
    return policy == u"bypass" ? row.bypass : row.ask;
}

}  // namespace zelk::Policy
