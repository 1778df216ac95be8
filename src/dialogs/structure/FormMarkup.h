#pragma once

// The markup of form controls and of the FORM tag, as the form-element
// dialog and the FORM tag dialog write it, and the sizes of the controls'
// previews. Plain functions of the dialogs' values: the dialogs only gather
// the values and insert what these give.

#include <QList>
#include <QString>
#include <QStringList>

namespace structure {

// The kinds of form element, in the order of the form-element dialog's
// pages (the page index is the kind).
enum class FormElementKind { CheckBox, Radio, ListBox, ComboBox, TextArea, TextBox, Button, Hidden, File };

// One value of a check-box or radio list: its caption and whether it is
// checked by default.
struct TFormValue
{
    QString Caption;
    bool Checked = false;
    bool operator==(const TFormValue &O) const { return Caption == O.Caption && Checked == O.Checked; }
};

// What one page of the form-element dialog holds, as typed. Numbers are
// kept as their texts: the writer reads them as the dialog does.
struct TFormElementFields
{
    FormElementKind Kind = FormElementKind::CheckBox;
    // Text box: 0 text, 1 password. Button: 0 button, 1 reset, 2 submit.
    // Any other value writes nothing (no item chosen).
    int SubKind = 0;
    QString Name;
    // Check boxes and radio buttons: the elements; list and combo boxes:
    // the values, in order (their checked states are not used).
    QList<TFormValue> Values;
    bool LineBreaks = false;       // "<BR>" after every check box or radio button
    QString LinesDisplayed;        // list box
    bool Multiple = false;         // list box
    QString Columns;               // text area
    QString Rows;                  // text area
    int Wrap = 0;                  // text area: 0 off, 1 virtual, 2 physical
    QString InitialText;           // text area, lines apart by line feeds or CR LF
    QString DisplayedLength;       // text box
    QString MaximumLength;         // text box
    QString Value;                 // text box, hidden entry
    QString ButtonText;            // button
    QString AcceptedTypes;         // file field
    QString Events;                // the event attributes, each with its leading blank
};

// The message that refuses the fields before anything is inserted: 25 (no
// name), 76 (no value), or 0 when they can be inserted.
int FormElementCheck(const TFormElementFields &Fields);

// The element's markup as the lines it is inserted as, each ending with
// CR LF. Names are written plain; values and captions as typed, a double
// quote inside a quoted value as &quot;. Empty when the page writes nothing
// (no name, or no kind chosen).
QStringList FormElementLines(const TFormElementFields &Fields);

// The values of the FORM tag dialog.
struct TFormTagFields
{
    QString Name;
    QString Action;
    int Method = 1;   // 0 GET, 1 POST
    int Encoding = 0; // 0 none, 1 URL-encoded (MIME), 2 plain text
    QString Target;
    QString Events;
};

// The FORM begin tag, without a line end.
QString FormTagText(const TFormTagFields &Fields);

// The action sample and its example label (string numbers) of each protocol
// choice: 0 none, 1 HTTP, 2 FTP, 3 mail, 4 news. None has no sample (0).
struct TProtocolSample
{
    int Action;
    int Example;
};
TProtocolSample ProtocolSample(int Protocol);

// The targets of the predefined-target choice: item 0 none (empty), then
// "_blank", "_self", "_parent" and "_top".
QString PredefinedTarget(int Item);

// The number a number field holds: its integer, or Fallback when it holds
// none.
int FieldNumber(const QString &Text, int Fallback = 0);

// The number fields' change rules: a field below Minimum (or holding no
// number) is given Replacement; the text, as the field should then hold it.
QString GuardedNumberText(const QString &Text, int Minimum, int Replacement);

// Preview sizes, in pixels.
int ListBoxPreviewHeight(int ItemHeight, int Lines);      // lines counted up to 8
int TextAreaPreviewWidth(int Columns);                    // 487 from 60 columns on
int TextAreaPreviewHeight(int FontHeight, int Rows);      // rows counted up to 9
int TextBoxPreviewWidth(int Length);                      // 486 from 60 on
int ButtonPreviewWidth(int TextLength);                   // the length taken within 4..50
int ButtonPreviewLeft(int GroupWidth, int ButtonWidth);   // centred in the group

} // namespace structure
