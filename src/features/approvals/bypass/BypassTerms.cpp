/*
 * Holds the wording of bypass for each kind of entry, as plain functions without state. The dialog
 * shows risks() and protections() as lists of lines, and statement() gives the sentence to be
 * ticked, so a change here changes what the user agrees to.
 */
#include "features/approvals/bypass/BypassTerms.h"

namespace zelk::BypassTerms {

QString kindWord(Kind kind)
{
    return kind == Kind::mac ? "Mac password" : rawValue(kind);
}

// Cards and the Mac password have sentences of their own, and the other kinds share the last one:
// a login called Mail gives "use my Mail login anywhere". The mac sentence leaves out the entry's
// name.
QString statement(Kind kind, const QString& entry)
{
    if (kind == Kind::card) {
        return "i understand an agent can pay with my " + entry
            + " card anywhere without asking me, and an agent that's been tricked could pay the wrong site.";
    }
    if (kind == Kind::mac) {
        return "i understand an agent can run any command as root on this Mac without asking me, "
               "and an agent that's been tricked could do real damage.";
    }
    return "i understand an agent can use my " + entry + u' ' + kindWord(kind)
        + " anywhere without asking me, and an agent that's been tricked could hand it to the wrong site.";
}

// The line about unasked use comes first for every kind. Login and card share the hint about fake
// pages, and typing into the front app is listed for login, key and note, but not for card.
QList<Line> risks(Kind kind)
{
    const Line::Hint fake{"even a fake one",
        "agents are told to check it's really the service's login page first (its own domain, no lookalike spelling, "
        "not reached through a link someone sent) and to weigh every sign of a fake. that's their judgment, not a "
        "guarantee: a convincing lookalike, or a page made to trick them, can still get it."};
    const Line unasked{"hand.raised.slash", "use it with no Touch ID and no windows, also while you're away"};
    const Line typing{"keyboard", "type it into whichever app is in front"};

    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a Kind is added.
    switch (kind) {
    case Kind::login:
        return {unasked, {"globe", "fill it on any site they say is its login page,", fake}, typing};
    case Kind::card:
        return {unasked, {"cart", "fill it into any checkout they say is the right one,", fake}};
    case Kind::key:
    case Kind::note:
        return {unasked, typing, {"terminal", "hand it to scripts, if you allow scripts"}};
    case Kind::mac:
        return {unasked, {"terminal", "run any command as root with it, through sudo"}};
    case Kind::value:
        break;
    }
    return {unasked};
}

QList<Line> protections(Kind kind)
{
    // Only this first line depends on the kind; the other two are the same for all.
    const char* unseen = kind == Kind::card ? "they never see the card's number or CVC"
        : kind == Kind::login               ? "they never see the password or the 2FA secret"
                                            : "they never see it";
    return {
        {"eye.slash", unseen},
        {"touchid", "changing what's saved still needs your Touch ID"},
        {"waveform.path.ecg", "every use shows in Activity, marked bypass"},
    };
}

}  // namespace zelk::BypassTerms
