#include "kit/controls/FilePanel.h"

#include "kit/controls/Text.h"
#include "kit/style/Symbols.h"
#include "kit/style/Theme.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QSplitter>
#include <QStandardPaths>

namespace zelk {
namespace {

class FileSymbols final : public QAbstractFileIconProvider {
    QIcon icon(IconType type) const override
    {
        return type == File ? Symbols::icon("doc", Ink::secondary) : Symbols::icon("folder.fill", Tint::accent);
    }
    QIcon icon(const QFileInfo& file) const override { return icon(file.isDir() ? Folder : File); }
};

QList<QUrl> usualPlaces()
{
    using enum QStandardPaths::StandardLocation;
    QList<QUrl> places;
    for (const auto place : {HomeLocation, DesktopLocation, DocumentsLocation, DownloadLocation, PicturesLocation}) {
        if (const QString folder = QStandardPaths::writableLocation(place); QFileInfo(folder).isDir())
            places.append(QUrl::fromLocalFile(folder));
    }
    return places;
}

/// Makes Qt's own panel, which is shown where the desktop has none, look like the rest of the application.
void dress(QFileDialog& dialog, QGridLayout& layout, const QString& message)
{
    static FileSymbols symbols;
    dialog.setIconProvider(&symbols);
    dialog.setSidebarUrls(usualPlaces());
    dialog.setSizeGripEnabled(false);
    dialog.resize(720, 460);
    layout.setContentsMargins(Insets(16));
    layout.setSpacing(10);
    for (const char* unused : {"fileTypeLabel", "fileTypeCombo", "listModeButton", "detailModeButton"}) {
        if (auto* part = dialog.findChild<QWidget*>(unused))
            part->hide();
    }
    if (auto* splitter = dialog.findChild<QSplitter*>())
        splitter->setSizes({150, 540});
    if (auto* places = dialog.findChild<QAbstractItemView*>("sidebar"))
        places->setIconSize({16, 16});
    // A title bar cuts a long message short.
    layout.addWidget(text(message).font(Font::callout).ink(Ink::secondary).lineLimit(3), layout.rowCount() - 1, 1);
}

ChosenPath ask(const FilePanel& panel, QWidget* owner, QFileDialog::FileMode mode)
{
    Theme::install();
    auto* dialog = new QFileDialog(
        owner ? owner->window() : nullptr, panel.message, panel.folder.isEmpty() ? QDir::homePath() : panel.folder);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    dialog->setSupportedSchemes({"file"});
    dialog->setFileMode(mode);
    dialog->setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    if (mode == QFileDialog::AnyFile) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->selectFile(panel.fileName);
        dialog->setDefaultSuffix(QFileInfo(panel.fileName).suffix());
    }
    if (!panel.prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, QString(panel.prompt).replace("&", "&&"));
    if (auto* layout = qobject_cast<QGridLayout*>(dialog->layout()))
        dress(*dialog, *layout, panel.message);

    const ChosenPath chosen;
    QObject::connect(dialog, &QDialog::finished, dialog, [=](int result) {
        const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
        dialog->deleteLater();
        chosen.resolve(path.isEmpty() ? std::nullopt : std::optional(path));
    });
    QObject::connect(dialog, &QObject::destroyed, qApp, [chosen] { chosen.resolve(); }, Qt::QueuedConnection);
    dialog->show();
    dialog->activateWindow();
    return chosen;
}

}  // namespace

ChosenPath chooseFile(const FilePanel& panel, QWidget* owner)
{
    return ask(panel, owner, QFileDialog::ExistingFile);
}

ChosenPath chooseFolder(const FilePanel& panel, QWidget* owner)
{
    return ask(panel, owner, QFileDialog::Directory);
}

ChosenPath chooseSavePath(const FilePanel& panel, QWidget* owner)
{
    return ask(panel, owner, QFileDialog::AnyFile);
}

}  // namespace zelk
