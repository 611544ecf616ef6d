/*
 * Ties an entry's page to its data, its edit and the saving of it. open() watches the interface
 * state and starts or drops the draft as editing goes on and off. The name, look, code and hidden
 * state read the draft while there is one and the entry otherwise. save() checks the draft, may
 * ask for a confirmation, stores the patch and then ends the edit, which the watcher turns into
 * dropping the draft.
 */
#include "features/entry/EntryDetail.h"

#include "engine/Engine.h"
#include "kit/controls/Notice.h"
#include "platform/Platform.h"
#include "shell/UIState.h"
#include "system/Auth.h"

namespace zelk {

std::shared_ptr<EntryDetail> EntryDetail::open(QObject* page, std::shared_ptr<ShownEntry> subject)
{
    const auto detail = std::make_shared<EntryDetail>(subject);
    detail->m_page = page;
    // The connection holds the subject, so it is still there to be closed when the page goes.
    QObject::connect(page, &QObject::destroyed, [subject] { subject->close(); });

    watch(page, [subject] { return subject->entry(); }, [detail](const Entry&) { detail->reading->refresh(); });
    const auto editing = [detail] {
        const UIState& ui = UIState::shared();
        // A new entry counts as being edited from the start. For others the route must match too,
        // since the editing flag is shared by the whole interface.
        return detail->subject->isNew() || (ui.editing() && ui.route() == detail->route());
    };
    watch(page, editing, [detail](bool on) {
        if (on)
            detail->beginEdit();
        else
            detail->m_draft = nullptr;
    });
    return detail;
}

// reading is built from the member, as the parameter has been moved from by then; subject must
// therefore stay declared before reading.
EntryDetail::EntryDetail(std::shared_ptr<ShownEntry> shown)
    : subject(std::move(shown))
    , reading(std::make_shared<EntryReading>(subject))
{
}

Route EntryDetail::route() const
{
    return subject->isNew() ? Route(Route::newEntry) : Route(Route::entry, subject->entry().id);
}

void EntryDetail::beginEdit()
{
    UIState& ui = UIState::shared();
    const auto edit = std::make_shared<EntryDraft>(subject);
    edit->focus = "name";  // rather than leave it in the sidebar, many stops away
    if (subject->isNew()) {
        // The exchange empties the preview draft, so its texts fill one new entry and not the next
        // one as well.
        auto texts = std::exchange(ui.previewDraft, std::nullopt).value_or(QMap<QString, QString>());
        // "focus" is a field's key and not a text, so it is taken out before the rest goes to
        // prefill(). The focus moves from the name to that field after 300 ms.
        if (const QString key = texts.take("focus"); !key.isEmpty())
            Clock::after(m_page, 300ms, [edit, key] { edit->focus = key; });
        edit->prefill(texts);
    }
    edit->load();
    // The draft is published after it has been filled and loaded, so readers of draft() don't meet
    // it half done.
    m_draft = edit;

    // The guard outlives the page.
    const auto editor = [weak = weak_from_this()] {
        // A weak pointer keeps the guard from holding the detail alive. With the detail, its page
        // or its draft gone, isDirty answers false and save does nothing.
        const auto detail = weak.lock();
        return detail && detail->m_page && detail->draft() ? detail : nullptr;
    };
    ui.guardian.isDirty = [editor] { return editor() && editor()->draft()->dirty(); };
    ui.guardian.save = [editor] {
        if (const auto detail = editor())
            detail->save();
    };
}

bool EntryDetail::canSave() const
{
    return draft() && !draft()->effectiveName().isEmpty() && !draft()->missing() && !busy();
}

// Follows the conditions of canSave() in the same order, so a change there belongs here too. While
// a save runs there is nothing to fill in, hence no text.
QString EntryDetail::whatSaveNeeds() const
{
    if (!draft() || busy())
        return {};
    if (draft()->effectiveName().isEmpty())
        return "to save, fill in a name.";
    const std::optional<QString> missing = draft()->missing();
    return missing ? "to save, fill in " + *missing + u'.' : QString();
}

Task<> EntryDetail::save()
{
    // The page may close during the waits below, and this keeps the detail alive until the end.
    const auto self = shared_from_this();
    // Holding on to this draft keeps it valid across the waits and lets the code below tell
    // whether it is still the current one.
    const std::shared_ptr<EntryDraft> edit = draft();
    if (!canSave() || !edit->validate())
        co_return;
    // The patch is taken once, before the first wait, so what mayStore() checks is what gets
    // stored, whatever is typed meanwhile.
    const QJsonObject patch = edit->patch();
    m_busy = true;
    try {
        // A refusal leaves the edit open with its values.
        if (co_await mayStore(edit, patch)) {
            const std::optional<Entry> saved = co_await Engine::shared().upsert(patch);
            co_await Engine::shared().refresh();
            // The listing may look the same as before although a secret has changed.
            reading->refresh();
            // The entry is stored by now, but the user may have closed the page, gone elsewhere or
            // begun another edit. In those cases the interface is left alone.
            if (m_page && draft() == edit && UIState::shared().route() == route()) {
                // The window is looked up before endEdit(), which changes the state that the page
                // depends on.
                QWidget* window = qobject_cast<QWidget*>(m_page.data())->window();
                endEdit(saved);
                announceIn(window, "saved");
            }
        }
    } catch (const ZelkError& failure) {
        edit->error = failure.message;
    }
    m_busy = false;
}

Task<bool> EntryDetail::mayStore(std::shared_ptr<EntryDraft> edit, QJsonObject patch)
{
    const Entry entry = subject->entry();
    // Showing a value that was hidden until now needs a prompt; hiding one, or leaving it as it
    // was, doesn't.
    if (entry.knownKind() == Kind::value && !subject->isNew() && entry.secret && !edit->valueHidden())
        co_return co_await Auth::evaluate("stop hiding the value of " + entry.name);
    // The account check comes last, so it runs just for a Mac entry whose patch brings a password.
    if (entry.knownKind() == Kind::mac && patch.contains("password")
        && !co_await Platform::shared().account().check(patch["password"].toString())) {
        edit->error = "that isn't this Mac's password";
        co_return false;
    }
    co_return true;
}

void EntryDetail::endEdit(const std::optional<Entry>& saved)
{
    UIState& ui = UIState::shared();
    // What was typed is stored, so the guard has to say so before editing ends and the route
    // changes.
    ui.guardian.isDirty = [] { return false; };
    const Batch batch;
    ui.editing = false;
    // A new entry has an id from here on, and the route moves to its own page. If the service
    // returned no entry, the route stays.
    if (subject->isNew() && saved)
        ui.route = Route(Route::entry, saved->id);
}

QString EntryDetail::name() const
{
    return draft() ? draft()->name() : subject->entry().name;
}

EntryLook EntryDetail::look() const
{
    EntryLook look = EntryLook::of(subject->entry());
    look.name = name().isEmpty() ? "?" : name();
    look.secret = valueHidden();
    if (const std::shared_ptr<EntryDraft>& edit = draft()) {
        // The first site and app typed decide the icon, so it follows the typing; an empty list
        // gives an empty string.
        look.site = EntryDraft::split(edit->sites()).value(0);
        look.app = EntryDraft::split(edit->apps()).value(0);
        if (look.kind == Kind::card)
            look.card = CardInfo{.brand = edit->brandTyped()};
    }
    return look;
}

std::optional<Code> EntryDetail::code() const
{
    const Entry& entry = subject->entry();
    // Marking the code for removal hides it at once, before the edit is saved.
    if (!entry.totp || (draft() && draft()->removeOTP()))
        return std::nullopt;
    const QHash<QString, Code>& codes = Engine::shared().codes();
    // An entry can have a code set up without one having arrived yet, so a missing id gives none.
    return codes.contains(entry.id) ? std::optional(codes[entry.id]) : std::nullopt;
}

bool EntryDetail::valueHidden() const
{
    return subject->kind() == Kind::value && (draft() ? draft()->valueHidden() : subject->entry().secret);
}

}  // namespace zelk
