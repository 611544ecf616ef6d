// The access policies in words. "auto", "ask" and "never" are stored; "bypass" is only ever shown.
#pragma once

#include "model/Kind.h"

#include <QList>

namespace zelk::Policy {

struct Option {
    QString policy;
    QString label;

    bool operator==(const Option&) const = default;
};

/// The name of the policy's symbol; none for a policy that we don't know.
std::optional<QString> symbol(const QString& policy);
/// What the user may choose for a kind of entry, in order.
QList<Option> options(Kind kind);
/// One sentence on what the policy means for a kind. A policy that we don't know reads as "ask".
QString help(const QString& policy, Kind kind);

}  // namespace zelk::Policy
