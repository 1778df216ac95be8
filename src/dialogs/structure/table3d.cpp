/*
 * Lets the user type text into a live preview of a shadowed box, then turns the text, colours and
 * font into table markup for the active document. The preview is a borderless text edit lying over
 * a second frame that serves as the shadow, and each change of a control is applied straight to
 * their fonts and palettes. The constructor builds and connects the controls before FormCreate
 * fills them, so the handlers can already run during the filling. On OK the values are read back
 * from the controls, not from the preview's look, and ShadowBoxLines builds the lines that the
 * main form inserts.
 */
#include "dialogs/structure/table3d.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FontFamilies.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"
#include "dialogs/page/Reprise.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace platform;

TTable3dFrm *Table3dFrm = nullptr;

namespace {

// Adds the quotes only and leaves quotes inside the text alone, so free text such as a font name
// has to go through EscapeQuotes first.
QString BoxQuoted(const QString &S)
{
    return u'"' + S + u'"';
}

QString BoxColor(const QColor &C)
{
    return TMainForm::ColorToHtml(C);
}

} // namespace

// Lays the box out on a grid of four columns and seven rows. Row 1 is the box's top edge with an
// empty cell at its right; row 2 opens the left edge, the text cell, the right edge and the
// shadow's side; row 6 closes the box's bottom edge; row 7 is an empty cell followed by the
// shadow's foot. The two empty corners make the shadow look shifted down and to the right.
QStringList ShadowBoxLines(const QColor &Box, const QColor &Text, const QColor &Shadow, const QString &FontSize,
                           const QString &FontName, const QStringList &TextLines)
{
    const QString b = BoxQuoted(BoxColor(Box));
    const QString t = BoxQuoted(BoxColor(Text));
    const QString s = BoxQuoted(BoxColor(Shadow));
    QStringList l;
    l << QStringLiteral("<TABLE CELLPADDING=0 CELLSPACING=0>") << QStringLiteral("<TR>")
      << QStringLiteral("  <TD COLSPAN=3 HEIGHT=12 BGCOLOR=") + b + QStringLiteral("></TD>")
      << QStringLiteral("  <TD HEIGHT=12></TD>") << QStringLiteral("</TR>") << QStringLiteral("<TR>")
      << QStringLiteral("  <TD ROWSPAN=5 WIDTH=12 BGCOLOR=") + b + QStringLiteral("></TD>")
      << QStringLiteral("  <TD ROWSPAN=4 HEIGHT=80 BGCOLOR=") + b + u'>'
      << QStringLiteral("<FONT SIZE=") + FontSize + QStringLiteral(" FACE=") + BoxQuoted(EscapeQuotes(FontName))
             + QStringLiteral(" COLOR=") + t + u'>';
    // Each typed line gets its own break, the last one too; an empty list leaves the FONT element
    // without content.
    for (const QString &line : TextLines)
        l << line + QStringLiteral("<BR>");
    l << QStringLiteral("</FONT>") << QStringLiteral("  </TD>")
      << QStringLiteral("  <TD ROWSPAN=4 WIDTH=12 BGCOLOR=") + b + QStringLiteral("></TD>")
      << QStringLiteral("  <TD ROWSPAN=5 WIDTH=16 BGCOLOR=") + s + QStringLiteral("></TD>") << QStringLiteral("</TR>");
    // These empty rows are grid rows 3 to 5. The text cell's ROWSPAN=4 needs rows 2 to 5, and the
    // left edge and shadow with ROWSPAN=5 reach row 6 as well, so this count and those spans must
    // change together.
    for (int i = 0; i < 3; ++i)
        l << QStringLiteral("<TR>") << QStringLiteral("</TR>");
    l << QStringLiteral("<TR>") << QStringLiteral("  <TD COLSPAN=2 HEIGHT=12 BGCOLOR=") + b + QStringLiteral("></TD>")
      << QStringLiteral("</TR>") << QStringLiteral("<TR>") << QStringLiteral("  <TD WIDTH=12></TD>")
      << QStringLiteral("  <TD COLSPAN=3 HEIGHT=16 BGCOLOR=") + s + QStringLiteral("></TD>") << QStringLiteral("</TR>")
      << QStringLiteral("</TABLE>");
    return l;
}

// Maps the size linearly to 4 + 2n points: "1" gives 6, "3" gives 10 and "7" gives 18. Empty text,
// "abc" and "9" are all treated as 3 and give 10.
int ShadowBoxPointSize(const QString &FontSize)
{
    bool ok = false;
    int n = FontSize.toInt(&ok);
    if (!ok || n < 1 || n > 7)
        n = 3;
    return 4 + 2 * n;
}

TTable3dFrm::TTable3dFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("Table3dFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label2 = MakeControl<QLabel>(this, "Label2");
    Exp1 = MakeControl<QLabel>(this, "Exp1");
    Exp1->setFixedSize(16, 16);
    Exp1->setScaledContents(true);

    PreviewArea = MakeControl<QFrame>(this, "PreviewArea");
    PreviewArea->setMinimumSize(260, 200);
    // The preview area has no layout, so its two children are placed by hand each time the filter
    // sees it resized.
    PreviewArea->installEventFilter(this);
    Shape1 = MakeControl<QFrame>(PreviewArea, "Shape1");
    // Without this the frame would not paint its palette's Window colour, which is how the shadow
    // gets its colour.
    Shape1->setAutoFillBackground(true);
    RichEdit1 = MakeControl<QPlainTextEdit>(PreviewArea, "RichEdit1");
    RichEdit1->setFrameStyle(QFrame::NoFrame);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same 12 as the width of the box's edge cells in the markup, so the typed text sits about
    // as far from the edge as on the page.
    RichEdit1->document()->setDocumentMargin(12);

    Panel2 = MakeControl<QFrame>(this, "Panel2");
    auto *controls = new QGridLayout(Panel2);
    Label3 = MakeControl<QLabel>(Panel2, "Label3");
    FontName = MakeControl<QComboBox>(Panel2, "FontName");
    Label4 = MakeControl<QLabel>(Panel2, "Label4");
    FontSize = MakeControl<QComboBox>(Panel2, "FontSize");
    Label5 = MakeControl<QLabel>(Panel2, "Label5");
    ColorButton1 = MakeControl<TColorPickButton>(Panel2, "ColorButton1");
    Label6 = MakeControl<QLabel>(Panel2, "Label6");
    ColorButton2 = MakeControl<TColorPickButton>(Panel2, "ColorButton2");
    Label7 = MakeControl<QLabel>(Panel2, "Label7");
    ColorButton3 = MakeControl<TColorPickButton>(Panel2, "ColorButton3");
    controls->addWidget(Label3, 0, 0);
    controls->addWidget(FontName, 1, 0);
    controls->addWidget(Label4, 2, 0);
    controls->addWidget(FontSize, 3, 0);
    controls->addWidget(Label5, 4, 0);
    controls->addWidget(ColorButton1, 5, 0);
    controls->addWidget(Label6, 6, 0);
    controls->addWidget(ColorButton2, 7, 0);
    controls->addWidget(Label7, 8, 0);
    controls->addWidget(ColorButton3, 9, 0);
    controls->setRowStretch(10, 1);
    FontName->setMinimumWidth(160);

    Button1 = MakeButton(this, "Button1", &TTable3dFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TTable3dFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TTable3dFrm::BitBtn1Click);

    auto *head = new QHBoxLayout;
    head->addWidget(Exp1);
    head->addWidget(Label2, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(PreviewArea, 1);
    middle->addWidget(Panel2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addLayout(middle, 1);
    v->addLayout(ButtonRow({Button1, Button2, BitBtn1}));
    resize(477, 333);

    // Connected before FormCreate, so filling the lists there already calls these handlers;
    // RichEdit1 must exist by this point.
    connect(FontName, &QComboBox::currentIndexChanged, this, [this] { FontNameChange(FontName); });
    connect(FontSize, &QComboBox::currentIndexChanged, this, [this] { ComboBox8Change(FontSize); });
    ColorButton1->OnColorChange = [this](QObject *S) { ColorButton1ColorChange(S); };
    ColorButton2->OnColorChange = [this](QObject *S) { ColorButton2ColorChange(S); };
    ColorButton3->OnColorChange = [this](QObject *S) { ColorButton3ColorChange(S); };
    for (TColorPickButton *b : {ColorButton1, ColorButton2, ColorButton3}) {
        b->setFixedSize(46, 24);
        b->SetButtonCaption(LoadStr(922));
        b->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };
    }
    // Comes last because it uses all the controls made above and the callbacks set on the colour
    // buttons.
    FormCreate(this);
}

TTable3dFrm::~TTable3dFrm()
{
    // Clears the global only when it points to this dialog, so destroying another instance leaves
    // it valid.
    if (Table3dFrm == this)
        Table3dFrm = nullptr;
}

void TTable3dFrm::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The screen's families as pages name them, sorted.
    FontName->addItems(platform::InstalledFontFamilies());
    // With one family or none there is nothing to choose, and the combo box keeps the index it
    // has.
    if (FontName->count() > 1) {
        int i = FontName->findText(QStringLiteral("Times New Roman"));
        if (i < 0) {
            // The family that stands in for it on this system.
            const QString substitute =
                platform::PlainFamilyName(QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());
            i = FontName->findText(substitute, Qt::MatchFixedString);
        }
        // When neither the name nor its substitute is listed, the search ends at -1 and the first
        // family is taken instead.
        FontName->setCurrentIndex(std::max(0, i));
    }
    for (int i = 1; i <= 7; ++i)
        FontSize->addItem(QString::number(i));
    // Index 2 is the entry "3", since the sizes start at 1; the preview then shows 10 points.
    FontSize->setCurrentIndex(2);
    ColorButton1->SetColor(Qt::white);
    ColorButton2->SetColor(QColor(0, 0, 255));
    ColorButton3->SetColor(QColor(0x80, 0x80, 0x80));
    // The handlers are called directly so that the preview matches the controls even when setting
    // a value sends no notice, as with a QComboBox whose index does not change.
    ColorButton1ColorChange(ColorButton1);
    ColorButton2ColorChange(ColorButton2);
    ColorButton3ColorChange(ColorButton3);
    FontNameChange(FontName);
    ComboBox8Change(FontSize);
    Exp1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    setWindowTitle(QStringLiteral("3D Table"));
    Label2->setText(QStringLiteral("A 3D table  displays a shadow effect around its borders."));
    Label3->setText(QStringLiteral("Font:"));
    Label4->setText(QStringLiteral("Size:"));
    Label5->setText(QStringLiteral("Text color:"));
    Label6->setText(QStringLiteral("Box color:"));
    Label7->setText(QStringLiteral("Shadow color:"));
}

// Only watches the resize; the event is passed on to the base class and is not swallowed.
bool TTable3dFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PreviewArea && Event->type() == QEvent::Resize)
        PlacePreview();
    return QDialog::eventFilter(Watched, Event);
}

// Gives box and shadow the same size, 16 pixels less than the area each way, and shifts the shadow
// by 16. An area of 260 by 200 gives two frames of 244 by 184, with a 16-pixel strip of shadow
// showing at the right and bottom, as in the markup. An area smaller than 16 gives a size of 0,
// not a negative one.
void TTable3dFrm::PlacePreview()
{
    const int w = PreviewArea->width();
    const int h = PreviewArea->height();
    RichEdit1->setGeometry(0, 0, std::max(0, w - 16), std::max(0, h - 16));
    Shape1->setGeometry(16, 16, std::max(0, w - 16), std::max(0, h - 16));
    // The shadow has to lie behind the text edit, or it would cover most of the box.
    Shape1->lower();
    ComboBox8Change(FontSize);
}

QStringList TTable3dFrm::TextLines() const
{
    QStringList lines;
    // A QTextDocument holds at least one block even when empty, so without this test an empty
    // preview would return one empty line and the markup would get a stray break.
    if (RichEdit1->document()->isEmpty())
        return lines;
    for (QTextBlock b = RichEdit1->document()->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    return lines;
}

void TTable3dFrm::FontNameChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Starts from the current font so that the chosen size survives; ComboBox8Change does the
    // reverse and keeps the family.
    QFont f = RichEdit1->font();
    f.setFamily(FontName->currentText());
    RichEdit1->setFont(f);
}

void TTable3dFrm::ComboBox8Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    QFont f = RichEdit1->font();
    f.setPointSize(ShadowBoxPointSize(FontSize->currentText()));
    RichEdit1->setFont(f);
}

void TTable3dFrm::ColorButton1ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Text, ColorButton1->Color());
    RichEdit1->setPalette(p);
}

void TTable3dFrm::ColorButton2ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    QPalette p = RichEdit1->palette();
    // Base is the background role of a text edit, so this fills the whole box, margin included.
    p.setColor(QPalette::Base, ColorButton2->Color());
    RichEdit1->setPalette(p);
}

void TTable3dFrm::ColorButton3ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    QPalette p = Shape1->palette();
    p.setColor(QPalette::Window, ColorButton3->Color());
    Shape1->setPalette(p);
}

void TTable3dFrm::ColorButtonDblClick(QObject *Sender)
{
    auto *b = qobject_cast<TColorPickButton *>(Sender);
    // A sender that is not a colour button is ignored.
    if (!b)
        return;
    // The chooser works on a copy, so the button changes only when the choice is accepted.
    QColor color = b->Color();
    if (ChooseColor(color))
        b->SetColor(color);
}

void TTable3dFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Without a main form or an active document nothing is inserted, yet the dialog still closes
    // with mrOk.
    if (MainForm && MainForm->ActiveMDIChild()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        {
            // The inner block ends the lock's life before the cursor is restored.
            WindowUpdateLock lock(MainForm);
            // The box colour goes first and the text colour second, so buttons 2 and 1 are passed
            // in swapped order.
            const QStringList lines = ShadowBoxLines(ColorButton2->Color(), ColorButton1->Color(), ColorButton3->Color(),
                                                     FontSize->currentText(), FontName->currentText(), TextLines());
            // The join puts line ends only between the lines, so one more is added to close the
            // last.
            MainForm->InsertTagAroundSelection(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QString(), 1,
                                               true, true);
        }
        QApplication::restoreOverrideCursor();
    }
    done(mrOk);
}

void TTable3dFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TTable3dFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(175);
}
