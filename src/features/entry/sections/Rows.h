// The rows, fields and small views that the sections are built from.
#pragma once

#include "features/entry/sections/Sections.h"
#include "kit/Kit.h"

namespace zelk::Sections {

inline const QString maskedSecret(12, u'•');
/// For content of a row that may run to several lines: as much room under the last as there is over the first.
inline constexpr Insets lastLineRoom(0, 0, 0, 4);

/// A label in the column that all sections share, beside its content.
View row(const QString& label, const Views& content);
View row(const QString& label, ViewLike auto... content)
{
    return row(label, Views{View(content)...});
}
/// A switch, what its position means, and under that a remark in small print.
View switchRow(const QString& label, const Binding<bool>& on, Value<QString> meaning, View remark = {});
/// A row without a label.
View wideRow(View content);

/// Always there during an edit; while reading, only if it has something to show.
View ifEditingOr(const Edit& edit, Value<bool> filled, Build build);

/// Lets `EntryDraft::focus` follow, and steer, the keyboard.
View focusing(View field, const Edit& edit, const QString& key);
Binding<QString> binding(const Edit& edit, const QString& key);

struct SecretLook {
    Value<QString> placeholder;
    /// Whether the input hides what is typed, until the user asks to see it.
    Value<bool> secure = true;
    Value<QString> masked = maskedSecret;
    std::optional<int> width;
    /// What is made of the secret before it is shown.
    std::function<QString(const QString&)> display = std::identity();
};
View secretValue(const Detail& detail, const Edit& edit, SecretField field, const SecretLook& look);
/// Reveal and copy.
View secretButtons(const Detail& detail, SecretField field);
View revealButton(const Detail& detail, SecretField field);

/// The row of a field that is fetched without a prompt.
View plainRow(const Detail& detail, const Edit& edit, const QString& label, const QString& key,
    const QString& placeholder, Font font = Font::body, std::optional<int> width = {});

/// Opens a website. With a URL that is not valid it does nothing.
View LinkButton(const QString& title, const QUrl& url, bool primary);
View siteLink(const QString& site, bool primary);
/// The name of the installed application, else the identifier itself.
QString appName(const QString& id);

/// A large card that copies when it is clicked: what it shows over a hint, and something at its end.
View copyCard(View shown, Value<bool> copied, Value<QString> hint, View trailing, Value<Color> tint, Action copy);

}  // namespace zelk::Sections
