// The state behind one entry's page: when an edit begins and ends, how it is saved, and what the page is headed with.
#pragma once

#include "features/entry/EntryDraft.h"
#include "features/entry/EntryReading.h"
#include "kit/icons/EntryIcon.h"
#include "shell/Route.h"

namespace zelk {

class EntryDetail : public std::enable_shared_from_this<EntryDetail> {
public:
    /// It follows the main window for as long as `page` lives.
    static std::shared_ptr<EntryDetail> open(QObject* page, std::shared_ptr<ShownEntry> subject);

    explicit EntryDetail(std::shared_ptr<ShownEntry> shown);

    const std::shared_ptr<ShownEntry> subject;
    const std::shared_ptr<EntryReading> reading;
    /// A fresh one for each edit, so a late answer to one edit cannot reach the next. Null while only reading.
    const std::shared_ptr<EntryDraft>& draft() const { return m_draft(); }

    bool busy() const { return m_busy(); }
    bool canSave() const;
    /// While an edit can't be saved for something left empty: what to fill in, as a sentence. Else empty.
    QString whatSaveNeeds() const;
    Task<> save();

    // As typed during an edit, else as saved.

    QString name() const;
    /// What the icon and the tint go by.
    EntryLook look() const;
    std::optional<Code> code() const;
    bool valueHidden() const;

private:
    Route route() const;
    void beginEdit();
    /// The checks that need the user or the system.
    Task<bool> mayStore(std::shared_ptr<EntryDraft> edit, QJsonObject patch);
    void endEdit(const std::optional<Entry>& saved);

    Property<std::shared_ptr<EntryDraft>> m_draft;
    Property<bool> m_busy;
    QPointer<QObject> m_page;
};

}  // namespace zelk
