#pragma once

// The list of the program's pictures (see make_icons.cpp).

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace icons {

struct Entry
{
    QString Name;  // the resource name, in lower case
    bool Drawn;    // false: cut from the theme (possibly with a drawn badge)
    std::function<QImage()> Make;
};

std::vector<Entry> Catalogue();

} // namespace icons
