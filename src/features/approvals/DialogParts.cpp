/*
 * Small builders from which the approval dialogs are put together. `dialogBody` stacks a header
 * over the form's rows and `buttonBar` closes the dialog below them, both using one side margin so
 * that their edges line up. Text from outside is passed through `passage`, which limits its
 * height, or is cut to a few lines. Several builders return an empty view when they have nothing
 * to say, so callers can list them without a condition.
 */
#include "features/approvals/DialogParts.h"

#include "kit/layout/Accessibility.h"

#include <QKeyEvent>
#include <QTimer>

namespace zelk {
namespace {

constexpr int sideMargin = 24;

// Shared by the orange warning and the quieter `caution`, which differ in symbol and ink.
View warning(const QString& symbolName, View words, Color ink)
{
    return hstack({.spacing = 7, .align = Align::baseline}, symbol(symbolName), words).font(Font::callout).ink(ink);
}

}  // namespace

TextRun agentName(const QString& agent)
{
    return {.text = agent, .ink = AgentStyle::ink(agent)};
}

// The titles are put in a `passage` too, since a title can contain names that come from outside.
View dialogHeader(View icon, View title, Value<QString> subtitle, const Views& below)
{
    View titles = vstack({.spacing = 3}, title.font(Font{21}.semibold()),
        text(std::move(subtitle)).font(Font::body.medium()).ink(Ink::secondary));
    return vstack({.spacing = 14, .margins = {sideMargin, 8, sideMargin, 4}},
        hstack({.spacing = 16}, icon, passage(titles)), group(below));
}

View agentWords(const QString& agent, const QString& words)
{
    return words.isEmpty() ? View() : passage(AgentNote(agent, words));
}

// One text for both the visible warning and the spoken question, so that they can't drift apart.
constexpr auto unverified =
    "zelk couldn’t check who this is by its signature. only allow it if you started it yourself.";

View unverifiedWarning(bool verified)
{
    if (verified)
        return {};
    return warning("exclamationmark.triangle.fill", text(unverified), Tint::orange);
}

// Appends to `asked`, which should therefore end its own sentence. "Run it?" with the words "tidy
// up" becomes "Run it? in its words: tidy up", and an unverified agent adds the warning after a
// space.
QString spokenQuestion(const QString& asked, const QString& words, bool verified)
{
    QString question = asked;
    if (!words.isEmpty())
        question += " in its words: " + words;
    if (!verified)
        question += u' ' + QString(unverified);
    return question;
}

// No spacing between header and rows, because each brings its own margins.
View dialogBody(View header, const Views& rows, int spacing)
{
    return vstack(
        {.spacing = 0, .align = Align::fill}, header, vstack({.spacing = spacing, .margins = {sideMargin, 20}}, rows));
}

View smallLabel(const QString& title)
{
    return text(title).font(Font::callout.semibold()).ink(Ink::secondary).padding(4, 0);
}

View titled(const QString& title, View content)
{
    // The title is a separate text beside the content, so the controls inside have to be told
    // their label.
    labelControls(content, title);
    return vstack({.spacing = 7}, smallLabel(title), content);
}

// The fixed label width makes the values of all rows in a card start at the same place.
View factLine(const QString& title, View value)
{
    return hstack({.spacing = 12, .margins = {14, 10}, .align = Align::baseline},
        text(title).ink(Ink::secondary).width(74), value.selectable().fillWidth());
}

// Symbol and help name what a click will do, not the present state: while the secret is shown, the
// eye is crossed out and the help says "hide".
View eyeButton(Property<bool>& shown, const QString& what)
{
    return symbol([&shown] { return shown() ? "eye.slash" : "eye"; })
        .ink(Ink::secondary)
        .size(22)
        .onClick([&shown] { shown = !shown(); })
        .help([&shown, what] { return (shown() ? "hide " : "show ") + what; });
}

// Shorter text takes only the height it needs; beyond 180 it scrolls.
View passage(View words)
{
    return scrollView(words, {.maxHeight = 180});
}

View commandCard(View command)
{
    return Card(passage(command.font(Font::body.mono()).selectable().padding(14, 11).fillWidth()));
}

View caution(TextRuns runs)
{
    return warning("exclamationmark.triangle", styledText(std::move(runs)), Ink::secondary).padding(4, 0);
}

View problemLine(const Property<std::optional<QString>>& problem)
{
    return whenSome([&problem] { return problem(); },
        [](const QString& words) {
            View line = text(words).font(Font::callout).ink(Ink::red).padding(4, 0).overlay(notice(words));
            // In a dialog too tall for the screen it would appear unseen. By then it has been given its place.
            return line.onShow([line] { QTimer::singleShot(0, line, [line] { scrollTo(line); }); });
        });
}

// `refusable` hides the first button, and Escape works through that button.
View buttonBar(View note, const QString& refusal, Action refuse, View mainButton, Value<bool> refusable)
{
    // A note can hold outside text, and this bar does not scroll.
    const View remark = note ? note.font(Font::caption).ink(Ink::tertiary).lineLimit(3, Cut::middle) : View();
    return vstack({.spacing = 0, .align = Align::fill}, divider(0.5),
        hstack({.spacing = 10, .margins = {sideMargin, 14}}, remark, spacer(),
            SoftButton(refusal).cancels().onClick(std::move(refuse)).visible(std::move(refusable)), mainButton));
}

// Only the label follows `busy`. The caller must still disable the button during the check.
View checkButton(const QString& verb, Value<QString> symbolName, Value<bool> busy)
{
    return PrimaryButton([verb, busy] { return busy() ? "Waiting…" : verb; }, std::move(symbolName));
}

View deliberate(View button)
{
    // Returning true marks the key as handled, so the button never sees it. Qt reports the main
    // Return key and the keypad's Enter as two different keys, and both are caught.
    return button.onKey([](const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; });
}

}  // namespace zelk
