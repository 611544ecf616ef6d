#include "kit/controls/Fields.h"

#include "core/Strings.h"
#include "kit/controls/Text.h"
#include "kit/controls/TextLayout.h"
#include "kit/controls/Tooltip.h"
#include "kit/layout/Accessibility.h"
#include "kit/layout/Box.h"
#include "kit/layout/Events.h"
#include "kit/layout/ScrollView.h"
#include "kit/layout/Stacks.h"
#include "kit/style/Theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QValidator>

#include <cmath>
#include <private/qguiapplication_p.h>
#include <private/qshortcutmap_p.h>

namespace zelk {
namespace {

constexpr int leastInputWidth = 24;
constexpr int idealInputWidth = 80;
constexpr int mostEditorLines = 30;
/// A paste as long as this is inserted in a millisecond, and can be undone.
constexpr int shortPaste = 2'000;
/// What a line input takes in at most, from a paste or the keyboard: a line this long is laid out and painted in two
/// frames, and one of 2 MB took seconds, at every keystroke. It is more than any key or token needs.
constexpr int longestTyped = 16'384;
/// Of a longer text that a line input is given, it shows only this much: a line of megabytes would take seconds to
/// paint, each time. What it does not show stays in the binding until the user edits.
constexpr int longestShown = 65'536;

/// Where the caret goes when `before` is rewritten as `after`: with as many letters and digits behind it as it had.
int caretAfterRewrite(const QString& before, int caret, const QString& after)
{
    const auto counts = [](char32_t point) { return QChar::isLetterOrNumber(point); };
    auto behind = keeping(before.sliced(caret), counts).size();
    // Unless the rewrite only added or cut something behind it, as when a digit goes into a number that is full.
    const QString ahead = keeping(before.first(caret), counts);
    if (const QString kept = keeping(after, counts); behind > 0 && kept.startsWith(ahead))
        behind = kept.size() - ahead.size();
    auto position = after.size();
    while (position > 0 && behind > 0)
        behind -= counts(after[--position].unicode());
    // It stays with the letter or digit that it followed, or a backspace could never pass a separator.
    if (caret > 0 && caret < before.size() && before[caret - 1].isLetterOrNumber() && position > 0
        && !after[position - 1].isLetterOrNumber())
        --position;
    return int(position);
}

/// Whether a key that an input would claim before the window's shortcuts is left to them: the Control letters that
/// only move or delete, as Control-E does on X11, while Control stands in for Command. With no shortcut for it, the
/// key still reaches the input.
bool yieldsToShortcuts(const QKeyEvent& key)
{
    static constexpr QKeySequence::StandardKey editing[] = {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll};
    const bool controlLetter = (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && key.key() >= Qt::Key_A
        && key.key() <= Qt::Key_Z;
    return controlLetter && std::ranges::none_of(editing, [&](auto standard) { return key.matches(standard); });
}

/// The primary selection, when it is this application's offer: what a middle click pastes anywhere on the desktop.
const QMimeData* offeredSelection()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard->supportsSelection() && clipboard->ownsSelection() ? clipboard->mimeData(QClipboard::Selection)
                                                                        : nullptr;
}

/// Runs an input's handling of an event. When the input holds a secret, whatever it offered as the primary selection
/// meanwhile is taken back at once: Qt offers any text that is selected, unconcealed, to whoever asks, until the next
/// selection anywhere, long after the field is gone.
template <typename Handle>
bool offeringNoSelection(bool secret, Handle handle)
{
    if (!secret)
        return handle();
    const QMimeData* before = offeredSelection();
    const bool handled = handle();
    if (const QMimeData* after = offeredSelection(); after && after != before)
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    return handled;
}

/// Keeps an input and its binding alike. `show` puts a text into the input, unless it is there already.
/// The result is to be called with the input's text after each change.
std::function<void(const QString&)> tie(QWidget* input, Binding<QString> binding, std::function<void(QString)> show)
{
    const auto showing = std::make_shared<bool>(false);
    const auto showQuietly = [showing, show = std::move(show)](const QString& value) {
        const QScopedValueRollback quiet(*showing, true);
        show(value);
    };
    watch(input, binding.get, showQuietly);
    return [=](const QString& typed) {
        if (*showing)
            return;
        const QPointer alive(input);
        binding.set(typed);
        if (alive && !input->isHidden())
            showQuietly(untracked(binding.get));  // it may have refused the edit
    };
}

/// Keeps what is pasted, dropped or typed into a line input to one line, and to a length that paints at once, while
/// a text that the input is given stays whole. The length is the input's own limit, which cuts a paste before it
/// goes in: the input adds a step of undo for each character. A secret keeps its line breaks, which the input shows as
/// spaces: a key or a certificate is worthless without them.
class OneLine final : public QValidator {
public:
    explicit OneLine(QLineEdit* input)
        : QValidator(input)
        , m_input(input)
    {
        input->setMaxLength(longestTyped);
        input->setValidator(this);
    }

    void give(const QString& text)
    {
        const QScopedValueRollback quiet(m_giving, true);
        m_input->setMaxLength(int(std::clamp<qsizetype>(text.size() + longestTyped, longestTyped, longestShown)));
        m_input->setText(text);
    }

    State validate(QString& text, int& caret) const override
    {
        if (!m_giving && !keepsBreaks && std::ranges::any_of(text, zelk::isLineBreak)) {
            const qsizetype after = text.size() - caret;
            text = asOneLine(text);
            caret = int(std::max<qsizetype>(0, text.size() - after));
        }
        return Acceptable;
    }

    bool keepsBreaks = false;

private:
    QLineEdit* m_input;
    bool m_giving = false;
};

class LineInput final : public QLineEdit {
public:
    LineInput(const Value<QString>& placeholder, Binding<QString> binding)
    {
        Theme::install();
        setFrame(false);
        setTextMargins(-2, 0, -2, 0);  // takes back QLineEdit's own margin
        m_oneLine = new OneLine(this);
        placeholder.follow(this, [this](const QString& value) {
            speakPlaceholder(this, value);
            m_placeholder = value;
            update();
        });
        connect(this, &QLineEdit::textChanged, this, tie(this, std::move(binding), [this](const QString& value) {
            if (value == text())
                return;
            const int caret = caretAfterRewrite(text(), cursorPosition(), value);
            m_oneLine->give(value);
            setCursorPosition(hasFocus() ? caret : 0);
        }));
    }

    QSize sizeHint() const override { return {idealInputWidth, lineHeight(font())}; }
    QSize minimumSizeHint() const override { return {leastInputWidth, lineHeight(font())}; }

    /// It takes a paste as it is, line breaks included, or none of it, and offers no selection.
    void holdSecret()
    {
        m_secret = true;
        m_oneLine->keepsBreaks = true;
    }

    Action submit;
    std::optional<Font> placeholderFont;

private:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && yieldsToShortcuts(*static_cast<QKeyEvent*>(event)))
            return false;
        return offeringNoSelection(m_secret, [&] { return handle(event); });
    }

    bool handle(QEvent* event)
    {
        const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!isKey || !isPlainReturn(*static_cast<QKeyEvent*>(event)))
            return QLineEdit::event(event);
        auto* key = static_cast<QKeyEvent*>(event);
        event->accept();
        if (event->type() != QEvent::KeyPress)
            return true;
        if (submit) {
            if (!key->isAutoRepeat())
                Action{submit}();
            return true;
        }
        // Qt matches a shortcut as the key comes in, but a screen reader's bridge holds the keys typed before it for a
        // while: Save would see the text as it was before them. So Return waits its turn here, and only then is it a
        // shortcut.
        return QGuiApplicationPrivate::instance()->shortcutMap.tryShortcut(key) || QLineEdit::event(event);
    }

    static bool isPlainReturn(const QKeyEvent& key)
    {
        return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & ~Qt::KeypadModifier);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        if (event->reason() == Qt::OtherFocusReason && !hasSelectedText())
            end(false);
        QLineEdit::focusInEvent(event);
    }

    // Every way in for a paste takes `pasteText`.

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste))
            return pasteText(QGuiApplication::clipboard()->text());
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return QLineEdit::mouseReleaseEvent(event);
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }

    void dropEvent(QDropEvent* event) override
    {
        if (event->source() == this || !event->mimeData()->hasText())
            return QLineEdit::dropEvent(event);
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteText(event->mimeData()->text());
        event->acceptProposedAction();
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* paste = menu->findChild<QAction*>("edit-paste")) {
            paste->disconnect(this);
            connect(paste, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
        }
        menu->popup(event->globalPos());
    }

    /// QLineEdit copies the whole paste again for each character that it inserts, so a long one takes the text's
    /// place at once, which cannot be undone.
    void pasteText(const QString& pasted)
    {
        if (isReadOnly())
            return;
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const qsizetype kept = text().size() - selectedText().size();
        const qsizetype room = std::max<qsizetype>(0, maxLength() - kept);
        if (m_secret && pasted.size() > room)
            return refuse(pasted, room);
        // Of a plain paste, twice the room goes in, since a line break may be two characters.
        const QString line = m_secret ? pasted : asOneLine(pasted.left(2 * room)).left(room);
        if (line.size() <= shortPaste)
            return insert(line);
        setText(text().replace(start, int(text().size() - kept), line));
        setCursorPosition(int(start + line.size()));
    }

    /// A secret with a part cut off is worth nothing, so it says so rather than keep the rest.
    void refuse(const QString& pasted, qsizetype room)
    {
        const QLocale numbers(QLocale::English);
        showTooltip(this,
            QString("not pasted: it's %1 characters, and there's room here for %2.")
                .arg(numbers.toString(pasted.size()), numbers.toString(room)),
            mapToGlobal(rect().bottomLeft()));
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        m_composing = !event->preeditString().isEmpty();
        QLineEdit::inputMethodEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (text().isEmpty() && !m_composing) {
            QPainter painter(this);
            const Align align = alignment() & Qt::AlignHCenter ? Align::center
                : alignment() & Qt::AlignRight                 ? Align::trailing
                                                               : Align::leading;
            paintText(painter, rect(), m_placeholder, placeholderFont ? QFont(*placeholderFont) : font(), Ink::tertiary,
                align);
        }
        QLineEdit::paintEvent(event);
    }

    OneLine* m_oneLine;
    QString m_placeholder;
    bool m_composing = false;
    bool m_secret = false;
};

class Editor final : public QPlainTextEdit {
public:
    Editor(const Value<QString>& placeholder, Binding<QString> binding, int leastLines)
        : m_leastLines(leastLines)
    {
        Theme::install();
        setFrameShape(QFrame::NoFrame);
        setTabChangesFocus(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        placeholder.follow(this, [this](const QString& value) {
            speakPlaceholder(this, value);
            setPlaceholderText(value);
        });
        const auto edited = tie(this, std::move(binding), [this](const QString& value) {
            if (value == exactText() || value == m_given)
                return;
            QTextCursor caret = textCursor();
            const int position = caretAfterRewrite(exactText(), caret.position(), value);
            setPlainText(value);
            m_given = value;
            caret = textCursor();
            caret.setPosition(hasFocus() ? std::min(position, document()->characterCount() - 1) : 0);
            setTextCursor(caret);
        });
        connect(this, &QPlainTextEdit::textChanged, this, [=, this] {
            m_given.reset();
            m_measured.reset();
            updateGeometry();
            edited(exactText());
        });
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
            // Once the page has made room for a new line.
            QTimer::singleShot(0, this, [this] {
                if (hasFocus())
                    scrollTo(viewport(), cursorRect());
            });
        });
    }

    QSize sizeHint() const override { return {idealInputWidth, heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {leastInputWidth, lineStep()}; }
    bool hasHeightForWidth() const override { return true; }

    /// It offers no selection.
    void holdSecret() { m_secret = true; }

    int heightForWidth(int width) const override
    {
        if (!m_measured)
            m_measured.emplace(TextRuns{{exactText()}}, font(), TextStyle{.lineLimit = mostEditorLines});
        const int lines = m_measured->heightFor(width - 1) / m_measured->lineHeight();
        return std::max(lines, m_leastLines) * lineStep() + 2;
    }

private:
    int lineStep() const { return int(std::ceil(QFontMetricsF(font()).height())); }

    // Keys come to the editor, and the pointer to its viewport.
    bool event(QEvent* event) override
    {
        return offeringNoSelection(m_secret, [&] { return QPlainTextEdit::event(event); });
    }

    bool viewportEvent(QEvent* event) override
    {
        return offeringNoSelection(m_secret, [&] { return QPlainTextEdit::viewportEvent(event); });
    }

    /// `toPlainText()` would turn no-break spaces into plain ones.
    QString exactText() const
    {
        return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            m_measured.reset();
        QPlainTextEdit::changeEvent(event);
    }

    // Qt 6.4 crashes on the contents of an empty clipboard. Plain text goes in without the detour through a
    // document of its own, which took as long again for a long paste.
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source && source->hasText()) {
            QTextCursor caret = textCursor();
            caret.insertText(source->text());
            setTextCursor(caret);
        }
    }

    int m_leastLines;
    bool m_secret = false;
    /// The binding's text while it is unedited; the document may spell its line breaks differently.
    std::optional<QString> m_given;
    mutable std::optional<TextLayout> m_measured;
};

/// Rings the background of a field while its input has the keyboard, as a button is ringed.
void ringWhileFocused(QWidget* frame, QWidget* input)
{
    double radius = 0;
    for (auto* box = dynamic_cast<Box*>(frame); box && radius == 0; box = dynamic_cast<Box*>(box->wrapped.data()))
        radius = box->look.radius;
    const auto ring = std::make_shared<QPointer<QWidget>>();
    onEvent(input, [=](QEvent& event) {
        if (event.type() != QEvent::FocusIn && event.type() != QEvent::FocusOut)
            return false;
        delete ring->data();
        if (input->hasFocus()) {
            *ring = canvas([=](QPainter& painter, const QRectF& bounds) {
                strokeRounded(painter, bounds, radius, Tint::accent.opacity(0.75), 2);
            }).ignoresPointer();
            (*ring)->setParent(frame);
            (*ring)->setGeometry(frame->rect());
            (*ring)->show();
        }
        return false;
    });
    onEvent(frame, [=](QEvent& event) {
        if (event.type() == QEvent::Resize && *ring)
            (*ring)->setGeometry(frame->rect());
        return false;
    });
}

/// Has a click on the padding around an input reach it.
View passingFocus(View padded, QWidget* input)
{
    ringWhileFocused(padded, input);
    onEvent(padded, [input](QEvent& event) {
        if (event.type() != QEvent::MouseButtonPress || !input->isEnabled())
            return false;
        input->setFocus(Qt::MouseFocusReason);
        return true;
    });
    return padded.cursor(Qt::IBeamCursor);
}

LineInput& lineOf(const View& view)
{
    auto* input = view.as<LineInput>();
    if (!input)
        qFatal("this modifier is for a text field");
    return *input;
}

}  // namespace

View textField(Value<QString> placeholder, Binding<QString> text)
{
    return new LineInput(placeholder, std::move(text));
}

View secureField(Value<QString> placeholder, Binding<QString> text)
{
    return textField(std::move(placeholder), std::move(text)).secure();
}

View Field(Value<QString> placeholder, Binding<QString> text, bool secure, bool mono)
{
    View field = textField(std::move(placeholder), std::move(text)).secure(secure);
    QWidget* input = field.font(mono ? Font::body.mono() : Font::body);
    return passingFocus(field.padding(9, 6).background(Palette::field, 8), input);
}

View PINInput(Value<QString> placeholder, Binding<QString> text)
{
    View field = secureField(std::move(placeholder), std::move(text)).holdsSecret();
    QWidget* input = field.font(Font{18}.medium().mono());
    return passingFocus(field.padding(12, 8).background(Palette::field, 8), input);
}

View searchField(const Value<QString>& placeholder, const Binding<QString>& text)
{
    const View input = textField(placeholder, text);
    View field = hstack({.spacing = 6, .margins = {9, 5}}, symbol("magnifyingglass").ink(Ink::tertiary), input,
        symbol("xmark.circle.fill")
            .ink(Ink::tertiary)
            .onClick([text] { text.set({}); })
            .accessibleName("Clear search")
            .visible([text] {
                return !text.get().isEmpty();
            })).background(Palette::field, capsule);
    ringWhileFocused(field, input);
    return field;
}

View textEditor(Value<QString> placeholder, Binding<QString> text, int leastLines)
{
    return new Editor(placeholder, std::move(text), leastLines);
}

View longText(Value<QString> text)
{
    auto* editor = new Editor({}, {[text] { return text(); }, [](const QString&) {}}, 1);
    editor->setReadOnly(true);
    editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return editor;
}

View& View::onSubmit(Action action)
{
    lineOf(*this).submit = std::move(action);
    return *this;
}

View& View::secure(Value<bool> secure)
{
    LineInput* input = &lineOf(*this);
    secure.follow(input, [input](bool value) { input->setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal); });
    return *this;
}

View& View::holdsSecret()
{
    if (auto* line = as<LineInput>())
        line->holdSecret();
    else if (auto* editor = as<Editor>())
        editor->holdSecret();
    else
        qFatal("this modifier is for a text field or editor");
    return *this;
}

View& View::placeholderFont(Value<Font> font)
{
    LineInput* input = &lineOf(*this);
    font.follow(input, [input](Font value) {
        input->placeholderFont = value;
        input->update();
    });
    return *this;
}

View& View::inlineField()
{
    QWidget* input = control();
    passingFocus(padding(7, 4).background(Palette::field, 7), input);
    return padding(-7, -4);
}

}  // namespace zelk
