/*
 * Builds an editor for a list of sites out of chips, a text field, suggestions and an error
 * message. The views hold no list of their own: chips are drawn from the `sites` binding, and a
 * click, a submit or a loss of focus calls a shared `SiteList`, which writes the bindings. The
 * chips and suggestions are then derived again from what was written.
 */
#include "kit/sites/SiteField.h"

#include "kit/controls/Fields.h"
#include "kit/controls/Notice.h"
#include "kit/controls/Text.h"
#include "kit/icons/EntryIcon.h"
#include "kit/layout/Dynamic.h"
#include "kit/layout/Fading.h"
#include "kit/layout/Stacks.h"
#include "kit/sites/SiteList.h"

#include <QPainter>

namespace zelk {
namespace {

constexpr Fade chipFade{.scale = 0.85, .spring = {0.22, 0.85}};

View chip(std::shared_ptr<SiteList> list, const QString& site)
{
    // The handler copies `list` and `site`, since it runs long after the reference passed in here
    // is gone.
    const View remove = symbol("xmark")
                            .font(Font{8.5}.bold())
                            .ink(Ink::secondary)
                            .size(16)
                            .background(Ink::primary.opacity(0.08), capsule)
                            .onClick([=] { list->remove(site); })
                            .help("remove " + site);
    return hstack(
        {.spacing = 6, .margins = {5, 4, 4, 4}}, SiteIcon(site, {}, site, 16), text(site).lineLimit(1), remove)
        .background(Palette::field, capsule)
        .border(Ink::primary.opacity(0.06), capsule, 0.5);
}

void paintDashedOutline(QPainter& painter, const QRectF& bounds)
{
    // The colour is resolved while painting, not when the view is built, so that the outline
    // follows the appearance. Dashes count in pen widths: at width 1 they are 3 long with gaps of
    // 2.
    QPen pen(Ink::primary.opacity(0.18).resolved(), 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({3, 2});
    // A stroke straddles its path, so the path lies half the pen's width inside the bounds;
    // otherwise the outer half of the line would fall outside them.
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), capsule), pen);
}

View suggestion(std::shared_ptr<SiteList> list, const QString& site)
{
    return hstack({.spacing = 4, .margins = {8, 3}}, symbol("plus").font(Font{9}.bold()),
        text(site).font(Font::callout).lineLimit(1))
        .ink(Ink::secondary)
        .backdrop(paintDashedOutline)
        .onClick([=] { list->add(site); })
        .help("add " + site);
}

}  // namespace

View SiteField(Binding<QStringList> sites, Binding<QString> draft, Value<QString> placeholder, Value<QStringList> known)
{
    const auto list = std::make_shared<SiteList>(sites, draft, std::move(known));
    const View input = textField([=] { return sites.get().isEmpty() ? placeholder() : "add another"; }, draft)
                           .onSubmit([=] { list->commit(); })
                           .onFocus([=](bool focused) {
                               // Text that was typed but never submitted becomes a site on leaving
                               // the field, or is marked as a problem, instead of lingering there
                               // unnoticed.
                               if (!focused)
                                   list->commit();
                           })
                           .inlineField();

    const View chips = each(sites.get, [=](const QString& site) { return fading(chip(list, site), chipFade); });
    const View suggestions =
        each([=] { return list->suggestions(); }, [=](const QString& site) { return fading(suggestion(list, site)); });
    // The condition looks only at whether there is a message, while the label and the notice are
    // given the property itself and not a copy of its present text.
    const View problem = when([=] { return !list->problem().isEmpty(); },
        [=] {
            return fading(label(list->problem, "exclamationmark.circle.fill")
                    .font(Font::callout)
                    .ink(Ink::red)
                    .overlay(notice(list->problem)));
        });
    return vstack({.spacing = 8, .align = Align::leading}, grid({}, chips), input, grid({}, suggestions), problem)
        .keep(list);
}

}  // namespace zelk
