/*
 * Builds the import window around one shared Import. The body switches between the sources, picker
 * and done screens as screen() changes, with the latest problem beneath whichever is shown and the
 * camera as a sheet on top. The screens call methods on the state, and the view follows from what
 * those change.
 */
#include "features/importer/import/ImportWindow.h"

#include "core/Environment.h"
#include "features/importer/camera/CameraSheet.h"
#include "features/importer/import/Screens.h"
#include "kit/Kit.h"
#include "shell/Windows.h"

namespace zelk {
namespace {

constexpr auto windowID = "import";

View header()
{
    return vstack({.spacing = 4}, text("Import logins and 2FA codes").font(Font::title3.semibold()),
        text(
            "bring in the logins from your password manager and the codes from your authenticator app. codes on their own stay private until you attach one to a login.")
            .ink(Ink::secondary));
}

View cameraSheet(const std::shared_ptr<Import>& state)
{
    // A payload does not close the sheet, so an export spread over several QR codes can be held up
    // one after another; ingest() adds up their codes.
    return CameraSheet(
        "Google Authenticator: ⋯ → Transfer accounts → Export, then hold each QR code up to the camera. any 2FA setup QR works too.",
        [=](const QString& payload) { state->ingest(payload); }, [=] { state->camera = false; });
}

View ImportView(const std::shared_ptr<Import>& state, const Action& close)
{
    const auto screen = [=](Import::Screen shown) {
        if (shown == Import::Screen::done)
            return doneScreen(state, close);
        return shown == Import::Screen::picker ? pickerScreen(state) : sourcesScreen(state);
    };
    const View column =
        vstack({.spacing = 14, .margins = {22, 2, 22, 22}}, header(), switchOn([=] { return state->screen(); }, screen),
            whenSome([=] { return state->problem(); },
                [](const QString& problem) { return text(problem).font(Font::callout).ink(Ink::red).lineLimit(6); }));
    // keep() ties the state to the view. Escape asks for the close through requestClose(), while
    // the done screen is given the direct close().
    return withSheet(column, state->camera, std::bind_front(cameraSheet, state))
        .keep(state)
        .onShortcut(Qt::Key_Escape, [] { Windows::shared().requestClose(windowID); });
}

}  // namespace

void showImport()
{
    Windows::shared().show({.id = windowID, .title = "Import"}, [] {
        const auto state = std::make_shared<Import>();
        // The preview file is loaded only when a development home is set as well.
        if (const auto file = Environment::value("ZELK_PREVIEW_IMPORT"); file && Environment::devHome())
            state->load(*file);
        return WindowContent{.width = 480, .body = ImportView(state, [] { Windows::shared().close(windowID); })};
    });
}

}  // namespace zelk
