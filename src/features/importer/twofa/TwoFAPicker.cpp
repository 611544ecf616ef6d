/*
 * Lays out the choice of second factor and, for an authenticator app, the three ways to supply its
 * secret: an imported code, a scan or a typed key. The views hold no state of their own; they read
 * a shared TwoFASources and pass clicks and input back to it, and it writes to the form's
 * bindings. Pieces that depend on changing values are wrapped in functions, so each can be
 * refreshed without rebuilding the rest.
 */
#include "features/importer/twofa/TwoFAPicker.h"

#include "engine/Engine.h"
#include "features/importer/UnderlinedButton.h"
#include "features/importer/camera/CameraSheet.h"
#include "features/importer/import/ImportWindow.h"
#include "features/importer/twofa/TwoFASources.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

using Sources = std::shared_ptr<TwoFASources>;
using Mode = TwoFASources::Mode;

// The distance from one row to the next: 28 for the row and 1 of padding below it. lazyList() is
// given the same number, so codeRow() must keep to it.
constexpr int rowPitch = 29;
constexpr int gutter = 10;  // the scroll bar stands in the form's margin, clear of the codes

View codeRow(const Sources& sources, const QString& id)
{
    // The row keeps just the id and looks everything else up when asked, so it follows a new pick
    // or a new code. An id without a code gets an empty one from value().
    const auto picked = [=] { return sources->isPicked(id); };
    const auto code = [=] { return Engine::shared().codes().value(id).code; };
    return hstack({.spacing = 8, .margins = {8, 5}}, symbol([=] {
        return picked() ? "largecircle.fill.circle" : "circle";
    }).ink([=] { return picked() ? Ink::primary : Ink::tertiary; }),
        text([=] { return sources->row(id).title; }).weight(QFont::Medium).lineLimit(1),
        text([=] { return sources->row(id).subtitle; }).ink(Ink::secondary).lineLimit(1).priority(-1), spacer(),
        CodeText(code, 13).ink(Ink::secondary).hugWidth())
        .height(rowPitch - 1)
        .background([=] { return picked() ? Ink::quaternary.opacity(0.6) : Tint::clear; }, 6)
        .onClick([=] { sources->pick(id); })
        .selected(picked)
        .role(QAccessible::RadioButton)
        .padding(0, 0, 0, 1);
}

View importedCodes(const Sources& sources)
{
    // Rows are keyed by entry id, in the order that ranked() gives, so a search reorders or drops
    // ids while codeRow() stays the same.
    const View rows = lazyList([=] { return sources->ranked(); }, std::bind_front(codeRow, sources), rowPitch);
    return group(
        when([=] { return sources->searchable(); }, [=] { return Field("search your codes", sources->query); }),
        scrollView(vstack({.spacing = 0, .margins = {0, 0, gutter, 0}}, rows, spacer().height(4)), {.maxHeight = 150})
            .padding(0, 0, -gutter, 0),
        PlainButton("Import more…").font(Font::caption).ink(Ink::secondary).onClick(showImport));
}

View noImportedCodes()
{
    return grid({.spacing = 6, .rowSpacing = 2}, text("no imported codes yet.").ink(Ink::secondary),
        underlinedButton("Import from an authenticator app…", showImport))
        .font(Font::callout);
}

View scanButtons(const Sources& sources)
{
    return vstack({.spacing = 6},
        hstack({.spacing = 8},
            SoftButton("Scan the screen", "qrcode.viewfinder").onClick([=] { sources->scanScreen(); }),
            SoftButton("Use the camera", "camera").onClick([=] { sources->camera = true; })),
        text(
            "the QR from the site's \"set up authenticator app\" step. scan it with your phone too if you want a backup.")
            .font(Font::caption)
            .ink(Ink::tertiary));
}

View tabContent(const Sources& sources, Mode mode)
{
    if (mode == Mode::scan)
        return scanButtons(sources);
    if (mode == Mode::paste) {
        // Typing goes through useSecret() instead of straight to the binding, because that also
        // lets go of an imported code picked earlier.
        return Field("secret key or otpauth:// link",
            {[=] { return sources->secret(); }, [=](const QString& typed) { sources->useSecret(typed); }}, false, true)
            .holdsSecret();
    }
    // Asked again whenever the library changes, so codes imported from here replace the offer to
    // import without a change of tab.
    return when([=] { return sources->library().isEmpty(); }, noImportedCodes, [=] { return importedCodes(sources); });
}

View tabs(const Sources& sources, const QString& listTitle)
{
    // The titles are plain strings, so the caller builds the tabs anew when listTitle() changes,
    // for example from "My codes" to "My codes (3)".
    return Pills<Mode>(
        {{Mode::list, listTitle}, {Mode::scan, "Scan QR"}, {Mode::paste, "Paste key"}}, sources->mode, true);
}

View statusLine(const TwoFASources::Status& status)
{
    View line = status.good ? label(status.text, "checkmark.circle.fill") : text(status.text);
    return line.font(Font::caption).ink(status.good ? Ink::green : Ink::red);
}

View authenticatorSources(const Sources& sources)
{
    // Tabs, content and status are switched separately. A new status while the user types
    // therefore does not rebuild the field being typed in, which depends on the mode alone.
    return group(switchOn([=] { return sources->listTitle(); }, std::bind_front(tabs, sources)),
        switchOn([=] { return sources->mode(); }, std::bind_front(tabContent, sources)),
        whenSome([=] { return sources->status(); }, statusLine));
}

View explanation(const QString& sentence, const QString& symbolName)
{
    return label(sentence, symbolName).font(Font::callout).ink(Ink::secondary);
}

View cameraSheet(const Sources& sources)
{
    // cameraFound() closes the sheet itself once it has seen a setup link; the last callback
    // serves a sheet that is closed without one.
    return CameraSheet(
        "hold the site's 2FA setup QR up to the camera", [=](const QString& payload) { sources->cameraFound(payload); },
        [=] { sources->camera = false; });
}

}  // namespace

View TwoFAPicker(Value<QStringList> hints, const QString& agent, Binding<QString> kind, Binding<QString> otp,
    Binding<std::optional<QString>> fromID)
{
    // Made once, outside `details`, so that going from "app" to "none" and back finds the same
    // tab, search and choice. Nothing here clears the bindings when the kind changes.
    const auto sources = std::make_shared<TwoFASources>(std::move(hints), std::move(otp), std::move(fromID));
    const auto details = [=](const QString& chosen) {
        if (chosen == u"delivered")
            return explanation("when the site sends you a code, " + agent + " will ask you for it.", "message");
        if (chosen == u"none")
            return explanation("no second step. the password is enough.", "checkmark.shield");
        return authenticatorSources(sources);
    };
    const View column = vstack({.spacing = 10},
        Pills<QString>({{"app", "Authenticator app", "number"}, {"delivered", "SMS or email", "message"},
                           {"none", "No 2FA", "minus.circle"}},
            kind),
        switchOn(kind.get, details));
    // The view holds the sources for as long as it exists. A screen scan holds them only weakly,
    // so its result is dropped once the form has gone.
    return withSheet(column, sources->camera, std::bind_front(cameraSheet, sources)).keep(sources);
}

}  // namespace zelk
