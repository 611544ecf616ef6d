// Random choices that a seed decides.
#pragma once

#include <QList>
#include <QRandomGenerator>

namespace zelk {

class Dice {
public:
    Dice(quint32 seed, quint32 stream)
        : m_generator(seed * 8 + stream)
    {
    }

    int below(qsizetype limit) { return m_generator.bounded(int(limit)); }
    bool oneIn(int times) { return below(times) == 0; }

    template <typename T = QString>
    T pick(const QList<T>& choices)
    {
        return choices[below(choices.size())];
    }

    /// One of the choices, each as often as its `weight` says.
    template <typename Choices>
    const auto& weighted(const Choices& choices)
    {
        double total = 0;
        for (const auto& choice : choices)
            total += choice.weight;
        double left = m_generator.bounded(total);
        for (const auto& choice : choices) {
            if ((left -= choice.weight) < 0)
                return choice;
        }
        return *std::begin(choices);
    }

private:
    QRandomGenerator m_generator;
};

}  // namespace zelk
