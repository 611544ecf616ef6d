// Edits a list of websites the way a mail client edits recipients: chips, a field for the next, and suggestions.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// `draft` is the typed text that is not a site yet; `known` are hosts to suggest.
View SiteField(
    Binding<QStringList> sites, Binding<QString> draft, Value<QString> placeholder, Value<QStringList> known);

}  // namespace zelk
