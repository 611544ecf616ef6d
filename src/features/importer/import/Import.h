// One import: text is gathered, the service finds candidates in it, the user picks, and the service stores the picks.
#pragma once

#include "core/Task.h"
#include "features/importer/import/Candidate.h"
#include "features/importer/import/PickList.h"

namespace zelk {

class Import : public std::enable_shared_from_this<Import> {
public:
    enum class Screen { sources, picker, done };

    ~Import();

    /// Codes add up over every source; logins are those of the latest text that had any.
    PickList<CodeCandidate> tokens;
    PickList<LoginCandidate> logins;
    /// What agents may do with the imported logins.
    Property<QString> policy{"ask"};

    /// What the service left out of the latest text, a sentence for each reason.
    Property<QStringList> leftOut;
    Property<std::optional<QString>> problem;
    Property<bool> busy;
    Property<bool> camera;
    /// A file is being dragged over the drop zone.
    Property<bool> dropping;
    /// The path of the export that was read last, for as long as it lies around.
    Property<std::optional<QString>> sourceFile;
    Property<std::optional<QString>> result;

    Screen screen() const;
    QString saveTitle() const;
    bool canSave() const { return pickedCount() > 0 && !busy(); }

    /// Reads an export, or the QR codes in a picture.
    Task<> load(QString path);
    Task<> scanScreen();
    Task<> ingest(QString text, std::optional<QString> file = {});
    void startOver();

    Task<> save();
    void trashSourceFile();

private:
    qsizetype pickedCount() const { return tokens.picked().size() + logins.picked().size(); }
    void merge(const Json& answer, const QString& text);
    QJsonObject picks() const;

    /// The service finds the picked logins by reading this again. A copy of our own, wiped once it is no longer needed.
    QString m_loginText;
};

}  // namespace zelk
