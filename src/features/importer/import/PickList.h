// Candidates of one kind, and which of them the user has picked.
#pragma once

#include "core/Observe.h"

#include <algorithm>

namespace zelk {

template <typename Item>
class PickList {
public:
    using Key = typename Item::Key;

    const QList<Item>& items() const { return m_items(); }
    const QSet<Key>& picked() const { return m_picked(); }
    /// While this stays the same, each position keeps its item.
    int clearings() const { return m_clearings(); }

    bool isPicked(const Item& item) const { return item.key && picked().contains(*item.key); }
    bool allPicked() const { return picked().size() == std::ranges::count(items(), false, &Item::exists); }

    /// Lists more candidates, of which those that can be picked are.
    void append(const QList<Item>& more)
    {
        const Batch batch;
        m_items = items() + more;
        m_picked = picked() + pickable(more);
    }

    void clear()
    {
        const Batch batch;
        m_items = QList<Item>();
        m_picked = QSet<Key>();
        m_clearings = clearings() + 1;
    }

    void toggle(const Item& item)
    {
        if (!canPick(item))
            return;
        m_picked.update([&](QSet<Key>& keys) {
            if (!keys.remove(*item.key))
                keys.insert(*item.key);
        });
    }

    void toggleAll() { m_picked = allPicked() ? QSet<Key>() : pickable(items()); }

private:
    static bool canPick(const Item& item) { return item.key && !item.exists; }

    static QSet<Key> pickable(const QList<Item>& items)
    {
        QSet<Key> keys;
        for (const Item& item : items) {
            if (canPick(item))
                keys.insert(*item.key);
        }
        return keys;
    }

    Property<QList<Item>> m_items;
    Property<QSet<Key>> m_picked;
    Property<int> m_clearings;
};

}  // namespace zelk
