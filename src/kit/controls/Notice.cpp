#include "kit/controls/Notice.h"

#include "kit/layout/Accessibility.h"

namespace zelk {
namespace {

class NoticeElement final : public Element {
public:
    explicit NoticeElement(const Value<QString>& words)
    {
        role = QAccessible::Notification;
        setFixedSize(0, 0);
        words.follow(this, [this](const QString& value) {
            if (std::exchange(m_words, value) != value)
                announceNotice(this);
        });
    }

    bool isVacant() const override { return true; }
    QString spokenText() const override { return m_words; }

private:
    QString m_words;
};

}  // namespace

View notice(Value<QString> words)
{
    return new NoticeElement(words);
}

void announceIn(QWidget* window, const QString& words)
{
    constexpr Duration heard = 5s;
    auto* element = new NoticeElement(words);
    element->setParent(window);
    element->show();
    Clock::after(element, heard, [element] { retire(element); });
}

}  // namespace zelk
