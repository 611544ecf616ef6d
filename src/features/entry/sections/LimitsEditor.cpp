// The agents and folders that an entry is limited to, as chips.
#include "features/entry/EntryLimits.h"
#include "features/entry/sections/Rows.h"
#include "kit/icons/AgentStyle.h"

namespace zelk::Sections {
namespace {

View chip(View title, const QString& symbolName, Action remove)
{
    // Only the cross takes the click, so the name can be clicked without losing the limit. An
    // agent's chip passes an empty symbol name.
    return hstack({.spacing = 5, .margins = {9, 4}}, symbol(symbolName).ink(Ink::secondary),
        title.lineLimit(1, Cut::middle),
        symbol("xmark").font(Font{8}.bold()).ink(Ink::tertiary).onClick(std::move(remove)).help("remove this limit"))
        .background(Palette::field, capsule);
}

// Takes its arguments by value, because the caller has long returned when the panel closes, and
// references would dangle. A panel that was cancelled yields none and adds nothing.
Task<> pickFolder(EntryLimits limits, OneShot<std::optional<QString>> chosen)
{
    if (const std::optional<QString> path = co_await chosen)
        limits.addFolder(*path);
}

MenuItems additions(const EntryLimits& limits, QWidget* owner)
{
    const FilePanel panel{
        .title = "Limit to a Folder",
        .message = "agents working in this folder, or one inside it, can use " + limits.entry().name,
        .prompt = "Limit to This Folder",
    };
    MenuItems items{
        {"A Project Folder…", [=] { pickFolder(limits, chooseFolder(panel, owner)); }},
        MenuItem::separator(),
        MenuItem::heading("Agent"),
    };
    // Asked for when the menu is built, so the offer fits the limits of that moment.
    for (const QString& agent : limits.offeredAgents())
        items.append({agent, [=] { limits.addAgent(agent); }});
    return items;
}

}  // namespace

View LimitsEditor(const Detail& detail)
{
    // A copy goes into each handler below, so none of them refers to this function's locals. The
    // chips remove by name or path, not by position, and stay right when the list changes under
    // them.
    const EntryLimits limits(detail->subject);
    const auto agentChip = [=](const QString& agent) {
        return chip(text(agent).ink(AgentStyle::ink(agent)), {}, [=] { limits.removeAgent(agent); });
    };
    const auto folderChip = [=](const QString& path) {
        return chip(text(path), "folder", [=] { limits.removeFolder(path); });
    };
    // Serves twice: as the face of the menu button, and as the owner of the folder panel opened
    // from it.
    const View add = SoftButton([=] { return limits.any() ? "Add" : "Add a Limit"; }, "plus");
    return vstack({.spacing = 6, .margins = {0, 0, 0, 2}},
        grid({.spacing = 6}, each([=] { return limits.entry().agents; }, agentChip),
            each([=] { return limits.entry().folders; }, folderChip),
            menuButton(add, [=] { return additions(limits, add); }))
            .font(Font::callout),
        text([=] { return limits.help(); }).font(Font::caption).ink(Ink::secondary));
}

}  // namespace zelk::Sections
