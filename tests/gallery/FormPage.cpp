/*
 * Shows a settings form and a very long list as tabs of one page. The tabs are given functions
 * that build their content, and the selected one is held in sample state by its id.
 */
#include "gallery/Gallery.h"

namespace zelk {
namespace {

View general()
{
    return groupedForm(
        formSection(
            {.footer = text("agents can only use zelk while it's running. closing the window keeps it running.")},
            formToggle("Open zelk at login", sample(true)), formToggle("Ask before quitting", sample(false))),
        formSection({.header = "Permissions"},
            formRow("Accessibility", "to type a password into an app, which takes a longer second line to explain",
                SoftButton("Open System Settings")),
            formRow("Screen Recording", label("Allowed", "checkmark.circle.fill").ink(Tint::green)),
            formRow("Lock after", picker<int>({{5, "5 minutes"}, {60, "1 hour"}}, sample(5)))),
        formSection({}, SoftButton("Quit zelk")));
}

View rows()
{
    // Ten thousand keys, from "Entry 1" to "Entry 10000". The list gets keys and a function that
    // makes a row from one, so rows needn't all exist up front.
    QStringList keys;
    for (int number = 1; number <= 10'000; ++number)
        keys.append(QString("Entry %1").arg(number));
    return scrollView(lazyList(
        keys,
        [](const QString& key) {
            // The order of the calls matters: the inner padding lies inside the hover background,
            // while the last one keeps that background 8 away from the sides.
            return text(key).padding(14, 8).fillWidth().hoverBackground(Palette::hover, 8).onClick({}).padding(8, 0);
        },
        32));
}

const GalleryPage page("form", [] {
    // The initial "general" has to be the id of one of these tabs, not its title.
    return tabView({{"general", "General", "gearshape", general}, {"list", "List", "globe", rows},
                       {"vault", "Vault", "lock", [] { return spinner(); }}},
        sample<QString>("general"))
        .size(560, 440);
});

}  // namespace
}  // namespace zelk
