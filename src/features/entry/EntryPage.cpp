/*
 * Builds the page of a listed or a new entry: a toolbar that stays in place above a scrolling
 * column, with a tint painted behind both. One `EntryDetail` is shared by all the parts, and
 * whether it has a draft decides between reading and editing. The parts pass lambdas instead of
 * values, so that they can follow the state as it changes. The lower part of the column is chosen
 * by the entry's kind and the current draft together.
 */
#include "features/entry/EntryPage.h"

#include "features/approvals/EntryTint.h"
#include "features/entry/sections/Rows.h"
#include "shell/UIState.h"

namespace zelk {
namespace {

using namespace Sections;

/// In the order of `Kind`.
constexpr std::array kindSections{loginBlock, cardBlock, keyBlock, noteBlock, valueBlocks, macBlock};
// Catches a kind without a section, but not a wrong order, which `body` relies on when it uses the
// kind as an index.
static_assert(kindSections.size() == allKinds.size());

// The tint fades from 28% opacity at the top to nothing 380 units further down. Only that band is
// filled, whatever the height of the page.
void paintWash(Color tint, QPainter& painter, const QRectF& bounds)
{
    constexpr double height = 380;
    constexpr std::pair<double, double> opacities[] = {{0, 0.28}, {0.45, 0.12}, {0.8, 0.03}, {1, 0}};
    QLinearGradient gradient(0, bounds.top(), 0, bounds.top() + height);
    for (const auto& [position, opacity] : opacities)
        gradient.setColorAt(position, tint.opacity(opacity));
    painter.fillRect(QRectF(bounds.topLeft(), QSizeF(bounds.width(), height)), gradient);
}

View editButtons(const Detail& detail)
{
    // Cancelling only asks the main window's state to leave. The edit isn't ended here, just as
    // `editButton` only asks for one to start.
    return group(SoftButton("Cancel").cancels().onClick([] { UIState::shared().leave(); }),
        PrimaryButton([=] { return detail->busy() ? "Saving…" : "Save"; })
            .weight(QFont::DemiBold)
            .isDefault()
            .enabled([=] { return detail->canSave(); })
            .onClick([=] { detail->save(); }),
        whyNot([=] { return detail->whatSaveNeeds(); }));
}

View editButton(const Detail& detail)
{
    constexpr auto keys = Qt::CTRL | Qt::Key_E;
    return SoftButton("Edit").shortcut(keys).help("edit (" + shortcutHint(keys) + ")").onClick([=] {
        UIState::shared().startEdit(detail->subject->entry());
    });
}

View toolbar(const Detail& detail, View beside)
{
    // A lambda, so that the draft is read anew on each call. A plain bool would freeze the state
    // in which the toolbar was built.
    const auto editing = [=] { return detail->draft() != nullptr; };
    return hstack({.margins = {16, 0}}, spacer(),
        when(
            editing, [=] { return editButtons(detail); }, [=] { return editButton(detail); }),
        beside ? beside.visible([=] { return !editing(); }) : View())
        .height(52);
}

/// All that differs between reading and an edit.
View body(const Detail& detail, const std::pair<Kind, Edit>& mode)
{
    const auto& [kind, edit] = mode;
    // While a value is only read, its card comes before the kind's section. The last place goes to
    // the history when reading and to the footer during an edit.
    return group(kind == Kind::value && !edit ? valueCard(detail) : View(), kindSections[size_t(kind)](detail, edit),
        agentsBlock(detail, edit), edit ? editFooter(detail, edit) : history(detail));
}

QWidget* pageOf(std::shared_ptr<ShownEntry> subject, View beside)
{
    auto* page = new Stack;
    const Detail detail = EntryDetail::open(page, subject);
    // The face and the code depend on conditions of their own and sit outside the switch, so they
    // aren't part of what it rebuilds. The switch compares the draft pointer, which is new for
    // each edit, so typing within one edit doesn't count as a change of mode.
    const View content = vstack({.spacing = 22, .margins = {32, 8, 32, 36}}, header(detail),
        when([=] { return subject->kind() == Kind::card; }, [=] { return cardFace(detail); }),
        when([=] { return detail->code().has_value(); }, [=] { return codeCard(detail); }),
        switchOn([=] { return std::pair(subject->kind(), detail->draft()); }, std::bind_front(body, detail)));
    const View scroller = scrollView(View(content).fillWidth().maxWidth(640).fillWidth(Align::center));

    page->add(toolbar(detail, beside));
    // The line appears only once content has scrolled under the toolbar.
    page->add(divider().opacity([view = scroller.as<ScrollView>()] { return view->offset() > 0 ? 1. : 0.; }));
    page->add(scroller);
    // Not read while painting, or every keystroke would repaint the whole page.
    watch(
        page, [=] { return entryTint(detail->look()); },
        [page](Color tint) {
            // The colour is bound into the painter, so painting reads no entry state. The page has
            // to be told to repaint, as only its backdrop has changed.
            page->look.backdrop = std::bind_front(paintWash, tint);
            page->update();
        });
    return page;
}

}  // namespace

QWidget* entryPage(const QString& id, QWidget* beside)
{
    return pageOf(std::make_shared<ShownEntry>(id), beside);
}

// Made from a kind instead of an id, which is how the shared code below the toolbar gets an entry
// that isn't stored yet.
QWidget* newEntryPage(Kind kind)
{
    return pageOf(std::make_shared<ShownEntry>(kind), {});
}

}  // namespace zelk
