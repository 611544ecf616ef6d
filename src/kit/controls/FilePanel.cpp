#include "kit/controls/FilePanel.h"

#include "kit/controls/Text.h"
#include "kit/style/Theme.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>

namespace zelk {
namespace {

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
    }
    if (!panel.prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, QString(panel.prompt).replace("&", "&&"));
    // A title bar cuts a long message short. The desktop's own panel has no layout of Qt's to add it to.
    if (auto* layout = qobject_cast<QGridLayout*>(dialog->layout()); layout && !panel.message.isEmpty()) {
        layout->addWidget(text(panel.message).font(Font::callout).ink(Ink::secondary).lineLimit(3), layout->rowCount(),
            0, 1, layout->columnCount());
    }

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
