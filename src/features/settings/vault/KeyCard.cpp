/*
 * Builds the card that shows the recovery key and lets the user copy it or save it as a file. One
 * shared `Keeping` holds the key and the outcome of both actions. The buttons write to its
 * properties, and the labels and lines below them read those properties to show what happened.
 * Saving runs as a coroutine, since the user first picks a place.
 */
#include "features/settings/vault/KeyCard.h"

#include "core/ZelkError.h"
#include "features/settings/SettingsParts.h"
#include "features/settings/vault/RecoveryKit.h"
#include "kit/Kit.h"
#include "system/Setup.h"

#include <QFileInfo>

namespace zelk {
namespace {

// Held by shared pointer: the timer in `copy` and a pending `save` each own a share, so they can
// still write here after the card has gone.
struct Keeping {
    QString key;
    Property<bool> copied;
    Property<std::optional<QString>> savedTo;  // the file's name
    Property<std::optional<QString>> problem;
};

void copy(const std::shared_ptr<Keeping>& card)
{
    // Cleared as every other secret is: whoever holds it opens the vault anywhere.
    Setup::copy(card->key, true, Setup::secretLifetime);
    card->copied = true;
    Clock::after(Clock::lifetime(), 1600ms, [card] { card->copied = false; });
}

// Takes the pointer by value, so that the coroutine keeps its own share while the file panel is
// open.
Task<> save(std::shared_ptr<Keeping> card)
{
    try {
        // Cancelling gives no path and leaves the result of an earlier try on the card.
        if (const std::optional<QString> path = co_await RecoveryKit::save(card->key)) {
            card->savedTo = QFileInfo(*path).fileName();
            card->problem = std::nullopt;
        }
    } catch (const ZelkError& error) {
        card->problem = error.message;
    }
}

View copyButton(const std::shared_ptr<Keeping>& card)
{
    // Both labels lie in one stack, so "copied" appears where "Copy" fades out.
    return SoftButton(zstack(label("Copy", "doc.on.doc").opacity([=] { return card->copied() ? 0. : 1.; }),
                          text("copied").ink(Ink::green).overlay(notice("copied")).visible(card->copied))
                          .minWidth(64, Align::center))
        .onClick([=] { copy(card); })
        .accessibleName("Copy");
}

View saveButton(const std::shared_ptr<Keeping>& card)
{
    const auto saved = [=] { return bool(card->savedTo()); };
    const View mark = switchOn(
        saved, [](bool done) { return fading(symbol(done ? "checkmark" : "arrow.down.doc"), {.scale = 0.5}); });
    return SoftButton(
        hstack({.spacing = 5}, mark, text([=] { return QString(saved() ? "Saved" : "Save as file…"); }).lineLimit(1)))
        .onClick([=] { save(card); });
}

}  // namespace

View KeyCard(const QString& key, const Action& hide)
{
    const auto card = std::make_shared<Keeping>();
    card->key = key;
    return vstack({.spacing = 14, .margins = {16, 20, 16, 16}, .align = Align::center},
        text(key).font(Font{18}.medium().mono().tracking(0.6)).textAlign(Align::center).selectable(),
        hstack(copyButton(card), saveButton(card), hide ? SoftButton("Hide", "eye.slash").onClick(hide) : View()),
        vstack({.spacing = 4, .align = Align::center},
            whenSome([=] { return card->savedTo(); },
                [](const QString& name) { return text("saved " + name).ink(Ink::secondary); }),
            problemOr(card->problem, Ink::red))
            .font(Font::caption))
        .fillWidth(Align::center)
        .background(Palette::card, 12)
        .border(Palette::cardStroke);
}

}  // namespace zelk
