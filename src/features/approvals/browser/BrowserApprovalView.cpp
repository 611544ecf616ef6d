/*
 * Builds the dialog that asks whether a browser may fill logins, and opens it through
 * `presentForm`. The view only reads the `BrowserApproval` form and calls its `allow` or `refuse`;
 * the form runs the prompt and sends the reply. A failed prompt sends nothing, so the dialog stays
 * open with its problem line and the user can try again.
 */
#include "features/approvals/browser/BrowserApprovalView.h"

#include "features/approvals/DialogParts.h"
#include "features/approvals/FormDialog.h"
#include "features/approvals/browser/BrowserApproval.h"
#include "kit/icons/Picture.h"
#include "platform/Platform.h"

#include <QFileInfo>

namespace zelk {
namespace {

using Form = std::shared_ptr<BrowserApproval>;

// Tries the program's file name first, then the bundle. For a path ending in "/bin/foo" the first
// lookup is "foo". If neither gives an icon, a globe of the same size takes its place, so the
// header keeps its layout.
View browserIcon(const BrowserRequest& request)
{
    constexpr int size = 64;
    // A desktop knows an application's icon by its name, which is usually that of its program.
    for (const QString& id : {QFileInfo(request.path).fileName(), request.bundle}) {
        // The lambda keeps its own copy of the icon, because painting happens after this function
        // has returned.
        if (const QIcon icon = Platform::shared().workspace().icon(id); !icon.isNull())
            return picture(size, [icon](QPainter& painter, const QRectF& box) { icon.paint(&painter, box.toRect()); });
    }
    return symbol("globe").font(Font{28}).ink(Ink::secondary).size(size).background(Palette::field, 14);
}

// Who signed the browser, and where it lies on disk, for the user to compare with what they
// installed. The path is cut in the middle, which leaves its start and the program's name
// readable.
View facts(const BrowserRequest& request)
{
    return Card(factLine("Signed by", text(request.signer).weight(QFont::Medium)),
        factLine("Team", text(request.team).font(Font::body.mono())),
        factLine("App", text(request.path).ink(Ink::secondary).lineLimit(1, Cut::middle)));
}

WindowContent BrowserApprovalView(const Form& form)
{
    // A reference is enough here, as the form outlives this call. The lambdas below capture `form`
    // itself, since they run later.
    const BrowserRequest& request = form->request;
    const View header = dialogHeader(browserIcon(request), text("Let " + request.name + " fill your logins?"),
        "a browser zelk hasn't worked with before");
    // `deliberate` stops a stray Return from granting access, and the button is off while a prompt
    // is up, so a second one can't be started from it.
    const View allow =
        deliberate(checkButton("Allow", "touchid", form->busy)).enabled([=] { return !form->busy(); }).onClick([=] {
            form->allow();
        });
    // `question` repeats the title and subtitle in one string, so a change to their wording
    // belongs in both places.
    return {
        .width = 500,
        .body = dialogBody(header,
            {
                facts(request),
                caution({{"allow it only if you installed " + request.name
                    + " yourself. agents can then log in through it, on each login's own sites."}}),
                problemLine(form->problem),
            }),
        .footer = buttonBar(
            text("take it back in Settings → Browser."), "Don't Allow", [=] { form->refuse(); }, allow),
        .question = "Let " + request.name + " fill your logins? a browser zelk hasn't worked with before.",
    };
}

}  // namespace

Task<QJsonObject> approveBrowser(BrowserRequest request)
{
    // `request` is copied, not moved: the frame beside it reads the same object, and C++ does not
    // fix the order in which arguments are evaluated. `presentForm` then adds the refusal and the
    // request's own expiry to the frame.
    return presentForm({.id = "browser-" + request.bundle, .title = "Allow " + request.name, .defaultDeadline = 170s},
        request, BrowserApprovalView);
}

}  // namespace zelk
