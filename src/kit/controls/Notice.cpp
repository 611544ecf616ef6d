#include "kit/controls/Notice.h"

#include "kit/layout/Accessibility.h"

#include <QShortcut>

namespace zelk {
namespace {

class NoticeElement final : public Element {
public:
    explicit NoticeElement(const Value<QString>& words)
    {
        role = QAccessible::Notification;
        setFixedSize(0, 0);
        // A screen reader tells of every notification that comes into view, with words or none, so an empty one is
        // hidden until it has some; and Qt tells of one as it shows.
        words.follow(this, [this](const QString& value) {
            if (std::exchange(m_words, value) == value)
                return;
            // The first words are told as it shows: told now, before it has a window, a screen reader that asks for
            // them late hears an empty notification.
            if (!m_placed)
                return;
            if (value.isEmpty())
                hideUntilSaid();
            else if (std::exchange(m_unsaid, false))
                show();
            else
                announceNotice(this);
        });
        m_placed = true;
        if (m_words.isEmpty())
            hideUntilSaid();
    }

    bool isVacant() const override { return true; }
    QString spokenText() const override { return m_words; }

private:
    void hideUntilSaid()
    {
        hide();
        m_unsaid = true;
    }

    QString m_words;
    bool m_placed = false;
    bool m_unsaid = false;
};

/// Takes no room, and is enabled only while there is a reason, so that its keys never compete with the button's.
class ReasonElement final : public Element {
public:
    explicit ReasonElement(const Value<QString>& reason)
    {
        setFixedSize(0, 0);
        reason.follow(this, [this](const QString& value) {
            m_reason = value;
            setEnabled(!value.isEmpty());
        });
        for (const QKeySequence keys : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(keys, this);
            shortcut->setAutoRepeat(false);
            QObject::connect(shortcut, &QShortcut::activated, this, [this] { announceIn(window(), m_reason); });
        }
    }

    bool isVacant() const override { return true; }

private:
    QString m_reason;
};

}  // namespace

View whyNot(Value<QString> reason)
{
    return new ReasonElement(reason);
}

View notice(Value<QString> words)
{
    return new NoticeElement(words);
}

void announceIn(QWidget* window, const QString& words)
{
    auto* element = new NoticeElement(words);
    element->setParent(window);
    element->show();
    Clock::after(element, announcementLifetime, [element] { retire(element); });
}

}  // namespace zelk
