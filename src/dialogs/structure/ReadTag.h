#pragma once

// What a dialog read of a tag it writes again: each attribute it shows, as
// it was written, beside the text its writer gives the values read. When
// the tag is written again, an attribute whose text is still that one was
// not changed by the user and goes back as it was written (a colour name, a
// width of "100.0%", an empty BORDER, ALIGN=left, a value the dialog cannot
// show); the others take their new text.

#include "dialogs/structure/AttributeKeeper.h"

#include <QList>
#include <QPair>
#include <QString>

// Each attribute a dialog writes, in writing order, with the text its
// writer gives it (" NAME=value", empty when it writes none).
using TAttributeTexts = QList<QPair<QString, QString>>;

struct TReadTag
{
    bool Valid = false;
    TAttributeTexts Originals; // name, " " + the attribute as it was written
    TAttributeTexts Texts;     // name, the text written from the values read

    bool operator==(const TReadTag &) const = default;
};

// Modelled: the upper-case names of the attributes the dialog writes;
// Keeper: the attributes of the tag split by their names; Texts: what the
// values read from them write.
TReadTag ReadTagOf(const TAttributeKeeper &Keeper, const QStringList &Modelled, const TAttributeTexts &Texts);

// The attributes as written: each whose text is the one the values read
// gave it, as it was read; the others with their new text.
QString WriteAttributes(const TAttributeTexts &Now, const TReadTag &Read);

// " NAME=value" as the attribute was written: its name in upper case, its
// value quoted as it was (a quote never closed closed, an empty value
// quoted), so that it reads back the same.
QString AttributeAsRead(const TTagAttribute &A);
