// The gallery shows the kit's pieces in their states. A page is a file in this folder that defines a `GalleryPage`.
#pragma once

#include "kit/Kit.h"

#include <map>

namespace zelk {

struct GalleryPage {
    GalleryPage(const QString& name, Build build) { all().emplace(name, std::move(build)); }

    static std::map<QString, Build>& all()
    {
        static std::map<QString, Build> pages;
        return pages;
    }
};

/// Sample state for a control to edit.
template <typename T>
Binding<T> sample(T initial)
{
    const auto state = std::make_shared<Property<T>>(std::move(initial));
    return {[state] { return (*state)(); }, [state](T value) { *state = std::move(value); }};
}

}  // namespace zelk
