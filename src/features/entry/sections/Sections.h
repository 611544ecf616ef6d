// The sections of an entry's page, from top to bottom.
// One that is given `edit` is built for that edit, or with null for reading, and is built anew when that changes.
#pragma once

#include "features/entry/EntryDetail.h"
#include "kit/layout/View.h"

namespace zelk::Sections {

using Detail = std::shared_ptr<EntryDetail>;
using Edit = std::shared_ptr<EntryDraft>;

View header(const Detail& detail);
View cardFace(const Detail& detail);
View codeCard(const Detail& detail);
View valueCard(const Detail& detail);

View loginBlock(const Detail& detail, const Edit& edit);
View macBlock(const Detail& detail, const Edit& edit);
View cardBlock(const Detail& detail, const Edit& edit);
View keyBlock(const Detail& detail, const Edit& edit);
View noteBlock(const Detail& detail, const Edit& edit);
View valueBlocks(const Detail& detail, const Edit& edit);

/// For a 2FA code that belongs to no login, a card that says so stands in its place.
View agentsBlock(const Detail& detail, const Edit& edit);
View editFooter(const Detail& detail, const Edit& edit);
/// The recent activity, and when the entry was last edited.
View history(const Detail& detail);

// Parts that one section has of another.

/// The content of the "2FA" row.
View twoFAValue(const Detail& detail, const Edit& edit);
/// The content of the "Only for" row.
View LimitsEditor(const Detail& detail);
/// The entry's sites as links, or during an edit as a field.
View websiteValue(const Detail& detail, const Edit& edit, const QString& placeholder);
View websiteRow(const Detail& detail, const Edit& edit);
/// The notes of a key or a value.
View aboutRow(const Detail& detail, const Edit& edit);

}  // namespace zelk::Sections
