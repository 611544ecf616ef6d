// What the service's dialogs have in common, from the top down: header, form, warnings and button bar.
#pragma once

#include "kit/Kit.h"

namespace zelk {

inline constexpr int headerIconSize = 58;
inline constexpr Shadow headerIconShadow{Color::grey(0, 0.25), 8, 3};

/// The agent's name in its colour, with which a title begins.
TextRun agentName(const QString& agent);
/// An icon beside the title and subtitle, with `below` under them. The title is given its font here.
View dialogHeader(View icon, View title, Value<QString> subtitle, const Views& below = {});
/// The agent's own words, if it has any.
View agentWords(const QString& agent, const QString& words);
/// Empty for an agent whose signature was checked.
View unverifiedWarning(bool verified);
/// What a dialog asks, as a screen reader reads it: the question, then the agent's words and a warning if any.
QString spokenQuestion(const QString& asked, const QString& words = {}, bool verified = true);

/// A dialog's body: its header above the rows of its form.
View dialogBody(View header, const Views& rows, int spacing = 16);
/// A small title above its content.
View titled(const QString& title, View content);
View smallLabel(const QString& title);
/// A row of a card: a label in a fixed column, and a value that can be selected.
View factLine(const QString& title, View value);
/// Shows or hides a secret, which its help calls `what`. `shown` must outlive it.
View eyeButton(Property<bool>& shown, const QString& what);
/// Outside text, which scrolls when it is long and so cannot push the question out of sight.
View passage(View words);
/// A card with a command that can be selected, and scrolls when it is long.
View commandCard(View command);
/// What the user should think of before allowing.
View caution(TextRuns runs);
/// The last failure, in red.
View problemLine(const Property<std::optional<QString>>& problem);

/// Under a divider: a note, which may be empty, and the two buttons. Escape presses the first while it is offered.
View buttonBar(View note, const QString& refusal, Action refuse, View mainButton, Value<bool> refusable = true);
/// A main button that starts a check, and says "Waiting…" during it.
View checkButton(const QString& verb, Value<QString> symbolName, Value<bool> busy);
/// Keeps Return from pressing a button even when it has the focus: only a click or the space bar does.
View deliberate(View button);

}  // namespace zelk
