/*
 * Turns a question about a path into one answer that arrives later. The public functions differ
 * only in the kind they pass to `ask`, which completes a copy of the question and starts the
 * coroutine `answer`. That tries the desktop's chooser first, and shows Qt's dialog only when the
 * chooser comes back without an answer. The `ChosenPath` made in `ask` goes to both the caller and
 * the coroutine, so its copies must share one result, and each way out has to resolve it.
 */
#include "kit/controls/FilePanel.h"

#include "kit/controls/Sheet.h"
#include "kit/controls/Text.h"
#include "kit/style/Symbols.h"
#include "kit/style/Theme.h"
#include "platform/Platform.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>

namespace zelk {
namespace {

class FileSymbols final : public QAbstractFileIconProvider {
    QIcon icon(IconType type) const override
    {
        // Every type but a plain file gets the folder, drives included.
        return type == File ? Symbols::icon("doc", Ink::secondary) : Symbols::icon("folder.fill", Tint::accent);
    }
    QIcon icon(const QFileInfo& file) const override { return icon(file.isDir() ? Folder : File); }
};

QList<QUrl> usualPlaces()
{
    using enum QStandardPaths::StandardLocation;
    QList<QUrl> places;
    for (const auto place : {HomeLocation, DesktopLocation, DocumentsLocation, DownloadLocation, PicturesLocation}) {
        // A place that is unknown gives an empty path, which is no directory, so it is left out
        // like one that doesn't exist.
        if (const QString folder = QStandardPaths::writableLocation(place); QFileInfo(folder).isDir())
            places.append(QUrl::fromLocalFile(folder));
    }
    return places;
}

/// Puts a widget above all the rest, across the whole width.
void putOnTop(QGridLayout& layout, QWidget* widget)
{
    struct Placed {
        QLayoutItem* item;
        int row, column, rows, columns;
    };
    // All positions are read before anything is taken out, since taking an item shifts the indexes
    // of those after it.
    QList<Placed> placed;
    for (int index = 0; index < layout.count(); ++index) {
        Placed place{layout.itemAt(index)};
        layout.getItemPosition(index, &place.row, &place.column, &place.rows, &place.columns);
        placed.append(place);
    }
    // `takeAt` hands the items over without deleting them, and gives null once the layout is
    // empty. They go back in one row lower, which leaves row 0 free.
    while (layout.takeAt(0)) {}
    for (const auto& [item, row, column, rows, columns] : placed)
        layout.addItem(item, row + 1, column, rows, columns);
    layout.addWidget(widget, 0, 0, 1, layout.columnCount());
}

/// Each column as wide as what it shows, and the names take what is left. A file's kind shows in its name.
void fitColumns(QTreeView& list)
{
    constexpr int name = 0, kind = 2;
    QHeaderView& header = *list.header();
    // A stretched last section would override the mode set for it below.
    header.setStretchLastSection(false);
    // This sets every column, so the exception for the names has to follow it.
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(name, QHeaderView::Stretch);
    header.hideSection(kind);
}

/// Makes Qt's own panel, which is shown where the desktop has none, look like the rest of the application.
void dress(QFileDialog& dialog, QGridLayout& layout, const QString& message)
{
    // The dialog doesn't own its icon provider and uses it long after this returns, hence one
    // static instance for all dialogs.
    static FileSymbols symbols;
    dialog.setIconProvider(&symbols);
    dialog.setSidebarUrls(usualPlaces());
    dialog.setSizeGripEnabled(false);
    const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    // At most 80% of the free screen: where 900 by 560 is available, the panel is 720 by 448.
    dialog.resize(QSize(760, 480).boundedTo(screen->availableSize() * 0.8));
    layout.setContentsMargins(Insets(16));
    layout.setSpacing(10);
    // These are object names inside Qt's dialog. One that isn't found is passed over.
    for (const char* unused : {"fileTypeLabel", "fileTypeCombo", "listModeButton", "detailModeButton"}) {
        if (auto* part = dialog.findChild<QWidget*>(unused))
            part->hide();
    }
    if (auto* splitter = dialog.findChild<QSplitter*>())
        splitter->setSizes({150, 590});
    if (auto* places = dialog.findChild<QAbstractItemView*>("sidebar"))
        places->setIconSize({16, 16});
    if (auto* list = dialog.findChild<QTreeView*>("treeView"))
        fitColumns(*list);
    // Read first, as on a panel that has room for it, since a title bar would cut it short.
    if (!message.isEmpty())
        putOnTop(layout, text(message).font(Font::callout).ink(Ink::secondary).lineLimit(3).padding(0, 0, 0, 2));
}

/// Qt's own panel, for a desktop that has no chooser of its own.
ChosenPath showPanel(const FileQuestion& question, QWidget* owner)
{
    using enum FileQuestion::Kind;
    Theme::install();
    auto* dialog = new QFileDialog(owner ? owner->window() : nullptr, question.title,
        question.folder.isEmpty() ? QDir::homePath() : question.folder);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // Closing the panel must not end the application when no other window is open.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    handsBackFocus(dialog);
    dialog->setSupportedSchemes({"file"});
    dialog->setFileMode(question.kind == folder ? QFileDialog::Directory
            : question.kind == saving           ? QFileDialog::AnyFile
                                                : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::ShowDirsOnly, question.kind == folder);
    if (question.kind == saving) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        if (!question.type.isEmpty())
            dialog->setMimeTypeFilters({question.type});
        dialog->selectFile(question.fileName);
        // With "report.txt" suggested, a typed "draft" becomes "draft.txt". A suggestion without a
        // suffix adds none.
        dialog->setDefaultSuffix(QFileInfo(question.fileName).suffix());
    }
    // A single ampersand in a button's text marks its shortcut key, and a doubled one shows as
    // itself.
    if (!question.prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, QString(question.prompt).replace("&", "&&"));
    // A dialog without a grid layout stays as Qt made it.
    if (auto* layout = qobject_cast<QGridLayout*>(dialog->layout()))
        dress(*dialog, *layout, question.message);

    const ChosenPath chosen;
    // Cancelling, or an empty selection, leaves `path` empty and resolves to nothing. The path is
    // read while the dialog still exists, and `deleteLater` keeps it alive until this handler is
    // done.
    QObject::connect(dialog, &QDialog::finished, dialog, [=](int result) {
        const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
        dialog->deleteLater();
        chosen.resolve(path.isEmpty() ? std::nullopt : std::optional(path));
    });
    // If the owner's window is destroyed, the dialog goes with it and may never report that it
    // finished, so this ends the question. It is queued on the application to run after the
    // destruction. It also follows a normal finish, and so relies on the first result being kept.
    QObject::connect(dialog, &QObject::destroyed, qApp, [chosen] { chosen.resolve(); }, Qt::QueuedConnection);
    dialog->show();
    dialog->activateWindow();
    return chosen;
}

// The parameters are values because the coroutine outlives the call that starts it. `owned` tells
// an owner that has been destroyed from one that was never given, as `owner` is null in both
// cases.
Task<> answer(FileQuestion question, QPointer<QWidget> owner, bool owned, ChosenPath chosen)
{
    const std::optional<FileAnswer> fromDesktop = co_await Platform::shared().fileChooser().choose(question);
    if (owned && !owner)
        chosen.resolve();  // its window went meanwhile
    else if (fromDesktop)
        chosen.resolve(*fromDesktop);
    else
        chosen.resolve(co_await showPanel(question, owner));
}

ChosenPath ask(const FilePanel& panel, FileQuestion::Kind kind, QWidget* owner)
{
    const ChosenPath chosen;
    // Without an owner the desktop's chooser is still tied to the active window, whereas Qt's
    // panel then has no parent and blocks the whole application.
    const QWidget* window = owner ? owner->window() : QApplication::activeWindow();
    FileQuestion question = panel;
    question.kind = kind;
    question.window = window ? window->winId() : 0;
    // The task isn't kept, since the result travels through `chosen`.
    answer(std::move(question), owner, owner != nullptr, chosen);
    return chosen;
}

}  // namespace

ChosenPath chooseFile(const FilePanel& panel, QWidget* owner)
{
    return ask(panel, FileQuestion::Kind::file, owner);
}

ChosenPath chooseFolder(const FilePanel& panel, QWidget* owner)
{
    return ask(panel, FileQuestion::Kind::folder, owner);
}

ChosenPath chooseSavePath(const FilePanel& panel, QWidget* owner)
{
    return ask(panel, FileQuestion::Kind::saving, owner);
}

}  // namespace zelk
