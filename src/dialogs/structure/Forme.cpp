/*
 * Shows a three-page dialog that gathers the values of a FORM tag and wraps the finished tag
 * around the editor's selection. The constructor only builds and connects the controls; captions
 * of the buttons and starting values are set by FormShow each time the dialog is shown. Choosing a
 * protocol fills the action field with a sample, and ActionEdited tells that handler whether typed
 * text must first be saved to the list. OK passes the fields to structure::FormTagText, which does
 * the writing. CaretOutsideEveryForm stands apart from the dialog and uses only the main form's
 * text searches.
 */
#include "dialogs/structure/Forme.h"

#include "app/main.h"
#include "dialogs/structure/FormMarkup.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::Bind;
using platform::LoadStr;
using platform::MakeButton;
using platform::MakeControl;
using platform::ShowModal;
using platform::TRadioGroup;

TFormeFrm *FormeFrm = nullptr;

namespace {

// Text is a string table number, not the text itself. Wrap is for the longer explanations at the
// top of the pages.
QLabel *FormeLabel(QWidget *Parent, const char *Name, int Text, bool Wrap = false)
{
    auto *l = MakeControl<QLabel>(Parent, Name);
    l->setText(LoadStr(Text));
    l->setWordWrap(Wrap);
    return l;
}

TRadioGroup *FormeGroup(QWidget *Parent, const char *Name, int Caption, const QStringList &Items)
{
    auto *g = MakeControl<TRadioGroup>(Parent, Name);
    g->setTitle(LoadStr(Caption));
    g->SetItems(Items);
    return g;
}

// Keeps the order of the numbers, which matters because the handlers work with the index of the
// chosen item.
QStringList FormeStrings(std::initializer_list<int> Numbers)
{
    QStringList r;
    for (int n : Numbers)
        r << LoadStr(n);
    return r;
}

} // namespace

// Works by comparing positions, where 0 means not found. The tests run from the cheapest answer
// on, and the last one decides only when a form opens before the caret and some form closes after
// it. MainForm must exist when this is called.
bool CaretOutsideEveryForm()
{
    TMainForm *m = MainForm;
    if (!m->DocumentContains(QStringLiteral("<FORM")))
        return true;
    const int before = m->FindTextBefore(QStringLiteral("<FORM"));
    const int after = m->FindTextAfter(QStringLiteral("</FORM>"));
    if (before == 0 || after == 0)
        return true;
    // Tells a caret between two forms from one inside a form. With the nearest "<FORM" at 10 and
    // "</FORM" at 50 the caret is outside; with them at 80 and 50 a second form is still open, so
    // it is inside.
    const int closed = m->FindTextBefore(QStringLiteral("</FORM"));
    return closed != 0 && closed > before;
}

TFormeFrm::TFormeFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("FormeFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ActionEdited = 0;

    PageControlDeFormulaire = MakeControl<platform::TPageControl>(this, "PageControlDeFormulaire");
    TabSheet1 = PageControlDeFormulaire->AddPage("TabSheet1", LoadStr(658));
    TabSheet2 = PageControlDeFormulaire->AddPage("TabSheet2", LoadStr(659));
    TabSheet3 = PageControlDeFormulaire->AddPage("TabSheet3", LoadStr(660));

    // General.
    {
        QWidget *p = TabSheet1;
        Label1 = FormeLabel(p, "Label1", 653, true);
        Label3 = FormeLabel(p, "Label3", 654);
        ComboBox1 = MakeControl<QComboBox>(p, "ComboBox1");
        ComboBox1->setEditable(true);
        // Pressing Enter must not add the text to the list; entries come through AddToComboHistory
        // in RadioGroup2Click instead.
        ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        ComboBox1->lineEdit()->setMaxLength(256);
        ComboBox1->setMinimumWidth(340);
        Label3->setBuddy(ComboBox1);
        Labele = FormeLabel(p, "Labele", 631);
        // The item order is a contract with structure::ProtocolSample, which receives the index: a
        // protocol added or moved here must change there too.
        RadioGroup2 = FormeGroup(p, "RadioGroup2", 656, FormeStrings({7951, 7952, 7953, 7954, 7955}));
        // The index is used directly as TFormTagFields::Method, so GET must stay 0 and POST 1.
        RadioGroup1 = FormeGroup(p, "RadioGroup1", 655, {QStringLiteral("GET"), QStringLiteral("POST")});
        // Also used by index: item 0, the dashes, writes no ENCTYPE.
        RadioGroup4 = FormeGroup(p, "RadioGroup4", 644, {QStringLiteral("-----"), LoadStr(657), LoadStr(643)});
        // textEdited reports only the user's typing. With textChanged, the sample set by
        // RadioGroup2Click would itself count as an edit and end up in the history.
        Bind(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TFormeFrm::ComboBox1Change);
        Bind(RadioGroup2, &TRadioGroup::Click, this, &TFormeFrm::RadioGroup2Click);

        auto *v = new QVBoxLayout(p);
        v->addWidget(Label1);
        auto *action = new QGridLayout;
        action->addWidget(Label3, 0, 0);
        action->addWidget(ComboBox1, 0, 1);
        action->addWidget(Labele, 1, 1);
        action->setColumnStretch(1, 1);
        v->addLayout(action);
        auto *groups = new QHBoxLayout;
        groups->addWidget(RadioGroup2, 1);
        auto *right = new QVBoxLayout;
        right->addWidget(RadioGroup1);
        right->addWidget(RadioGroup4);
        right->addStretch(1);
        groups->addLayout(right, 1);
        v->addLayout(groups);
        v->addStretch(1);
    }
    // Frame target.
    {
        QWidget *p = TabSheet2;
        Label26 = FormeLabel(p, "Label26", 219, true);
        Label27 = FormeLabel(p, "Label27", 220);
        Edit2 = MakeControl<QLineEdit>(p, "Edit2");
        Label27->setBuddy(Edit2);
        // Five items, matching by index the five targets of structure::PredefinedTarget.
        RadioGroup3 = FormeGroup(p, "RadioGroup3", 221, FormeStrings({222, 223, 224, 225, 226}));
        Bind(RadioGroup3, &TRadioGroup::Click, this, &TFormeFrm::RadioGroup3Click);
        auto *v = new QVBoxLayout(p);
        v->addWidget(Label26);
        auto *row = new QHBoxLayout;
        row->addWidget(Label27);
        row->addWidget(Edit2, 1);
        v->addLayout(row);
        v->addWidget(RadioGroup3);
        v->addStretch(1);
    }
    // JavaScript.
    {
        QWidget *p = TabSheet3;
        Label29 = FormeLabel(p, "Label29", 662, true);
        Label30 = FormeLabel(p, "Label30", 663);
        Edit8 = MakeControl<QLineEdit>(p, "Edit8");
        Label30->setBuddy(Edit8);
        auto *v = new QVBoxLayout(p);
        v->addWidget(Label29);
        auto *row = new QHBoxLayout;
        row->addWidget(Label30);
        row->addWidget(Edit8, 1);
        v->addLayout(row);
        v->addStretch(1);
    }

    Button1 = MakeButton(this, "Button1", &TFormeFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TFormeFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TFormeFrm::Button3Click);
    BitBtn1->setIcon(QIcon(platform::LoadBitmapResource(QStringLiteral("BMP_AIDE"))));
    BitBtn2 = MakeButton(this, "BitBtn2", &TFormeFrm::BitBtn2Click);
    BitBtn2->setIcon(QIcon(platform::LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT"))));
    // Otherwise one of these buttons would become the default on gaining the focus, and Enter
    // would no longer mean OK.
    for (QPushButton *b : {Button2, BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto *buttons = platform::ButtonRow({Button1, Button2, BitBtn1});
    buttons->insertWidget(0, BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PageControlDeFormulaire);
    v->addLayout(buttons);
    // The dialog takes the size its layout asks for, so texts of another length need no fixed
    // measures here.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TFormeFrm::~TFormeFrm() = default;

void TFormeFrm::showEvent(QShowEvent *Event)
{
    // FormShow runs on every showing, not just the first, so values set on its controls before the
    // dialog is shown are overwritten.
    QDialog::showEvent(Event);
    FormShow(this);
}

void TFormeFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    platform::Help::Instance().SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/help95.hlp"));
    setWindowTitle(LoadStr(661));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    BitBtn2->setText(LoadStr(2000));
    PageControlDeFormulaire->SetActivePage(TabSheet1);
    RadioGroup3->SetItemIndex(0);
    RadioGroup4->SetItemIndex(0);
    // Clear the action before the protocol is chosen below: that choice writes its sample into the
    // same field, and clearing afterwards would lose it.
    ComboBox1->setEditText(QString());
    RadioGroup1->SetItemIndex(1);
    // Item 1 must end up chosen and its sample filled in. If it is already chosen, setting it
    // again would change nothing, so the handler is called directly.
    if (RadioGroup2->ItemIndex() == 1)
        RadioGroup2Click(RadioGroup2);
    else
        RadioGroup2->SetItemIndex(1);
    ComboBox1->setFocus();
}

void TFormeFrm::ComboBox1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Stays set until the next protocol choice, which saves the text and clears it.
    ActionEdited = 1;
}

void TFormeFrm::RadioGroup2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A typed action stays at hand in the list.
    if (ActionEdited && MainForm)
        MainForm->AddToComboHistory(ComboBox1);
    // Cleared after the typed text is saved and before the sample replaces it, so the sample
    // itself is not saved at the next choice.
    ActionEdited = 0;
    const structure::TProtocolSample sample = structure::ProtocolSample(RadioGroup2->ItemIndex());
    // Number 0 marks a protocol without a sample; the field is then emptied instead of loading a
    // string.
    ComboBox1->setEditText(sample.Action ? LoadStr(sample.Action) : QString());
    Labele->setText(LoadStr(sample.Example));
}

void TFormeFrm::RadioGroup3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Replaces whatever target was typed; item 0 empties the field. The user can still change the
    // text afterwards, and OK reads the field, not the choice.
    Edit2->setText(structure::PredefinedTarget(RadioGroup3->ItemIndex()));
}

void TFormeFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    structure::TFormTagFields f;
    f.Name = Edit8->text();
    f.Action = ComboBox1->currentText();
    // The group indexes go in unchanged. An index without a meaning in FormTagText, such as -1,
    // just leaves its attribute out.
    f.Method = RadioGroup1->ItemIndex();
    f.Encoding = RadioGroup4->ItemIndex();
    f.Target = Edit2->text();
    f.Events = m_events->GetEventAttributes();
    // Kept in the member without a line end, so it can be read after the dialog closes; the CR LF
    // is added only for the insertion.
    FormTag = structure::FormTagText(f);
    if (MainForm)
        MainForm->InsertTagAroundSelection(FormTag + QLatin1String("\r\n"), QStringLiteral("\r\n</FORM>"), 2, true,
                                           true);
    done(platform::mrOk);
}

void TFormeFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Leaves both the document and FormTag as they were.
    done(platform::mrCancel);
}

void TFormeFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Each of these is also in the full list below; only evSubmit and evReset are in that list
    // alone. An event added here must be added there as well.
    const std::initializer_list<TEventId> explorer = {evDblClick, evHelp, evMouseDown, evMouseUp,
                                                      evMouseMove, evMouseOver, evMouseOut};
    m_events->EnableEvents({evSubmit, evReset, evDblClick, evHelp, evMouseDown, evMouseUp, evMouseMove, evMouseOver,
                            evMouseOut},
                           explorer);
    // The choices stay in the dialog's own m_events until Button1Click collects them as
    // attributes.
    ShowModal(m_events.get());
}

void TFormeFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    platform::ShowMoravelTopic(28);
}
