// The steps that put the main window on a page, or open its editor.
#include "preview/PreviewRun.h"

#include "engine/Engine.h"
#include "shell/UIState.h"

namespace zelk {
namespace {

// Without an entry the route stays as it was. The step still counts as done, so its picture shows
// whatever page was there before.
void routeTo(const std::optional<Entry>& entry)
{
    if (entry)
        UIState::shared().route = {Route::entry, entry->id};
}

Task<> edit(std::optional<Entry> entry)
{
    // The check matters: `startEdit` with no entry is how `create` opens the editor for a new one.
    if (entry)
        co_await UIState::shared().startEdit(entry);
}

Task<> create(std::optional<Kind> kind)
{
    if (kind)
        co_await UIState::shared().startEdit(std::nullopt, *kind);
}

/// "typed-card", or "typed-card-back" for the side with the security code. False when it names no kind.
Task<bool> createFromDraft(QString step)
{
    // "typed-card-back" gives "typed", "card" and "back". A piece that is missing reads as an
    // empty string below.
    const QStringList pieces = step.split(u'-', Qt::SkipEmptyParts);
    const std::optional<Kind> kind = kindFrom(pieces.value(1));
    if (!kind)
        co_return false;
    QMap<QString, QString> draft = Demo::drafts(*kind);
    if (pieces.value(2) == u"back")
        draft.insert("focus", "cvc");
    // Set before `create`, so the draft is in place when the editor opens. An empty draft also
    // replaces the one from an earlier step.
    UIState::shared().previewDraft = draft;
    co_await create(kind);
    co_return true;
}

Task<> limit(std::optional<Entry> entry)
{
    if (!entry)
        co_return;
    // This changes the entry in the engine itself, not just the demo's copy, and the change is not
    // undone afterwards.
    const QJsonObject patch{{"id", entry->id}, {"agents", QJsonArray{"claude"}}, {"folders", QJsonArray{"~/zelk"}}};
    co_await Engine::shared().callQuietly("upsert", {{"patch", patch}});
    routeTo(entry);
}

}  // namespace

Task<bool> PreviewRun::turnTo(QString step) const
{
    UIState& ui = UIState::shared();
    if (step == u"main") {
        ui.route = Route::activity;
    } else if (step == u"trash") {
        ui.route = Route::trash;
    } else if (step == u"locked") {
        co_await Engine::shared().lock();
        ui.route = Route::activity;
    } else if (step == u"entry") {
        routeTo(m_demo.demoEntry());
    } else if (step == u"code") {
        routeTo(m_demo.codeEntry());
    } else if (step == u"value" || step == u"plain-value") {
        routeTo(m_demo.value(step == u"value"));
    } else if (step == u"card" || step == u"key" || step == u"note" || step == u"mac") {
        routeTo(m_demo.ofKind(step));
    } else if (step == u"limits") {
        co_await limit(m_demo.demoEntry());
    } else if (step == u"editor") {
        // With no demo entry this opens a new login, unlike `edit`, which would do nothing.
        co_await ui.startEdit(m_demo.demoEntry(), Kind::login);
    } else if (step == u"edit-value") {
        // Must come before the "edit-" prefix below, which would take the first value entry,
        // secret or not.
        co_await edit(m_demo.value(true));
    } else if (step == u"new") {
        co_await create(Kind::login);
    } else if (step.startsWith(u"entry:")) {
        // Everything after the first colon is the name, so "entry:a:b" looks for "a:b".
        routeTo(m_demo.named(step.section(u':', 1)));
    } else if (step.startsWith(u"edit-")) {
        co_await edit(m_demo.ofKind(step.section(u'-', 1)));
    } else if (step.startsWith(u"new-")) {
        co_await create(kindFrom(step.section(u'-', 1)));
    } else {
        // False hands the step back to `perform`, which tries its own names next.
        co_return step.startsWith(u"typed-") && co_await createFromDraft(step);
    }
    co_return true;
}

}  // namespace zelk
