// A column for lists that grow with the vault: only the rows that are in view exist.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// One row for each key, which must be distinct. Put it anywhere in a `scrollView`. A row is built when it nears
/// the view and retired when it leaves, so its state belongs in a model. Rows may differ in height, and change it;
/// until one has been built it is taken to be `usualHeight` tall.
View lazyList(Value<QStringList> keys, std::function<View(const QString& key)> build, int usualHeight);

class LazyList final : public Box {
public:
    LazyList(const Value<QStringList>& keys, std::function<View(const QString&)> build, int usualHeight);

    /// Scrolls a row into view: `list.as<LazyList>()->reveal(key)`.
    void reveal(const QString& key);

    bool isVacant() const override { return m_keys.isEmpty(); }
    QMargins bleed() const override { return {}; }

private:
    Span contentWidths() const override { return Span::growing(); }
    Span contentHeights(int width) const override;
    QList<QRect> frames(QSize size) const override;
    void arrange() override;

    void setKeys(const QStringList& keys);
    void followViewport();
    const QList<int>& tops() const;

    std::function<View(const QString&)> m_build;
    int m_usualHeight;
    QStringList m_keys;
    QHash<QString, qsizetype> m_positions;
    QHash<QString, QWidget*> m_rows;
    mutable QHash<QString, int> m_measured;
    /// Where each row starts, and last where the list ends. Empty when it has to be worked out again.
    mutable QList<int> m_tops;
    std::optional<QString> m_revealing;
    bool m_listening = false;
};

}  // namespace zelk
