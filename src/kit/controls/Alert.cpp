/*
 * Builds the alert's window, shows it and returns at once with an answer that is resolved later. A
 * button resolves it with its own index and the state of the check box; closing or destroying the
 * window resolves it with the last button. The callbacks hold their own copies of what they need,
 * since they run after `showAlert` has returned.
 */
#include "kit/controls/Alert.h"

#include "kit/controls/Buttons.h"
#include "kit/controls/Sheet.h"
#include "kit/controls/Text.h"
#include "kit/controls/Toggles.h"
#include "kit/layout/Stacks.h"

#include <QApplication>
#include <QIcon>

namespace zelk {
namespace {

constexpr int iconSide = 44;

View applicationIcon()
{
    if (QApplication::windowIcon().isNull())
        return {};
    return canvas([](QPainter& painter, const QRectF& bounds) {
        QApplication::windowIcon().paint(&painter, bounds.toRect());
    }).size(iconSide);
}

View buttonRow(const QList<AlertButton>& buttons, const std::function<void(qsizetype)>& answer)
{
    Views row;
    for (const auto& [title, destructive] : buttons) {
        // Taken before the button joins the row, the size is its index in `buttons`. Prepending
        // then puts the first button at the trailing end: "Empty Trash" and "Cancel" get 0 and 1,
        // but "Cancel" stands before the other. A lone "OK" is both first and last, so it takes
        // Return and Escape.
        const qsizetype index = row.size();
        View button = index > 0 ? SoftButton(title) : destructive ? DestructiveButton(title) : PrimaryButton(title);
        button.widget()->setMinimumWidth(76);
        if (index > 0 && destructive)
            button.ink(Ink::red);
        if (index == 0 && !destructive)
            button.isDefault();
        if (index == buttons.size() - 1)
            button.cancels();
        row.prepend(button.onClick([=] { answer(index); }));
    }
    return hstack({.spacing = 8}, row).fillWidth(Align::trailing);
}

}  // namespace

OneShot<AlertAnswer> showAlert(const Alert& alert, QWidget* sheetOf)
{
    const OneShot<AlertAnswer> answer;
    // Shared, because the check box and the buttons' actions use it after this function has ended.
    const auto suppressed = std::make_shared<Property<bool>>();
    auto* window = new SheetWindow({}, sheetOf);
    window->role = QAccessible::AlertMessage;
    window->setAccessibleName(alert.message);
    // Not the application's name, which the main window has: a desktop tells two such windows apart by a number.
    window->setWindowTitle(alert.message);

    const auto finish = [=](qsizetype button) {
        window->dismiss();
        answer.resolve({button, suppressed->peek()});
    };
    // With three buttons this is index 2. `suppressed` stays false here, even if the box was
    // ticked before the window closed.
    const AlertAnswer unanswered{alert.buttons.size() - 1};
    window->closed = [=] { answer.resolve(unanswered); };
    // When it goes with its parent, the waiting task must not run in the middle of that parent's destructor.
    QObject::connect(window, &QObject::destroyed, qApp, [=] { answer.resolve(unanswered); }, Qt::QueuedConnection);

    const View words = vstack({.spacing = 6}, text(alert.message).font(Font{14}.semibold()).lineLimit(5, Cut::middle),
        text(alert.detail)
            .font(Font::callout)
            .ink(Ink::secondary)
            .lineSpacing(2)
            .lineLimit(16)
            .selectable()
            .visible(!alert.detail.isEmpty()),
        alert.suppression.isEmpty() ? View()
                                    : checkBox(alert.suppression, *suppressed).font(Font::callout).padding(0, 6, 0, 0));
    window->setContent(vstack({.spacing = 20, .margins = {22, 22, 22, 18}},
        hstack({.spacing = 16, .align = Align::top}, applicationIcon(), words), buttonRow(alert.buttons, finish))
            .width(420));
    window->present();
    return answer;
}

}  // namespace zelk
