#include "desktop/fixture/Desktop.h"
#include "kit/Kit.h"
#include "platform/linux/Clipboard.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace zelk {
namespace {

constexpr auto title = "Fields";

/// A window of the test's own with a plain field, a secret shown as plain text as when it is revealed, and a note.
struct FieldsWindow {
    explicit FieldsWindow(Desktop& desktop)
        : desktop(desktop)
    {
        qApp->installEventFilter(&inputs);
        window.setContent(vstack({.spacing = 8, .margins = 20}, name, password, note).width(400));
        window.setWindowTitle(title);
        window.showFullScreen();
        EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == title; }));
    }

    /// Selects all that an input holds, with the keyboard or by dragging over its first words.
    void select(QWidget* input, bool byPointer)
    {
        // A Wayland compositor takes an offer only from the window with the keyboard, which a paste takes for a
        // moment, and only with an input newer than the last offer's, so one goes first. A key pressed while the
        // keyboard is still on its way back reaches nobody.
        ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == title; }));
        if (!Desktop::withoutInput(desktop.compositor())) {
            const int before = inputs.presses;
            ASSERT_TRUE(eventually([&] {
                desktop.press("End");
                return eventually([&] { return inputs.presses > before; }, std::chrono::seconds(2));
            }));
        }
        input->setFocus();
        if (!byPointer)
            return QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        // A press on what is selected already would start dragging it.
        auto* editor = qobject_cast<QPlainTextEdit*>(input);
        if (editor)
            editor->moveCursor(QTextCursor::Start);
        else
            qobject_cast<QLineEdit*>(input)->deselect();
        QWidget* target = editor ? editor->viewport() : input;
        const int middle = editor ? 8 : target->height() / 2;
        QTest::mousePress(target, Qt::LeftButton, {}, {2, middle});
        QTest::mouseMove(target, {80, middle});
        QTest::mouseRelease(target, Qt::LeftButton, {}, {80, middle});
    }

    /// What a middle click pastes once an input is selected.
    QString selecting(QWidget* input, bool byPointer = false)
    {
        select(input, byPointer);
        QCoreApplication::processEvents();
        return desktop.primarySelection();
    }

    struct Keys final : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            presses += event->type() == QEvent::KeyPress && event->spontaneous();
            return false;
        }
        int presses = 0;
    };

    Desktop& desktop;
    Keys inputs;
    Property<QString> typedName{"Deploy"};
    Property<QString> typedPassword{"hunter2"};
    Property<QString> typedNote{"left 12\nright 3"};
    View name = Field("Name", typedName);
    View password = Field("Password", typedPassword).holdsSecret();
    View note = textEditor("Note", typedNote).holdsSecret();
    ViewWindow window{{}, ViewWindow::Sizing::resizable};
};

struct PrimarySelection : testing::TestWithParam<Compositor> {};

DESKTOP_TEST_P(PrimarySelection, HoldsWhatIsSelectedButNoSecretAndNothingOnceTakenBack)
{
    FieldsWindow fields(desktop);
    QWidget* name = fields.name.as<QLineEdit>();
    QWidget* password = fields.password.as<QLineEdit>();
    QWidget* note = fields.note.as<QPlainTextEdit>();
    for (const bool byPointer : {false, true}) {
        for (QWidget* secret : {password, note}) {
            // The plain field shows that a selection gets out at all.
            ASSERT_EQ(fields.selecting(name, byPointer), "Deploy");
            const QString offered = fields.selecting(secret, byPointer);
            EXPECT_FALSE(offered.contains("hunter2") || offered.contains("left")) << offered.toStdString();
        }
    }

    // As when the vault locks while another application is in front.
    ASSERT_EQ(fields.selecting(name), "Deploy");
    desktop.start("desktop_notepad");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == u"Notepad"; }));
    Clipboard().clearSelection();
    EXPECT_TRUE(eventually([&] { return desktop.primarySelection().isEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(
    , PrimarySelection, testing::Values(Compositor::openbox, Compositor::mutter, Compositor::kwin), compositorName);

}  // namespace
}  // namespace zelk
