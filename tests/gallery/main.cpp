// gallery [PAGE]                    shows the pages in a window
// gallery --pictures DIR [PAGE...]  writes each page's pictures, light and dark; QT_SCALE_FACTOR=2 doubles them
#include "gallery/Gallery.h"
#include "support/Ui.h"
#include "support/World.h"

#include <QApplication>

using namespace zelk;

namespace {

View browser(const QString& first)
{
    QList<Choice<QString>> pages;
    for (const auto& [name, build] : GalleryPage::all())
        pages.append({name, name});
    const Binding<QString> page = sample(GalleryPage::all().contains(first) ? first : pages.first().value);
    const Binding<bool> dark{Theme::isDark, [](bool on) { Theme::force(on ? Appearance::dark : Appearance::light); }};
    return vstack({.spacing = 0}, hstack({.margins = 12}, picker(pages, page), spacer(), checkBox("Dark", dark)),
        divider(), scrollView(switchOn(page.get, [](const QString& name) { return GalleryPage::all().at(name)(); })));
}

}  // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const World world;
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.value(0) != "--pictures") {
        ViewWindow window(browser(arguments.value(0)), ViewWindow::Sizing::resizable);
        window.resize(820, 720);
        window.show();
        return QApplication::exec();
    }
    Motion::setEnabled(false);
    for (const auto& [name, build] : GalleryPage::all()) {
        if (arguments.size() <= 2 || arguments.contains(name)) {
            // A window that fits its content would stop at the edge of the screen.
            const View page = build();
            const int width = page.widget()->sizeHint().width();
            Ui::show(page, QSize(width, heightsOf(page, width).ideal))
                .savePictures(arguments.value(1, ".") + '/' + name);
        }
    }
}
