#include "features/importer/import/Screens.h"
#include "kit/Kit.h"
#include "model/Policy.h"

namespace zelk {
namespace {

constexpr int rowPitch = 37;
constexpr int tallestList = 340;

View accessory(const LoginCandidate& login)
{
    if (!login.has2FA)
        return {};
    return text("2FA")
        .font(Font{10}.semibold())
        .ink(Ink::secondary)
        .padding(6, 2)
        .background(Palette::field, capsule)
        .hugWidth();
}

View accessory(const CodeCandidate& token)
{
    return CodeText(token.code, 13).ink(Ink::tertiary).hugWidth();
}

View checkSymbol(bool exists, const std::function<bool()>& picked)
{
    if (exists)
        return symbol("checkmark.circle").ink(Ink::tertiary);
    return tickBox(picked);
}

/// The first row built while the list is first shown takes the focus: Qt would hand it to the control beside the button
/// that brought the list, a header's "Select none". What was left out is said once that row has been.
struct FirstRow {
    bool claimed = false;
    Property<bool> focused;
};
using FocusClaim = std::shared_ptr<FirstRow>;

template <typename Item>
View row(PickList<Item>* list, const Item& item, const FocusClaim& first)
{
    const auto picked = [=] { return list->isPicked(item); };
    // A row that is in zelk already is greyed by its marks and its title's ink, which leave its words legible.
    const double marks = item.exists ? 0.5 : 1;
    View shown = hstack({.spacing = 10, .margins = {6, 3}}, checkSymbol(item.exists, picked).opacity(marks),
        SiteIcon(item.site.value_or(""), {}, item.iconName, 20).opacity(marks),
        vstack({.spacing = 1}, text(item.title).weight(QFont::Medium).ink(item.exists ? Ink::secondary : Ink::primary),
            text(item.detail).font(Font::caption).ink(Ink::secondary))
            .lineLimit(1),
        spacer(), accessory(item))
                     .height(rowPitch - 1)
                     .onClick([=] { list->toggle(item); })
                     .selected(picked)
                     .role(QAccessible::CheckBox);
    if (first) {
        shown.focused().onFocus([first](bool gained) {
            // After the screen reader has heard of the focus, which Qt tells it only once the row has taken it.
            if (gained)
                QMetaObject::invokeMethod(qApp, [first] { first->focused = true; }, Qt::QueuedConnection);
        });
    }
    return shown.padding(0, 1, 0, 0);
}

template <typename Item>
View rows(PickList<Item>* list, const FocusClaim& claim)
{
    const auto positions = [=] {
        QStringList keys;
        for (qsizetype position = 0; position < list->items().size(); ++position)
            keys.append(QString::number(position));
        return keys;
    };
    // The list may ask for a row that a cleared list no longer has, before it hears so.
    return lazyList(
        positions,
        [=](const QString& key) {
            const qsizetype position = key.toInt();
            if (position >= list->items().size())
                return View();
            const bool first = position == 0 && claim && !std::exchange(claim->claimed, true);
            return row(list, list->items()[position], first ? claim : nullptr);
        },
        rowPitch);
}

template <typename Item>
View section(const QString& title, PickList<Item>* list, const FocusClaim& claim)
{
    return vstack({.spacing = 0},
        hstack({.margins = {6, 0, 6, 4}},
            text([=] { return title + " (" + QString::number(list->items().size()) + ")"; }).font(Font{12}.semibold()),
            spacer(),
            PlainButton([=] { return list->allPicked() ? "Select none" : "Select all"; })
                .font(Font::caption)
                .onClick([=] { list->toggleAll(); }))
            .ink(Ink::secondary),
        switchOn([=] { return list->clearings(); }, [=](int) { return rows(list, claim); }))
        .visible([=] { return !list->items().isEmpty(); });
}

int listHeight(const Import& state)
{
    const qsizetype logins = state.logins.items().size();
    const qsizetype codes = state.tokens.items().size();
    return int(std::min<qsizetype>(tallestList, rowPitch * (logins + codes) + (logins > 0 && codes > 0 ? 70 : 30)));
}

View candidates(const std::shared_ptr<Import>& state, const FocusClaim& claim, int height)
{
    constexpr int gutter = 12;  // the scroll bar stands in the window's margin, clear of the codes
    const View sections =
        vstack({.spacing = 11, .margins = {0, 0, gutter, 0}}, section("Logins", &state->logins, claim),
            section("2FA codes", &state->tokens, state->logins.items().isEmpty() ? claim : nullptr));
    return scrollView(sections).height(height).padding(0, 0, -gutter, 0);
}

View policyChoice(const std::shared_ptr<Import>& state)
{
    QList<Choice<QString>> choices;
    for (const auto& [policy, title] : Policy::options(Kind::login))
        choices.append({policy, title, Policy::symbol(policy).value_or("")});
    return vstack({.spacing = 6, .margins = {0, 2, 0, 0}},
        hstack(text("Agents can use the logins").font(Font::callout), spacer(),
            Pills(choices, state->policy, true).accessibleName("Agents can use the logins")),
        text([=] { return Policy::help(state->policy(), Kind::login); }).font(Font::caption).ink(Ink::secondary));
}

/// A line for each reason, so that every count stands at the start of one.
View leftOutLines(const QStringList& sentences)
{
    Views lines;
    for (const QString& sentence : sentences)
        lines.append(text(sentence));
    return sentences.isEmpty()
        ? View()
        : vstack({.spacing = 2, .margins = {6, 0}}, lines).font(Font::caption).ink(Ink::secondary);
}

}  // namespace

View pickerScreen(const std::shared_ptr<Import>& state)
{
    const auto claim = std::make_shared<FirstRow>();
    return vstack({.spacing = 10},
        switchOn([=] { return listHeight(*state); }, std::bind_front(candidates, state, claim)),
        switchOn([=] { return state->leftOut(); }, leftOutLines),
        notice([=] { return claim->focused() ? state->leftOut().join(". ") : QString(); }),
        when([=] { return !state->logins.items().isEmpty(); }, [=] { return policyChoice(state); }),
        hstack(SoftButton("Start over").onClick([=] { state->startOver(); }), spacer(),
            PrimaryButton([=] { return state->saveTitle(); })
                .isDefault()
                .enabled([=] { return state->canSave(); })
                .onClick([=] { state->save(); })));
}

}  // namespace zelk
