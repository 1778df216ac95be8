/*
 * Builds a block SPACER tag from a width, a height and an alignment, and shows in a small sample
 * how that space would push words and lines apart. The constructor lays out the controls and
 * places the sample labels once; after that, a change of width moves labels sideways, a change of
 * height moves them up or down, and a change of alignment does both. The current item of ComboBox1
 * is shared state: it chooses the branch in both handlers and the ALIGN value in the tag. OK
 * inserts the tag around the selection of the active document and closes the dialog, while Cancel
 * closes it without inserting.
 */
#include "dialogs/page/spacer.h"

#include "app/main.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

TSpacerFrm *SpacerFrm = nullptr;

namespace {

// The order is tied to the nine items of ComboBox1 (strings 407 to 415) and to the case numbers in
// Edit1Change and Edit2Change. Moving an entry here means changing those places too.
const char *const kAlignments[] = {"bottom", "middle", "top", "left", "right", "texttop", "absmiddle", "absbottom",
                                   "baseline"};

} // namespace

// A size of 0 leaves its attribute out, so 20, 0 and 3 give TYPE=block WIDTH=20 ALIGN=left. The
// caller is the one that refuses a spacer with both sizes 0.
QString BuildSpacerTag(int Width, int Height, int Align)
{
    QString t = QStringLiteral("<SPACER TYPE=block");
    if (Width != 0)
        t += QLatin1String(" WIDTH=") + QString::number(Width);
    if (Height != 0)
        t += QLatin1String(" HEIGHT=") + QString::number(Height);
    // The range test also covers -1, the index of a combo box without a current item.
    if (Align >= 0 && Align < int(std::size(kAlignments)))
        t += QLatin1String(" ALIGN=") + QLatin1String(kAlignments[Align]);
    return t + u'>';
}

TSpacerFrm::TSpacerFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("SpacerFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Net1 = MakeControl<QLabel>(this, "Net1");
    Net1->setFixedSize(16, 16);
    Net1->setScaledContents(true);
    Label3 = MakeControl<QLabel>(this, "Label3");
    Label3->setWordWrap(true);

    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1");
    auto *props = new QGridLayout(GroupBox1);
    Label8 = MakeControl<QLabel>(GroupBox1, "Label8");
    Edit1 = MakeControl<TUpDownEdit>(GroupBox1, "Edit1");
    Edit1->SetMaxLength(4);
    Edit1->SetRange(0, 9999);
    Edit1->SetPosition(0);
    Label8->setBuddy(Edit1);
    Label6 = MakeControl<QLabel>(GroupBox1, "Label6");
    Edit2 = MakeControl<TUpDownEdit>(GroupBox1, "Edit2");
    Edit2->SetMaxLength(4);
    Edit2->SetRange(0, 9999);
    Edit2->SetPosition(0);
    Label6->setBuddy(Edit2);
    Label9 = MakeControl<QLabel>(GroupBox1, "Label9");
    ComboBox1 = MakeControl<QComboBox>(GroupBox1, "ComboBox1");
    Label9->setBuddy(ComboBox1);
    props->addWidget(Label8, 0, 0);
    props->addWidget(Edit1, 0, 1);
    props->addWidget(Label6, 1, 0);
    props->addWidget(Edit2, 1, 1);
    props->addWidget(Label9, 2, 0);
    props->addWidget(ComboBox1, 2, 1);
    props->setRowStretch(3, 1);

    EsquisseBox = MakeControl<QGroupBox>(this, "EsquisseBox");
    auto *sampleBox = new QVBoxLayout(EsquisseBox);
    ScrollBox1 = MakeControl<QScrollArea>(EsquisseBox, "ScrollBox1");
    ScrollBox1->setFixedSize(240, 130);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    Sample = new QWidget;
    Sample->setObjectName(QStringLiteral("Sample"));
    auto label = [this](const char *Name) {
        auto *l = MakeControl<QLabel>(Sample, Name);
        return l;
    };
    Haut = label("Haut");
    Gauche = label("Gauche");
    Texte = label("Texte");
    Droite = label("Droite");
    Bas = label("Bas");
    ScrollBox1->setWidget(Sample);
    sampleBox->addWidget(ScrollBox1);

    Button1 = MakeButton(this, "Button1", &TSpacerFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TSpacerFrm::Button2Click);
    BitBtn2 = MakeButton(this, "BitBtn2", &TSpacerFrm::BitBtn2Click);

    // FormCreate: help file, pictures, items and captions.
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Net1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_NETSCAPE")));
    BitBtn2->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    setWindowTitle(LoadStr(7744));
    Label3->setText(LoadStr(7745));
    GroupBox1->setTitle(LoadStr(242));
    Label8->setText(LoadStr(238));
    Label6->setText(LoadStr(239));
    Label9->setText(LoadStr(7742));
    for (int i = 407; i <= 415; ++i)
        ComboBox1->addItem(LoadStr(i));
    ComboBox1->setCurrentIndex(0);
    EsquisseBox->setTitle(LoadStr(232));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn2->setText(LoadStr(2003));
    // The sample: a line above, the word between its neighbours, a line below.
    Haut->setText(QStringLiteral("Lorem ipsum dolor sit amet"));
    Gauche->setText(QStringLiteral("consectetur"));
    Texte->setText(LoadStr(7732));
    // The bold font has to be set before adjustSize below, because Edit1Change works from the
    // measured width of the word.
    QFont bold = Texte->font();
    bold.setBold(true);
    Texte->setFont(bold);
    Texte->setStyleSheet(QStringLiteral("color: navy"));
    Droite->setText(QStringLiteral("adipiscing"));
    Bas->setText(QStringLiteral("sed do eiusmod tempor"));
    // No layout manages these labels, so their sizes must be fitted by hand once the texts are in.
    // The positions worked out later depend on these widths and heights.
    for (QLabel *l : {Haut, Gauche, Texte, Droite, Bas})
        l->adjustSize();
    // Haut stays at this place and is the anchor for the rest: its left edge and its bottom are
    // the origin used by the two change handlers.
    Haut->move(6, 6);
    Gauche->move(6, Haut->y() + Haut->height());

    // Connected after the items and start values are in place, so that filling the controls does
    // not run the handlers on a half-built sample.
    Bind(Edit1, &TUpDownEdit::Change, this, &TSpacerFrm::Edit1Change);
    Bind(Edit2, &TUpDownEdit::Change, this, &TSpacerFrm::Edit2Change);
    Bind(ComboBox1, &QComboBox::currentIndexChanged, this, &TSpacerFrm::ComboBox1Change);

    auto *heading = new QHBoxLayout;
    heading->addWidget(Net1, 0, Qt::AlignTop);
    heading->addWidget(Label3, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(GroupBox1);
    middle->addWidget(EsquisseBox);
    auto *v = new QVBoxLayout(this);
    v->addLayout(heading);
    v->addLayout(middle);
    v->addSpacing(4);
    v->addLayout(ButtonRow({Button1, Button2, BitBtn2}));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The setup above ran before the handlers were connected, so the first arrangement is made by
    // a direct call.
    ComboBox1Change(ComboBox1);
}

TSpacerFrm::~TSpacerFrm()
{
    // The pointer is cleared when it refers to this dialog; another instance registered there is
    // left alone.
    if (SpacerFrm == this)
        SpacerFrm = nullptr;
}

// Takes the furthest right and bottom edges of the five labels and adds 6, the same margin Haut
// has at the top left. The scroll area takes its range from this size, so it must run after the
// labels have moved.
void TSpacerFrm::FitSample()
{
    int right = 0;
    int bottom = 0;
    for (QLabel *l : {Haut, Gauche, Texte, Droite, Bas}) {
        right = std::max(right, l->x() + l->width());
        bottom = std::max(bottom, l->y() + l->height());
    }
    Sample->resize(right + 6, bottom + 6);
}

// Sets the x positions and leaves y alone. With left alignment the width shifts the line below,
// with right alignment it moves nothing, and otherwise it opens between Gauche and the word. For a
// width of 30 and a Gauche at 6 that is 60 wide, the word goes to 30 + 6 + 60 + 4 = 100.
void TSpacerFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int w = StrToIntDef(Edit1->Text(), 0);
    const int left = Haut->x();
    switch (ComboBox1->currentIndex()) {
    case 3: // to the left
        Bas->move(left + w, Bas->y());
        Texte->move(left + Gauche->width() + 4, Texte->y());
        break;
    case 4: // to the right
        Bas->move(left, Bas->y());
        Texte->move(left + Gauche->width() + 4, Texte->y());
        break;
    default:
        Bas->move(left, Bas->y());
        Texte->move(w + Gauche->x() + Gauche->width() + 4, Texte->y());
        break;
    }
    // Droite is placed from the new position of Texte, so this has to follow the switch.
    Droite->move(Texte->x() + Texte->width() + 4, Droite->y());
    FitSample();
}

// Sets the y positions and leaves x alone. The height falls below the word, half above and half
// below it, nowhere, or wholly above it, depending on the alignment. In the middle case a height
// of 30 puts 15 on either side, and an odd 15 puts 7 on either side because the division drops the
// rest.
void TSpacerFrm::Edit2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int h = StrToIntDef(Edit2->Text(), 0);
    const int b = Haut->y() + Haut->height();
    switch (ComboBox1->currentIndex()) {
    case 0: // at the bottom
    case 5: // text at the top
        // Texte moves first in each branch, since Bas is placed from its new bottom edge.
        Texte->move(Texte->x(), b);
        Bas->move(Bas->x(), h + Texte->y() + Texte->height());
        break;
    case 1: // in the middle
    case 6: // abs in the middle
        Texte->move(Texte->x(), h / 2 + b);
        Bas->move(Bas->x(), h / 2 + Texte->y() + Texte->height());
        break;
    case 3: // to the left
    case 4: // to the right
        Texte->move(Texte->x(), b);
        Bas->move(Bas->x(), Texte->y() + Texte->height());
        break;
    default:
        Texte->move(Texte->x(), h + b);
        Bas->move(Bas->x(), Texte->y() + Texte->height());
        break;
    }
    Droite->move(Droite->x(), Texte->y());
    Gauche->move(Gauche->x(), Texte->y());
    FitSample();
}

// Both handlers look at the alignment, so both must run. One changes x and the other y, so neither
// undoes the other, and the second FitSample sees the final places.
void TSpacerFrm::ComboBox1Change(QObject *Sender)
{
    Edit1Change(Sender);
    Edit2Change(Sender);
}

void TSpacerFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(301);
}

void TSpacerFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TSpacerFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The numbers as the up-downs hold them.
    const int width = StrToIntDef(Edit1->Text(), 0) ? Edit1->Position() : 0;
    // The text decides whether there is a number and the position supplies it, so an empty or
    // unreadable edit counts as 0 whatever position the control still holds.
    const int height = StrToIntDef(Edit2->Text(), 0) ? Edit2->Position() : 0;
    // 1.
    if (width == 0 && height == 0) {
        // Returning without done keeps the dialog open, so that a size can still be entered.
        MessageBox(LoadStr(93), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Without a main window or an active document there is nowhere to insert; the click then has
    // no effect and the dialog stays open.
    TMainForm *f = MainForm;
    if (!f || !f->ActiveMDIChild())
        return;
    // 2. to 4.
    f->InsertTagAroundSelection(BuildSpacerTag(width, height, ComboBox1->currentIndex()),
                                QStringLiteral("</SPACER>"), 2, true, true);
    done(mrOk);
}
