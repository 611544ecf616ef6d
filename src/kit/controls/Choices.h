// Choosing one of a few values: side by side as pills, or from a pop-up menu.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

template <typename T>
struct Choice {
    T value;
    QString title;
    QString symbol;
    /// The colour of the symbol, whether or not this is the chosen one.
    std::optional<Color> tint;
};

/// The same with each value replaced by its position, which is all that the controls need.
struct IndexedChoices {
    QList<Choice<qsizetype>> choices;
    Binding<qsizetype> selection;

    template <typename T>
    IndexedChoices(const QList<Choice<T>>& options, const Binding<T>& bound)
        : selection(
              [options, get = bound.get] {
                  const auto found = std::ranges::find(options, get(), &Choice<T>::value);
                  return found == options.end() ? -1 : found - options.begin();
              },
              [options, set = bound.set](qsizetype index) { set(options[index].value); })
    {
        for (const Choice<T>& option : options)
            choices.append({choices.size(), option.title, option.symbol, option.tint});
    }
};

View pillsOf(const IndexedChoices& indexed, bool small);
View pickerOf(const IndexedChoices& indexed);

/// The segmented control: `Pills<int>({{1, "1 hour"}, {8, "8 hours"}}, form->hours)`. The pills share the width on
/// offer, or when `small` hug their titles. A value that is none of the options selects no pill.
template <typename T>
View Pills(const QList<Choice<T>>& options, std::type_identity_t<Binding<T>> selection, bool small = false)
{
    return pillsOf({options, selection}, small);
}

/// A button that shows the chosen option and opens a menu of them all. For changing options, put it in a `switchOn`.
template <typename T>
View picker(const QList<Choice<T>>& options, std::type_identity_t<Binding<T>> selection)
{
    return pickerOf({options, selection});
}

}  // namespace zelk
