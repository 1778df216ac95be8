/*
 * Turns plain field values into HTML text for form controls and the FORM tag, and computes pixel
 * sizes for drawn previews. Nothing here keeps state: results depend on the arguments alone. A
 * caller can ask FormElementCheck for a refusal message number first, but FormElementLines repeats
 * its own tests and gives an empty list where it can write nothing. Names pass through PlainNameOf
 * and quoted values through EscapeQuotes, while event attributes are appended as they come. Number
 * fields arrive as text and are read by FieldNumber at the moment of writing.
 */
#include "dialogs/structure/FormMarkup.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"

#include <algorithm>

namespace structure {

namespace {

// Ends every line written here. MemoLinesText also brings typed text to this form, so an inserted
// block never mixes kinds of line break.
const QString MarkupLineEnd = QStringLiteral("\r\n");

QString PlainNameOf(const QString &Name)
{
    return TMainForm::MakePlainName(Name);
}

// The lines of a check-box or radio list.
QStringList ChoiceLines(const TFormElementFields &F, const char *Type)
{
    // One entry per value, so an empty Values gives an empty list and nothing is inserted.
    QStringList lines;
    // Every line gets the same NAME, which is what makes a set of radio buttons exclusive in a
    // browser.
    const QString n = PlainNameOf(F.Name);
    for (const TFormValue &v : F.Values) {
        // The caption is used twice: here inside quotes, so its double quotes must be escaped, and
        // further down as visible text, where it stands as typed.
        QString line = QLatin1String("<INPUT TYPE=\"") + QLatin1String(Type) + QLatin1String("\" NAME=\"") + n
                       + QLatin1String("\" VALUE=\"") + EscapeQuotes(v.Caption) + QLatin1Char('"');
        if (v.Checked)
            line += QLatin1String(" CHECKED");
        // Events brings its own leading blank, so no separator is added; with no events the tag
        // simply closes.
        line += F.Events + QLatin1String("> ") + v.Caption;
        if (F.LineBreaks)
            line += QLatin1String("<BR>");
        lines << line + MarkupLineEnd;
    }
    return lines;
}

// Adds to the caller's list, so it must run between the lines that open and close the SELECT.
// Checked is ignored here: no option is written as selected.
void AppendOptions(QStringList &Lines, const QList<TFormValue> &Values)
{
    for (const TFormValue &v : Values)
        Lines << QLatin1String("  <OPTION VALUE=\"") + EscapeQuotes(v.Caption) + QLatin1String("\"> ") + v.Caption + MarkupLineEnd;
}

// A memo's text as its lines, each ending with CR LF (none for an empty
// memo; a last line break makes no further line).
QString MemoLinesText(const QString &Text)
{
    if (Text.isEmpty())
        return QString();
    QString t = Text;
    // CR LF must be reduced before the lone CR. In the other order "a\r\nb" would become "a\n\nb"
    // and gain a blank line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    // Text that ends in a break splits into a last empty piece: "a\n" gives "a" and "", and the
    // second is dropped. Only one is removed, so "a\n\n" keeps its blank line.
    if (lines.last().isEmpty())
        lines.removeLast();
    QString r;
    for (const QString &l : lines)
        r += l + MarkupLineEnd;
    return r;
}

} // namespace

// The whole trimmed text must be an integer: " 12 " gives 12, while "", "12px" or a number too
// large for int give Fallback. A typed 0 counts as a number and is returned as 0, not replaced.
int FieldNumber(const QString &Text, int Fallback)
{
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    return ok ? n : Fallback;
}

// An accepted text comes back exactly as typed, blanks included, so the field is not rewritten
// under the user. With Minimum 1 and Replacement 1, "0" and "x" become "1", but " 5 " stays " 5 ".
QString GuardedNumberText(const QString &Text, int Minimum, int Replacement)
{
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    if (!ok || n < Minimum)
        return QString::number(Replacement);
    return Text;
}

int FormElementCheck(const TFormElementFields &F)
{
    switch (F.Kind) {
    case FormElementKind::CheckBox:
    case FormElementKind::Radio:
    case FormElementKind::ListBox:
    case FormElementKind::ComboBox:
        // The name is tested before the values, so a list lacking both reports 25.
        if (F.Name.isEmpty())
            return 25;
        return F.Values.isEmpty() ? 76 : 0;
    case FormElementKind::TextArea:
    case FormElementKind::TextBox:
        return F.Name.isEmpty() ? 25 : 0;
    case FormElementKind::Button:
        return F.ButtonText.isEmpty() ? 76 : 0;
    // A hidden entry is refused only for a missing value; its name may be empty, and
    // FormElementLines then leaves out NAME.
    case FormElementKind::Hidden:
        return F.Value.isEmpty() ? 76 : 0;
    case FormElementKind::File:
        return F.Name.isEmpty() ? 76 : 0;
    }
    return 0;
}

QStringList FormElementLines(const TFormElementFields &F)
{
    // Stays empty on each early break below, which is how a caller learns that there is nothing to
    // insert.
    QStringList lines;
    const QString n = PlainNameOf(F.Name);
    switch (F.Kind) {
    case FormElementKind::CheckBox:
        if (!F.Name.isEmpty())
            lines = ChoiceLines(F, "checkbox");
        break;
    case FormElementKind::Radio:
        if (!F.Name.isEmpty())
            lines = ChoiceLines(F, "radio");
        break;
    case FormElementKind::ListBox: {
        if (F.Name.isEmpty())
            break;
        // Without a readable number the list is as tall as its content: "" with five values gives
        // SIZE=5. A typed 0 is written as SIZE=0.
        const int size = FieldNumber(F.LinesDisplayed, int(F.Values.size()));
        lines << QLatin1String("<SELECT NAME=\"") + n + QLatin1String("\" SIZE=") + QString::number(size)
                     + (F.Multiple ? QLatin1String(" MULTIPLE") : QLatin1String()) + F.Events + QLatin1String(">")
                     + MarkupLineEnd;
        AppendOptions(lines, F.Values);
        lines << QLatin1String("</SELECT>") + MarkupLineEnd;
        break;
    }
    case FormElementKind::ComboBox:
        if (F.Name.isEmpty())
            break;
        lines << QLatin1String("<SELECT NAME=\"") + n + QLatin1String("\"") + F.Events + QLatin1String(">") + MarkupLineEnd;
        AppendOptions(lines, F.Values);
        lines << QLatin1String("</SELECT>") + MarkupLineEnd;
        break;
    case FormElementKind::TextArea: {
        if (F.Name.isEmpty())
            break;
        QString tag = QLatin1String("<TEXTAREA NAME=\"") + n + QLatin1Char('"');
        // Zero stands for "not given" as well as for a typed 0, so in both cases the attribute is
        // left out and the browser's own default applies. ROWS, SIZE and MAXLENGTH follow the same
        // rule.
        if (const int c = FieldNumber(F.Columns); c != 0)
            tag += QLatin1String(" COLS=") + QString::number(c);
        if (const int r = FieldNumber(F.Rows); r != 0)
            tag += QLatin1String(" ROWS=") + QString::number(r);
        // Any other value writes no WRAP attribute.
        if (F.Wrap == 1)
            tag += QLatin1String(" WRAP=virtual");
        else if (F.Wrap == 2)
            tag += QLatin1String(" WRAP=physical");
        lines << tag + F.Events + QLatin1String(">") + MarkupLineEnd;
        // The whole initial text is one list entry, even when it holds several lines, so the
        // number of entries is not the number of lines in the document.
        if (const QString text = MemoLinesText(F.InitialText); !text.isEmpty())
            lines << text;
        lines << MarkupLineEnd << QLatin1String("</TEXTAREA>") + MarkupLineEnd;
        break;
    }
    case FormElementKind::TextBox: {
        if (F.Name.isEmpty() || F.SubKind < 0 || F.SubKind > 1)
            break;
        QString tag = QLatin1String(F.SubKind == 0 ? "<INPUT TYPE=\"text\" NAME=\"" : "<INPUT TYPE=\"password\" NAME=\"")
                      + n + QLatin1Char('"');
        if (const int s = FieldNumber(F.DisplayedLength); s != 0)
            tag += QLatin1String(" SIZE=") + QString::number(s);
        if (const int m = FieldNumber(F.MaximumLength); m != 0)
            tag += QLatin1String(" MAXLENGTH=") + QString::number(m);
        if (!F.Value.isEmpty())
            tag += QLatin1String(" VALUE=\"") + EscapeQuotes(F.Value) + QLatin1Char('"');
        lines << tag + F.Events + QLatin1String(">") + MarkupLineEnd;
        break;
    }
    case FormElementKind::Button: {
        static const char *const types[] = {"button", "reset", "submit"};
        // This test also guards the index into types, so a new button kind needs both the array
        // and the upper bound changed.
        if (F.SubKind < 0 || F.SubKind > 2)
            break;
        lines << QLatin1String("<INPUT TYPE=\"") + QLatin1String(types[F.SubKind]) + QLatin1String("\" VALUE=\"")
                     + EscapeQuotes(F.ButtonText) + QLatin1Char('"') + F.Events + QLatin1String(">") + MarkupLineEnd;
        break;
    }
    case FormElementKind::Hidden: {
        // Either a name or a value is enough here, and only the one present is written.
        if (F.Name.isEmpty() && F.Value.isEmpty())
            break;
        QString tag = QLatin1String("<INPUT TYPE=\"hidden\"");
        if (!F.Name.isEmpty())
            tag += QLatin1String(" NAME=\"") + n + QLatin1Char('"');
        if (!F.Value.isEmpty())
            tag += QLatin1String(" VALUE=\"") + EscapeQuotes(F.Value) + QLatin1Char('"');
        // Events is not written for a hidden entry, unlike the other kinds.
        lines << tag + QLatin1String(">") + MarkupLineEnd;
        break;
    }
    case FormElementKind::File: {
        if (F.Name.isEmpty())
            break;
        QString tag = QLatin1String("<INPUT TYPE=\"file\" NAME=\"") + n + QLatin1Char('"');
        if (!F.AcceptedTypes.isEmpty())
            tag += QLatin1String(" ACCEPT=\"") + EscapeQuotes(F.AcceptedTypes) + QLatin1Char('"');
        lines << tag + F.Events + QLatin1String(">") + MarkupLineEnd;
        break;
    }
    }
    return lines;
}

QString FormTagText(const TFormTagFields &F)
{
    QString tag = QStringLiteral("<FORM");
    if (!F.Name.isEmpty())
        tag += QLatin1String(" NAME=\"") + PlainNameOf(F.Name) + QLatin1Char('"');
    // Method, encoding and target are written only along with an action. Without one the tag holds
    // at most the name and the events, whatever the other fields say.
    if (!F.Action.isEmpty()) {
        tag += QLatin1String(" ACTION=\"") + EscapeQuotes(F.Action) + QLatin1Char('"');
        if (F.Method == 0)
            tag += QLatin1String(" METHOD=GET");
        else if (F.Method == 1)
            tag += QLatin1String(" METHOD=POST");
        if (F.Encoding == 1)
            tag += QLatin1String(" ENCTYPE=\"application/x-www-form-urlencoded\"");
        else if (F.Encoding == 2)
            tag += QLatin1String(" ENCTYPE=\"text/plain\"");
        if (!F.Target.isEmpty())
            tag += QLatin1String(" TARGET=\"") + PlainNameOf(F.Target) + QLatin1Char('"');
    }
    return tag + F.Events + QLatin1String(">");
}

TProtocolSample ProtocolSample(int Protocol)
{
    // The default covers protocol 0 and also -1 or any other number, so the caller needs no range
    // test.
    switch (Protocol) {
    case 1: return {7956, 632};
    case 2: return {7957, 634};
    case 3: return {7958, 639};
    case 4: return {7960, 640};
    default: return {0, 631};
    }
}

QString PredefinedTarget(int Item)
{
    static const char *const targets[] = {"", "_blank", "_self", "_parent", "_top"};
    // Out of range gives an empty text, as item 0 does.
    if (Item < 0 || Item > 4)
        return QString();
    return QLatin1String(targets[Item]);
}

int ListBoxPreviewHeight(int ItemHeight, int Lines)
{
    // With items 16 high, 5 lines give 16 * 5 + 6 = 86; 10 lines count as 8 and give 134.
    return ItemHeight * std::min(Lines, 8) + 6;
}

int TextAreaPreviewWidth(int Columns)
{
    // The cap joins the formula without a jump: 59 columns give 479, and 60 give 487, which is 60
    // * 8 + 7.
    return Columns >= 60 ? 487 : Columns * 8 + 7;
}

int TextAreaPreviewHeight(int FontHeight, int Rows)
{
    // A font height of 13 makes each row 16, so 4 rows give 70, and 9 or more give 150.
    return (FontHeight + 3) * std::min(Rows, 9) + 6;
}

int TextBoxPreviewWidth(int Length)
{
    // Here too the cap is the formula's value at 60: 60 * 8 + 6 = 486.
    return Length >= 60 ? 486 : Length * 8 + 6;
}

int ButtonPreviewWidth(int TextLength)
{
    // A two-letter caption counts as 4 and gives 44; the widest result is 50 * 9 + 8 = 458.
    return std::clamp(TextLength, 4, 50) * 9 + 8;
}

int ButtonPreviewLeft(int GroupWidth, int ButtonWidth)
{
    // Margins of 16 on both sides cancel out: a group of 200 and a button of 44 give (200 - 32 -
    // 44) / 2 + 16 = 78, leaving 78 on the right as well.
    return (GroupWidth - 32 - ButtonWidth) / 2 + 16;
}

} // namespace structure
