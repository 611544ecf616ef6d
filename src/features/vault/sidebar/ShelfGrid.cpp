#include "features/vault/sidebar/ShelfGrid.h"

#include "features/importer/import/ImportWindow.h"
#include "features/vault/NewMenu.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

struct ShelfLook {
    const char* symbol;
    Color color;
    /// What its first entry is made as; none for one that is imported.
    std::optional<Kind> kind;
};

// Looked up by the shelf's number, so the order here must be that of the `Shelf` values. The size
// follows `allShelves`, but a missing line would still compile and leave a null symbol, so a new
// shelf needs its line here.
constexpr std::array<ShelfLook, allShelves.size()> looks{{
    {"person.crop.circle", Tint::blue, Kind::login},
    {"number", Tint::green, std::nullopt},
    {"creditcard", Tint::orange, Kind::card},
    {"key.horizontal", Tint::purple, Kind::key},
    {"note.text", Tint::yellow, Kind::note},
    {"character.cursor.ibeam", Tint::teal, Kind::value},
}};

View ShelfTile(const std::shared_ptr<SidebarModel>& model, Shelf shelf)
{
    const ShelfLook look = looks[size_t(shelf)];
    const auto selected = [=] { return model->shelf() == shelf; };
    const auto count = [=] { return QString::number(model->count(shelf)); };
    // Picks between two colours each time it is asked. `otherwise` may itself be a function: with
    // a count of 0 the number is tertiary on an unselected tile, yet white on a selected one.
    const auto either = [=](Color ifSelected, Value<Color> otherwise) {
        return [=] { return selected() ? ifSelected : otherwise(); };
    };
    const auto countInk = [=] { return model->count(shelf) > 0 ? Ink::primary : Ink::tertiary; };

    const View figures =
        hstack({.spacing = 0}, symbol(look.symbol).font(Font::headline).ink(either(Tint::white, look.color)), spacer(2),
            text(count).font(Font{15}.semibold().tabular()).ink(either(Tint::white, countInk)));
    const View caption =
        text(title(shelf)).font(Font::subheadline.medium()).ink(either(Tint::white.opacity(0.9), Ink::secondary));
    return vstack({.spacing = 5, .margins = 8}, figures, caption)
        .lineLimit(1)
        .shrinksTo(0.75)
        .fillWidth()
        .background(either(look.color, Palette::card), 10)
        .hoverBackground(either(look.color, Palette::field))
        .border(either(Tint::clear, Palette::cardStroke))
        .onClick([=] { model->toggleShelf(shelf); })
        .selected(selected)
        .accessibleName([=] { return title(shelf) + ", " + count(); })
        .help([=] { return selected() ? QString("show everything") : "show only " + title(shelf).toLower(); });
}

}  // namespace

View ShelfGrid(const std::shared_ptr<SidebarModel>& model)
{
    Views tiles;
    for (const Shelf shelf : allShelves)
        tiles.append(ShelfTile(model, shelf));
    return grid({.columns = 3, .spacing = 6}, tiles).padding(12, 4, 12, 6);
}

View EmptyShelf(Shelf shelf)
{
    const std::optional<Kind> kind = looks[size_t(shelf)].kind;
    // Where the table names a kind, the button borrows the title and action of that kind's item in
    // the New menu. The second look names none, so its button reads "Import…" and opens the import
    // window.
    const MenuItem first = kind ? newEntryItem(*kind) : MenuItem{"Import…", showImport};
    return vstack({.spacing = 8, .margins = {0, 6}}, text(emptyText(shelf)).ink(Ink::secondary),
        SoftButton(first.title).onClick(first.action));
}

}  // namespace zelk
