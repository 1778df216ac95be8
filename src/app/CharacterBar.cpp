/*
 * Supplies the cells of a character bar, the HTML text for a character, and the drawing of the
 * cells. The three functions fit together as a chain: cell 13 has the text "É", its code is 201,
 * and the entity is "&Eacute;". Each reports what it does not know by an empty string or -1, and
 * -1 passed on gives an empty string again.
 */
#include "app/CharacterBar.h"

#include <QApplication>
#include <QPainter>

namespace app {

namespace {

// Row 0 of the bar, cell by cell.
const char16_t *const kBarCells[CharacterBarCells] = {
    u" ", u"<", u">", u"&", u"\"",
    u"Á", u"Â", u"À", u"Å", u"Ã", u"Ä", u"Ç", u"Ð", u"É", u"Ê", u"È", u"Ë", u"Í", u"Î", u"Ì", u"Ï",
    u"Ñ", u"Ó", u"Ô", u"Ò", u"Ø", u"Õ", u"Ö", u"Þ", u"Ú", u"Û", u"Ù", u"Ü", u"Ý",
    u"á", u"â", u"æ", u"à", u"å", u"ã", u"ä", u"ç", u"é", u"ê", u"è", u"ð", u"ë", u"í", u"î", u"ì", u"ï",
    u"ñ", u"ó", u"ô", u"ò", u"ø", u"õ", u"ö", u"ß", u"þ", u"ú", u"û", u"ù", u"ü", u"ý", u"ÿ",
    u"Æ", u"®", u"©", u"tm",
    u"£", u"«", u"»", u"±", u"°", u"¢", u"¤", u"¥", u"º", u"¹", u"²", u"³", u"ª", u"§", u"¼", u"½",
    u"¾", u"µ", u"¶", u"¦", u"¡", u"¿", u"·", u"¨", u"´", u"¸",
};

// The entity names of the letters 192 .. 255; the two signs × and ÷ among
// them have none.
const char *const kLetterEntities[64] = {
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   nullptr,
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   nullptr,
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

} // namespace

QString CharacterBarText(int Index)
{
    if (Index < 0 || Index >= CharacterBarCells)
        return QString();
    return QString::fromUtf16(kBarCells[Index]);
}

int CharacterBarCode(const QString &CellText)
{
    // The one cell of two letters, so it has to be caught before the length test below, which
    // would answer -1.
    if (CellText == QLatin1String("tm"))
        return 153;
    if (CellText.size() != 1 || CellText.at(0).unicode() > 255)
        return -1;
    return CellText.at(0).unicode();
}

QString CharacterEntity(int Code)
{
    switch (Code) {
    // HTML collapses runs of plain blanks, so the blank cell is written as a no-break space.
    case 32: return QStringLiteral("&#160;");
    case 34: return QStringLiteral("&quot;");
    case 38: return QStringLiteral("&amp;");
    case 60: return QStringLiteral("&lt;");
    case 62: return QStringLiteral("&gt;");
    case 169: return QStringLiteral("&copy;");
    case 174: return QStringLiteral("&reg;");
    default: break;
    }
    if (Code == 153 || (Code >= 161 && Code <= 168) || Code == 170 || Code == 171 || (Code >= 176 && Code <= 191))
        return QStringLiteral("&#%1;").arg(Code);
    // The range test keeps the index within 0 to 63: 233 gives entry 41, "eacute". The codes 215
    // and 247 meet a null entry and fall through to the empty string.
    if (Code >= 192 && Code <= 255 && kLetterEntities[Code - 192])
        return u'&' + QLatin1String(kLetterEntities[Code - 192]) + u';';
    // Reached also by plain characters such as "A", which need no entity.
    return QString();
}

void TCharacterCellDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                   const QModelIndex &Index) const
{
    QStyleOptionViewItem option(Option);
    initStyleOption(&option, Index);
    const QString text = option.text;
    // The style draws the cell without its text, which goes in whole.
    option.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);
    // The text is drawn here by hand, so its colour has to be picked as well: disabled comes
    // first, then whether the window is active.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    // The view paints further cells with the same painter, so font and pen are put back
    // afterwards.
    Painter->save();
    Painter->setFont(option.font);
    Painter->setPen(option.palette.color(
        group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    Painter->drawText(option.rect, int(Qt::AlignCenter | Qt::TextSingleLine), text);
    Painter->restore();
}

QSize TCharacterCellDelegate::sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const
{
    QStyleOptionViewItem option(Option);
    initStyleOption(&option, Index);
    const QFontMetrics metrics(option.font);
    // One pixel to spare on each side of the centred text.
    return {metrics.horizontalAdvance(option.text) + 2, metrics.height()};
}

} // namespace app
