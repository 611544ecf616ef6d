// A remembered value, and the commands that it comes back for.
#include "features/entry/Commands.h"
#include "features/entry/sections/Rows.h"

#include <numeric>

namespace zelk::Sections {
namespace {

// Names a command's input for EntryDraft::focus. The key holds the position, so it passes to the
// next command when an earlier one is removed.
QString commandKey(qsizetype index)
{
    return "command " + QString::number(index);
}

View commandInput(const Edit& edit, qsizetype index)
{
    // A row knows its command by position only, and the list may have shrunk since the row was
    // built. Of three commands, removing index 1 moves the last to index 1 and leaves index 2
    // pointing past the end; without this check, a late edit from that row would write outside the
    // list. Reading needs no check, because value() gives an empty string there.
    const auto change = [=](const std::function<void(QStringList&)>& apply) {
        if (index < edit->commands().size())
            edit->commands.update(apply);
    };
    const Binding<QString> command([=] { return edit->commands().value(index); },
        [=](const QString& text) { change([&](QStringList& commands) { commands[index] = text; }); });
    const auto prompt = [=] {
        return "the exact command, with {{" + (edit->name().isEmpty() ? "its name" : edit->name())
            + "}} where this goes";
    };
    return wideRow(hstack({.spacing = 12, .align = Align::baseline},
        focusing(textEditor(prompt, command), edit, commandKey(index)).font(Font::body.mono()).inlineField(),
        IconButton("minus.circle", "stop it coming back for this command", [=] {
            change([&](QStringList& commands) { commands.removeAt(index); });
        }).padding(0, -4)));
}

View commandInputs(const Edit& edit)
{
    // Three commands give 0, 1, 2. Typing changes a command's text but not this list, whereas a
    // list of the texts would differ after each keystroke and hold equal items when two commands
    // are empty.
    const auto indices = [=] {
        QList<qsizetype> list(edit->commands().size());
        std::iota(list.begin(), list.end(), 0);
        return list;
    };
    const auto add = [=] {
        // The command is appended before focus is set, since the new key comes from the new size:
        // with two commands already there, the third gets index 2 and the focus "command 2". The
        // list added here holds one empty string; an empty list would add no row.
        edit->commands = edit->commands() + QStringList(QString());
        edit->focus = commandKey(edit->commands().size() - 1);
    };
    return group(each(indices, std::bind_front(commandInput, edit)),
        wideRow(label("Add a Command", "plus").ink(Ink::secondary)).hoverBackground(Palette::hover).onClick(add));
}

View savedCommands(const Detail& detail)
{
    const auto commands = [=] { return detail->subject->entry().commands; };
    const auto painted = [=](const QString& command) {
        // The name is read inside the function, so the painting can follow when the entry is
        // renamed.
        return wideRow(styledText([=] { return Commands::painted(command, detail->name()); })
                .font(Font::body.mono())
                .selectable());
    };
    const auto none = [] {
        return wideRow(
            text("no command yet. when one asks for it, you can choose to use it there.").ink(Ink::secondary));
    };
    return group(each(commands, painted), when([=] { return commands().isEmpty(); }, none));
}

View valueInputs(const Detail& detail, const Edit& edit)
{
    const auto meaning = [=] {
        return edit->valueHidden()
            ? "a secret: hidden until Touch ID, and only for the commands below"
            : "not a secret: it shows here, and comes back in any command that asks for it by name";
    };
    // The draft's property itself is passed, not its present value, so flipping the Hidden switch
    // below covers or uncovers the input without a rebuild.
    const SecretLook look{.placeholder = "what goes in the blank", .secure = edit->valueHidden};
    return Block("Value", {}, row("Value", secretValue(detail, edit, Fields::value, look)),
        switchRow("Hidden", edit->valueHidden, meaning), aboutRow(detail, edit));
}

View notesBlock(const Detail& detail)
{
    const auto notes = [=] { return detail->reading->plain(Fields::notes); };
    // Blocks without content are left out whole, title included.
    return when(
        [=] { return !notes().isEmpty(); }, [=] { return Block("Notes", {}, wideRow(text(notes).selectable())); });
}

View comesBackByName(const Detail& detail)
{
    const auto sentence = [=] {
        return "comes back in any command with a blank called “" + detail->name()
            + "”, for you to check before you allow it.";
    };
    return text(sentence).font(Font::callout).ink(Ink::secondary).padding(4, 0);
}

}  // namespace

View valueCard(const Detail& detail)
{
    const auto& reading = detail->reading;
    // A null value shows the mask, while an empty one shows as empty. A long value is cut in the
    // middle after four lines, so its start and end stay readable.
    const auto shown = [](const std::optional<QString>& value) {
        return text(value.value_or(maskedSecret)).font(Font::title.medium().mono()).lineLimit(4, Cut::middle);
    };
    const auto hint = [=] {
        // Touch ID is announced only for a hidden value that has not been revealed; once the
        // reading holds it, the plain hint returns.
        return detail->valueHidden() && !reading->value() ? "click to copy (Touch ID)" : "click to copy";
    };
    return copyCard(switchOn([=] { return reading->value(); }, shown).padding(0, 0, 0, 2), reading->valueCopied, hint,
        revealButton(detail, Fields::value).visible([=] { return detail->valueHidden(); }), Tint::teal,
        [=] { reading->copyValue(); });
}

View valueBlocks(const Detail& detail, const Edit& edit)
{
    // Whether there is an edit is settled when the section is built, but valueHidden is watched. A
    // hidden value lists its commands. One that is not hidden has no list: reading explains that
    // it comes back by name, and an edit leaves the place empty.
    return group(edit ? valueInputs(detail, edit) : notesBlock(detail),
        when([=] { return detail->valueHidden(); },
            [=] { return Block("Comes back for", {}, edit ? commandInputs(edit) : savedCommands(detail)); },
            [=] { return edit ? View() : comesBackByName(detail); }));
}

}  // namespace zelk::Sections
