#pragma once

// The APPLET and OBJECT elements without a window: their start tags read
// into the fields the two dialogs show and written back from them, the
// PARAM lines, and what the dialogs do not show (attributes they do not
// know, handlers they do not offer, fallback content after the PARAM lines),
// which is kept as it was written and put back.

#include "dialogs/structure/ReadTag.h"
#include "scripting/EventAttributes.h"

#include <QString>
#include <QStringList>

// What lies between the start tag and the end tag.
struct TObjectBody
{
    QStringList Params; // the PARAM tags before anything else, each as written
    QString Rest;       // everything after them (fallback text, nested elements), trimmed

    bool operator==(const TObjectBody &) const = default;
};

// The alignment choice: item 3 ("To the left") writes no ALIGN.
constexpr int DefaultAlignItem = 3;
// The word item Item writes; empty for item 3 or an item out of range.
QString AlignWord(int Item);
// The item of an ALIGN word, any case; "left" gives 3; -1 for an unknown word.
int AlignItem(const QString &Word);

struct TAppletFields
{
    QString CodeBase, Code, Alt, Name;
    int Align = DefaultAlignItem;
    QString Width, Height, VSpace, HSpace;
    bool MayScript = false;
    TEventCodes Events;
    QString Kept; // the other attributes, each " " + as written
    TObjectBody Body;
    TReadTag Read; // the attributes shown, as read

    bool operator==(const TAppletFields &) const = default;
};

struct TObjectFields
{
    QString ClassId, CodeBase, Type, Standby, Name, CodeType, Data;
    int Align = DefaultAlignItem;
    QString Width, Height, VSpace, HSpace;
    QString Border; // a number; "0" or empty writes none
    QString TabIndex;
    bool NoTab = false;
    bool Declare = false;
    TEventCodes Events;
    QString Kept;
    TObjectBody Body;
    TReadTag Read;

    bool operator==(const TObjectFields &) const = default;
};

// The handlers each dialog offers.
std::span<const TEventId> AppletEvents();
std::span<const TEventId> ObjectEvents();

// The element starting at the first "<APPLET" of Text (any case) through
// its last "</APPLET>"; text before it is not part of it. Without "<APPLET"
// the fields stay empty and the whole text is the body.
TAppletFields ReadAppletElement(const QString &Text);
TObjectFields ReadObjectElement(const QString &Text);

// The texts the writers give the attributes the dialogs show.
TAttributeTexts AppletAttributeTexts(const TAppletFields &Fields);
TAttributeTexts ObjectAttributeTexts(const TObjectFields &Fields);

// The start tags, EventAttributes (the event dialog's) written after the
// known attributes and before the kept ones; an attribute whose field was
// not changed goes back as it was read.
QString BuildAppletTag(const TAppletFields &Fields, const QString &EventAttributes);
QString BuildObjectTag(const TObjectFields &Fields, const QString &EventAttributes);

// The whole element as OK writes it: the start tag, a line break, each
// PARAM line indented by two blanks, the rest, the end tag; every line ended
// by CR LF, the end tag's only with LineEnd (an element written back where
// a line break already follows it takes none).
QString BuildObjectElement(const QString &StartTag, const TObjectBody &Body, const QString &EndTag,
                           bool LineEnd = true);

// A parameter line: <PARAM NAME="name" VALUE="value">, a double quote in
// either written as &quot;.
QString ParamLine(const QString &Name, const QString &Value);
// A line's name and value (quoted or not).
QString ParamName(const QString &Line);
QString ParamValue(const QString &Line);

// A size field as its edit keeps it: a number >= 0, else empty.
QString SizeFieldText(const QString &Text);

// The applet's preview page: "<HTML><BODY>", the start tag, the PARAM lines,
// then, since no browser runs applets today, a box of the applet's size
// that names its CODE, says whether the class file stands beside the page
// (ClassFound) and lists the parameters, and "</APPLET></BODY></HTML>";
// each line ended by CR LF.
QString AppletPreviewPage(const TAppletFields &Fields, const QString &StartTag, bool ClassFound);
