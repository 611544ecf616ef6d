/*
 * Builds one picker row for each entry in a fixed table, over the times held in Waits. Choosing a
 * time calls Waits::set, which updates the model and sends it to the service.
 */
#include "features/settings/general/WaitSettings.h"

#include "kit/Kit.h"

namespace zelk {
namespace {

struct Wait {
    const char* key;
    const char* label;
    const char* hint = "";
};

// The first field is the key under which Waits holds the time, so it must match the service's.
// Keys that are missing here get no row, but Waits still keeps and sends them.
constexpr Wait table[] = {
    {"blanks", "Commands with blanks", "time to go and find what to type"},
    {"save", "Saving a login"},
    {"approve", "Other requests", "commands, changes to a secret, new sites, bypass"},
    {"mac_password", "Mac password", "the first time sudo needs it"},
    {"browser", "A new browser"},
    {"phone", "Links to your phone"},
};

View waitRow(const std::shared_ptr<Waits>& waits, const Wait& wait)
{
    const QString key = wait.key;
    const Binding<qint64> chosen(
        [=] { return waits->seconds().value(key); }, [=](qint64 time) { waits->set(key, time); });
    // The choices depend on the stored time, so an unusual one gets its own entry in the picker.
    return formRow(wait.label, wait.hint,
        switchOn([=] { return waits->choices(key); },
            [=](const QList<qint64>& times) {
                QList<Choice<qint64>> choices;
                for (const qint64 time : times)
                    choices.append({time, Waits::title(time)});
                return picker(choices, chosen).accessibleName(wait.label);
            }));
}

View section(const std::shared_ptr<Waits>& waits)
{
    Views rows;
    for (const Wait& wait : table)
        rows.append(waitRow(waits, wait));
    return formSection(
        {.header = "How long zelk waits for you",
            .footer = text("when the time's up, the window closes and the agent hears that nobody answered.")},
        rows);
}

}  // namespace

View WaitSettings(const std::shared_ptr<Waits>& waits)
{
    return when([=] { return !waits->seconds().isEmpty(); }, [=] { return section(waits); });
}

}  // namespace zelk
