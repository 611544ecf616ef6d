/*
 * Derives symbol, colour and help from the policy's text alone. The view computes the look anew
 * for each property it reads, and a policy without a symbol of its own gets "touchid".
 */
#include "kit/icons/PolicyGlyph.h"

#include "kit/controls/Text.h"
#include "model/Policy.h"

namespace zelk {

PolicyLook PolicyLook::of(const QString& policy)
{
    if (policy == u"auto")
        return {};
    const Color ink = policy == u"never" ? Tint::red.opacity(0.8) : policy == u"bypass" ? Tint::orange : Ink::tertiary;
    return {Policy::symbol(policy).value_or("touchid"), ink, Policy::help(policy, Kind::login)};
}

View PolicyGlyph(Value<QString> policy)
{
    return symbol([=] { return PolicyLook::of(policy()).symbol; })
        .font(PolicyLook::font)
        .ink([=] { return PolicyLook::of(policy()).ink; })
        .help([=] { return PolicyLook::of(policy()).help; });
}

}  // namespace zelk
