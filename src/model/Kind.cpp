/*
 * Answers each question about a kind from one constant table, indexed by the enum's integer value.
 * Reading a raw value back searches the same rows, so both directions agree.
 */
#include "model/Kind.h"

namespace zelk {
namespace {

struct KindFacts {
    QStringView raw;
    const char* displayName;
    bool offersAuto;
    bool eachUse;
};

// The rows must stand in the order of `Kind`, because `factsOf` indexes by position: two swapped
// rows would still compile and give each kind the other's facts.
constexpr std::array<KindFacts, allKinds.size()> facts{{
    {u"login", "Login", true, false},
    {u"card", "Card", false, true},
    {u"key", "Key", true, false},
    {u"note", "Secure Note", true, false},
    {u"value", "Value", false, true},
    {u"mac", "Mac Password", true, true},
}};

const KindFacts& factsOf(Kind kind)
{
    return facts[size_t(kind)];
}

}  // namespace

std::optional<Kind> kindFrom(const QString& raw)
{
    for (const Kind kind : allKinds) {
        if (factsOf(kind).raw == raw)
            return kind;
    }
    return std::nullopt;
}

QString rawValue(Kind kind)
{
    return factsOf(kind).raw.toString();
}

QString displayName(Kind kind)
{
    return factsOf(kind).displayName;
}

bool offersAuto(Kind kind)
{
    return factsOf(kind).offersAuto;
}

bool eachUse(Kind kind)
{
    return factsOf(kind).eachUse;
}

}  // namespace zelk
