/*
 * Runs the dialog that edits a client-side image map: a picture, its image tag and a list of zone
 * texts. Showing the form resets it and then reads the map found in the main form's selected text;
 * OK, with CallerMode 1, sends the result back to the editor. The list texts are the finished
 * zones, and their outlines are inverted into m_picture, so drawing one a second time erases it.
 * The zone still being edited lives apart, in m_frame or PolygonPoints, and is painted by an
 * overlay. List, picture and ImageTag therefore have to be reset together, and the picture loaded
 * before the zones are drawn.
 */
#include "dialogs/page/map.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/Lienint.h"
#include "dialogs/page/Reprise.h"
#include "files/FileMan.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace platform;

TMapFrm *MapFrm = nullptr;

// The zone frame and the figure being drawn, over the picture.
class TMapOverlay : public QWidget
{
public:
    explicit TMapOverlay(TMapFrm *Form, QWidget *Parent) : QWidget(Parent), m_form(Form)
    {
        // The overlay covers the whole picture, so without this it would take the mouse events
        // that Image1 must receive for the form's event filter.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pen(m_form->Dragging ? QColor(255, 255, 0) : QColor(0, 255, 0), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (m_form->m_frameShown) {
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so both
            // are reduced by one: a frame of 10 by 10 at (5, 5) then covers pixels 5 to 14.
            const QRect r = m_form->m_frame.adjusted(0, 0, -1, -1);
            if (m_form->m_shape == zsCircle)
                p.drawEllipse(r);
            else
                p.drawRect(r);
        }
        if (m_form->m_shape == zsPolygon && m_form->PointCount > 0) {
            p.setPen(QPen(Qt::black, 1));
            // An open figure joins just its PointCount points: with 3 points, i runs over 1 and 2
            // and gives two lines. A closed one goes a step further, to the entry after the last
            // counted point, which gives three lines. The size check in the loop drops that step
            // if the list has no such entry.
            const int n = m_form->PolygonOpen ? m_form->PointCount : m_form->PointCount + 1;
            for (int i = 1; i < n && i < m_form->PolygonPoints.size(); ++i)
                p.drawLine(m_form->PolygonPoints[i - 1], m_form->PolygonPoints[i]);
            if (m_form->Drawing)
                p.drawLine(m_form->LastPoint, m_form->RubberEnd);
        }
    }

private:
    TMapFrm *m_form;
};

// Builds the controls, then the layouts, and calls SetShape last, because that touches the labels,
// the edits, the shape actions and Shape1, which must all exist by then.
TMapFrm::TMapFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("MapFrm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowContextHelpButtonHint);
    setMinimumSize(494, 368);

    Panel1 = MakeControl<QWidget>(this, "Panel1");
    Label2 = MakeControl<QLabel>(Panel1, "Label2");
    GroupLabel = MakeControl<QLabel>(Panel1, "GroupBox1");
    Edit5 = MakeControl<QLineEdit>(Panel1, "Edit5");
    Edit5->setMaxLength(256);
    GroupLabel->setBuddy(Edit5);

    Label4 = MakeControl<QLabel>(this, "Label4");
    Label8 = MakeControl<QLabel>(this, "Label8");
    Label7 = MakeControl<QLabel>(this, "Label7");
    Label6 = MakeControl<QLabel>(this, "Label6");
    Edit1 = MakeControl<TUpDownEdit>(this, "Edit1");
    Edit2 = MakeControl<TUpDownEdit>(this, "Edit2");
    Edit3 = MakeControl<TUpDownEdit>(this, "Edit3");
    Edit4 = MakeControl<TUpDownEdit>(this, "Edit4");
    // The fields start disabled; SetFrame enables them while there is a frame to edit. Four digits
    // are just enough for the upper limit of 9999, the same limit SetPicture puts on the tag's
    // sizes.
    for (TUpDownEdit *e : {Edit1, Edit2, Edit3, Edit4}) {
        e->SetRange(0, 9999);
        e->SetMaxLength(4);
        e->setEnabled(false);
        Bind(e, &TUpDownEdit::Change, this, &TMapFrm::EditChange);
        e->installEventFilter(this); // Enter applies the value
    }

    ListBox1 = MakeControl<QListWidget>(this, "ListBox1");
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->installEventFilter(this);
    ListBox1->setMaximumHeight(110);
    PopupMenu2 = new QMenu(this);
    Ajouter1 = PopupMenu2->addMenu(QStringLiteral("&Add zone"));
    Modifier1 = PopupMenu2->addAction(QStringLiteral("&Modify area"));
    Effacer1 = PopupMenu2->addAction(QStringLiteral("Erase &zone"));
    Javascript1 = PopupMenu2->addAction(QStringLiteral("&JavaScript events"));
    connect(Modifier1, &QAction::triggered, this, [this] { Modifier1Click(Modifier1); });
    connect(Effacer1, &QAction::triggered, this, [this] { Button5Click(Effacer1); });
    connect(Javascript1, &QAction::triggered, this, [this] { Javascript1Click(Javascript1); });
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TMapFrm::UpdateMenus);
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &At) { PopupMenu2->popup(ListBox1->viewport()->mapToGlobal(At)); });

    FormeBtn = MakeControl<QToolButton>(this, "FormeBtn");
    FormeBtn->setText(QStringLiteral("Shape"));
    FormeBtn->setToolTip(QStringLiteral("Type of shape"));
    PopupMenu3 = new QMenu(this);
    auto *shapes = new QActionGroup(this);
    Rectangle = PopupMenu3->addAction(QStringLiteral("&Rectangle"));
    Cercle = PopupMenu3->addAction(QStringLiteral("&Circle"));
    Polygone = PopupMenu3->addAction(QStringLiteral("&Polygon"));
    for (QAction *a : {Rectangle, Cercle, Polygone}) {
        a->setCheckable(true);
        shapes->addAction(a);
    }
    // setChecked does not emit triggered, so SetShape is not run here, while the form is still
    // half built.
    Rectangle->setChecked(true);
    connect(Rectangle, &QAction::triggered, this, [this] { SetShape(zsRectangle); });
    connect(Cercle, &QAction::triggered, this, [this] { SetShape(zsCircle); });
    connect(Polygone, &QAction::triggered, this, [this] { SetShape(zsPolygon); });
    FormeBtn->setMenu(PopupMenu3);
    FormeBtn->setPopupMode(QToolButton::InstantPopup);

    SpeedButton1 = MakeControl<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Image"));
    SpeedButton1->setToolTip(QStringLiteral("Insert Image"));
    PopupMenu4 = new QMenu(this);
    connect(PopupMenu4->addAction(QStringLiteral("Insert an image with &default attributes")), &QAction::triggered, this,
            [this] { Insereruneimagerapidement1Click(SpeedButton1); });
    connect(PopupMenu4->addAction(QStringLiteral("Insert an image with &attributes")), &QAction::triggered, this,
            [this] { BitBtn4Click(SpeedButton1); });
    SpeedButton1->setMenu(PopupMenu4);
    SpeedButton1->setPopupMode(QToolButton::InstantPopup);

    SpeedButton2 = MakeControl<QToolButton>(this, "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("Zone"));
    SpeedButton2->setToolTip(QStringLiteral("Add Zone"));
    PopupMenu1 = new QMenu(this);
    ExternalItem = PopupMenu1->addAction(QStringLiteral("&External link"));
    InternalItem = PopupMenu1->addAction(QStringLiteral("&Internal link"));
    NoLinkItem = PopupMenu1->addAction(QStringLiteral("&No link"));
    donneesExistantes = PopupMenu1->addAction(QStringLiteral("&Use previous data"));
    // The submenu holds the same QAction objects as PopupMenu1, so UpdateMenus enables or disables
    // an entry in both places at once.
    Ajouter1->addActions({ExternalItem, InternalItem, NoLinkItem, donneesExistantes});
    connect(donneesExistantes, &QAction::triggered, this, [this] { donneesExistantesClick(donneesExistantes); });
    connect(ExternalItem, &QAction::triggered, this, [this] { ExternalLinkClick(ExternalItem); });
    connect(InternalItem, &QAction::triggered, this, [this] { InternalLinkClick(InternalItem); });
    connect(NoLinkItem, &QAction::triggered, this, [this] { NoLinkClick(NoLinkItem); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TMapFrm::UpdateMenus);
    SpeedButton2->setMenu(PopupMenu1);
    SpeedButton2->setPopupMode(QToolButton::InstantPopup);

    ParDefautBtn = MakeControl<QToolButton>(this, "ParDefautBtn");
    ParDefautBtn->setText(QStringLiteral("Erase"));
    ParDefautBtn->setToolTip(QStringLiteral("Erase All"));
    connect(ParDefautBtn, &QToolButton::clicked, this, [this] { ParDefautBtnClick(ParDefautBtn); });

    Panel4 = MakeControl<QFrame>(this, "Panel4");
    Panel4->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    SpeedButton6 = MakeControl<QToolButton>(Panel4, "SpeedButton6");
    SpeedButton6->setAutoRaise(true);
    SpeedButton6->setFocusPolicy(Qt::NoFocus);
    SpeedButton6->setIcon(LoadBitmapResource(QStringLiteral("BMP_MAXIMIZE")));
    Bind(SpeedButton6, &QToolButton::clicked, this, &TMapFrm::SpeedButton6Click);
    Label11 = MakeControl<QLabel>(Panel4, "Label11");
    Label11->setText(LoadStr(232));
    auto *header = new QHBoxLayout(Panel4);
    header->setContentsMargins(2, 2, 4, 2);
    header->addWidget(SpeedButton6);
    header->addWidget(Label11);
    header->addStretch(1);

    ScrollBox1 = MakeControl<QScrollArea>(this, "ScrollBox1");
    ScrollBox1->setMinimumSize(300, 200);
    Image1 = MakeControl<QLabel>(ScrollBox1, "Image1");
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    ScrollBox1->setWidget(Image1);
    // As a child of Image1 the overlay scrolls along with the picture and shares its coordinates.
    Shape1 = new TMapOverlay(this, Image1);
    Shape1->setObjectName(QStringLiteral("Shape1"));

    Button1 = MakeButton(this, "Button1", &TMapFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TMapFrm::Button2Click);
    BitBtn3 = MakeButton(this, "BitBtn3", &TMapFrm::BitBtn3Click);

    setWindowTitle(QStringLiteral("Image Map"));
    Label2->setText(QStringLiteral("Client-Side Image Map (CSIM) is used to define multiple URL links from an image."));
    Label2->setWordWrap(true);
    GroupLabel->setText(QStringLiteral("Identifier name of the Image Map"));
    Label4->setText(QStringLiteral("X:"));
    Label8->setText(QStringLiteral("Y:"));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn3->setText(LoadStr(2003));
    BitBtn3->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));

    auto *coords = new QHBoxLayout;
    coords->addWidget(Label4);
    coords->addWidget(Edit1);
    coords->addWidget(Label8);
    coords->addWidget(Edit2);
    coords->addWidget(Label7);
    coords->addWidget(Edit3);
    coords->addWidget(Label6);
    coords->addWidget(Edit4);
    coords->addStretch(1);
    auto *tools = new QVBoxLayout;
    // The names go with the buttons of the loop below by position, so both lists must keep the
    // same order and length. A button whose bitmap is not found keeps its text.
    const char *glyphs[] = {"shape", "img", "map", "effacertout"};
    int glyph = 0;
    for (QToolButton *b : {FormeBtn, SpeedButton1, SpeedButton2, ParDefautBtn}) {
        const QPixmap picture = LoadBitmapResource(QLatin1String(glyphs[glyph++]));
        if (!picture.isNull()) {
            b->setIcon(picture);
            b->setIconSize(picture.size());
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        b->setAutoRaise(true);
        b->setMinimumWidth(44);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    auto *picture = new QHBoxLayout;
    picture->addLayout(tools);
    picture->addWidget(ScrollBox1, 1);
    auto *name = new QHBoxLayout;
    name->addWidget(GroupLabel);
    name->addWidget(Edit5, 1);
    auto *upper = new QVBoxLayout(Panel1);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(Label2);
    upper->addLayout(name);
    // The layout belongs to Panel1, so adding the list here makes it a child of that panel, though
    // it was created on the form. Hiding Panel1 in SpeedButton6Click therefore hides the list too.
    upper->addWidget(ListBox1);
    auto *buttons = ButtonRow({Button1, Button2, BitBtn3});
    auto *v = new QVBoxLayout(this);
    v->addWidget(Panel1);
    v->addLayout(coords);
    v->addWidget(Panel4);
    v->addLayout(picture, 1);
    v->addLayout(buttons);
    resize(620, 520);
    SetShape(zsRectangle);
}

// The global pointer is cleared just when it refers to this form, so destroying another instance
// leaves it valid.
TMapFrm::~TMapFrm()
{
    if (MapFrm == this)
        MapFrm = nullptr;
}

void TMapFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

// The reset has to come first: ReadMap appends to the list and draws into the picture without
// clearing either.
void TMapFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    ParDefautBtnClick(this);
    if (MainForm && !MainForm->SelectedText.isEmpty())
        ReadMap();
    MenuJustShown = 0;
}

// Returns the form to an empty map but leaves the name in Edit5 alone. The frame is hidden before
// SetShape runs, so SetShape does not write an old frame back into the fields. Also called before
// a new picture is taken, since zones drawn into the old one would otherwise stay in the list
// without an outline.
void TMapFrm::ParDefautBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    SetFrame(QRect(), false);
    MenuJustShown = 0;
    Dragging = 0;
    ListBox1->clear();
    // Keeps EditChange from treating these zeros as typed coordinates.
    m_filling = true;
    for (TUpDownEdit *e : {Edit1, Edit2, Edit3, Edit4})
        e->SetPosition(0);
    m_filling = false;
    m_picture = QImage();
    ShowPicture();
    SetShape(zsRectangle);
    ImageTag.clear();
    PreviousZone = 0;
    PolygonOpen = 0;
    Drawing = 0;
    PointCount = 0;
    PolygonPoints.clear();
}

// Turns the name in a tag into a file name. Backslashes become slashes; a relative name such as
// img\b.gif is looked up as img/b.gif in the directory of the active document, whose path is taken
// from the window caption. If the caption is not an absolute path the name stays relative, and an
// empty name stays empty.
QString TMapFrm::PictureFile(const QString &Name) const
{
    QString n = Name;
    n.replace(u'\\', u'/');
    if (n.isEmpty() || QFileInfo(n).isAbsolute())
        return n;
    if (MainForm && MainForm->ActiveMDIChild()) {
        const QFileInfo document(MainForm->ActiveMDIChild()->Caption());
        if (document.isAbsolute())
            return document.absoluteDir().filePath(n);
    }
    return n;
}

// Takes the size from ImageTag, so the tag must be set, or cleared, before the call. Each
// dimension falls back to the image's own when the tag's number is outside 1 to 9999, and the
// aspect ratio is not kept: a picture of 400 by 300 with just a width of 200 in the tag becomes
// 200 by 300.
void TMapFrm::SetPicture(const QImage &Image)
{
    // An unreadable picture becomes a white pixel stretched to the tag's size, so zones can still
    // be drawn at their proper coordinates.
    QImage image = Image.isNull() ? QImage(1, 1, QImage::Format_RGB32) : Image;
    if (Image.isNull())
        image.fill(Qt::white);
    const int w = GetAttributeNumber(QStringLiteral("WIDTH="), ImageTag);
    const int h = GetAttributeNumber(QStringLiteral("HEIGHT="), ImageTag);
    const QSize size(w > 0 && w <= 9999 ? w : image.width(), h > 0 && h <= 9999 ? h : image.height());
    m_picture = image.scaled(size).convertToFormat(QImage::Format_RGB32);
    ShowPicture();
}

// LOWSRC is preferred and SRC is used when it is empty. A failed read gives a null image, which
// SetPicture replaces with a white area.
void TMapFrm::LoadImageOfTag()
{
    QString file = GetAttributeValue(QStringLiteral("LOWSRC="), ImageTag, true);
    if (file.isEmpty())
        file = GetAttributeValue(QStringLiteral("SRC="), ImageTag, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QImageReader reader(PictureFile(file));
    SetPicture(reader.read());
    QApplication::restoreOverrideCursor();
}

// Does nothing if the selection yields no map name. The order matters: the tag sets the picture's
// size, and DrawZone needs the picture. Without an image tag the zones still enter the list but
// are not drawn.
void TMapFrm::ReadMap()
{
    const TMapText m = ReadMapText(MainForm->SelectedText);
    if (m.Name.isEmpty())
        return;
    // Kept for Button1Click, which compares the name with it and passes it on when the markup is
    // rebuilt.
    m_read = m;
    SetFieldText(Edit5, m.Name);
    ImageTag = m.ImageTag;
    if (!ImageTag.isEmpty())
        LoadImageOfTag();
    for (const QString &a : m.Areas) {
        ListBox1->addItem(a);
        DrawZone(ReadZone(a));
    }
    SetShape(zsRectangle);
    SetFrame(QRect(), false);
}

void TMapFrm::RepaintOverlay()
{
    Shape1->update();
}

// Sizes the label to exactly m_picture, so that a position in the label is a pixel of the picture,
// and lays the overlay over it. Call it after each change to m_picture, since the label shows a
// converted copy.
void TMapFrm::ShowPicture()
{
    if (m_picture.isNull()) {
        Image1->setPixmap(QPixmap());
        Image1->resize(1, 1);
    } else {
        Image1->setPixmap(QPixmap::fromImage(m_picture));
        Image1->resize(m_picture.size());
    }
    Shape1->setGeometry(Image1->rect());
    Shape1->update();
}

// Toggles a zone's outline in m_picture: the first call draws it, and a second call with the same
// zone brings the old pixels back. Button5Click relies on this to erase, so both calls need
// identical geometry and an unchanged picture.
void TMapFrm::DrawZone(const TZone &Zone)
{
    if (m_picture.isNull() || Zone.Shape == zsNone)
        return;
    QPainter p(&m_picture);
    // The inverted pen colour is XORed with each pixel. Red FF0000 inverts to 00FFFF, which turns
    // white FFFFFF into FF0000 and, on the second pass, back into FFFFFF.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    switch (Zone.Shape) {
    case zsRectangle:
        p.drawRect(Zone.Frame.normalized().adjusted(0, 0, -1, -1));
        break;
    case zsCircle:
        p.drawEllipse(Zone.Frame);
        break;
    default:
        // drawPolyline joins just the points it is given and adds no closing line from last to
        // first.
        if (Zone.Points.size() > 1)
            p.drawPolyline(Zone.Points.constData(), int(Zone.Points.size()));
        break;
    }
    p.end();
    ShowPicture();
}

// Switches the shape and adapts the unfinished figure to it. Entering or leaving polygon mode, or
// choosing polygon again, discards the points and the frame. Between rectangle and circle a shown
// frame survives but is made square from its width, so 60 by 20 becomes 60 by 60.
void TMapFrm::SetShape(TZoneShape Shape)
{
    if (Shape == zsPolygon || m_shape == zsPolygon) {
        PointCount = 0;
        PolygonPoints.clear();
        Drawing = 0;
        if (Shape != zsPolygon)
            SetFrame(QRect(), false);
    }
    if (Shape == zsCircle && m_shape == zsRectangle && m_frameShown)
        m_frame.setHeight(m_frame.width());
    if (Shape == zsRectangle && m_shape == zsCircle && m_frameShown)
        m_frame.setHeight(m_frame.width());
    m_shape = Shape;
    // setChecked emits no triggered signal, so updating the menu does not call SetShape again.
    Rectangle->setChecked(Shape == zsRectangle);
    Cercle->setChecked(Shape == zsCircle);
    Polygone->setChecked(Shape == zsPolygon);
    Label7->setText(Shape == zsCircle ? QStringLiteral("Area:")
                    : Shape == zsPolygon ? QStringLiteral("      X2:") : QStringLiteral("Width:"));
    Label6->setText(Shape == zsPolygon ? QStringLiteral("      Y2:") : QStringLiteral("Height:"));
    Label6->setVisible(Shape != zsCircle);
    Edit4->setVisible(Shape != zsCircle);
    if (Shape == zsPolygon) {
        SetFrame(QRect(), false);
        m_filling = true;
        for (TUpDownEdit *e : {Edit1, Edit2, Edit3, Edit4})
            e->SetText(QStringLiteral("0"));
        m_filling = false;
    } else if (m_frameShown) {
        FillEdits();
    }
    Shape1->update();
}

// Shown decides whether the frame is painted and whether the fields can be edited. A caller can
// pass m_frame itself with false to hide the frame yet keep its numbers, as AppendZone does for
// the coordinate bar.
void TMapFrm::SetFrame(const QRect &Frame, bool Shown)
{
    m_frame = Frame;
    m_frameShown = Shown;
    for (TUpDownEdit *e : {Edit1, Edit2, Edit3, Edit4})
        e->setEnabled(Shown);
    Shape1->update();
}

// Copies m_frame into the fields; for a circle the third one holds the radius, half the width. The
// flag is needed because EditChange could otherwise run after the first field and rebuild m_frame
// from one new and three old values.
void TMapFrm::FillEdits()
{
    m_filling = true;
    Edit1->SetText(QString::number(m_frame.x()));
    Edit2->SetText(QString::number(m_frame.y()));
    Edit3->SetText(QString::number(m_shape == zsCircle ? m_frame.width() / 2 : m_frame.width()));
    Edit4->SetText(QString::number(m_frame.height()));
    m_filling = false;
}

// Rebuilds m_frame from the fields. It ignores changes made by the program, a hidden frame and
// polygon mode, where the fields do not describe a frame.
void TMapFrm::EditChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (m_filling || !m_frameShown || m_shape == zsPolygon)
        return;
    // Typed coordinates stay inside the picture.
    const int W = std::max(1, m_picture.width());
    const int H = std::max(1, m_picture.height());
    int w = Edit3->Position();
    int h = m_shape == zsCircle ? w : Edit4->Position();
    // The field holds a radius, so the width is twice that, limited by the picture's shorter side.
    // In a picture of 100 by 80 a radius of 60 asks for 120, gets 80, and the field is rewritten
    // as 40.
    if (m_shape == zsCircle)
        w = h = std::min(2 * w, std::min(W, H));
    // Size is limited before position, so W - w and H - h cannot be negative and std::clamp gets a
    // valid range. With a picture 100 wide and a zone 30 wide, an X of 90 becomes 70.
    w = std::min(w, W);
    h = std::min(h, H);
    const int x = std::clamp(Edit1->Position(), 0, W - w);
    const int y = std::clamp(Edit2->Position(), 0, H - h);
    m_frame = QRect(x, y, w, h);
    // A value out of the picture is shown as the limit it became.
    if (x != Edit1->Position() || y != Edit2->Position() ||
        (m_shape == zsCircle ? w / 2 != Edit3->Position() : w != Edit3->Position() || h != Edit4->Position()))
        FillEdits();
    Shape1->update();
}

// Describes the current figure as area text. A polygon passes just its first PointCount points,
// leaving out any entry beyond them; a circle passes half its width, rounded down, so a frame 41
// wide gives 20.
QString TMapFrm::BuildAreaText() const
{
    if (m_shape == zsPolygon)
        return AreaText(zsPolygon, 0, 0, 0, 0, PolygonPoints.mid(0, PointCount));
    const int W = m_shape == zsCircle ? m_frame.width() / 2 : m_frame.width();
    return AreaText(m_shape, m_frame.x(), m_frame.y(), W, m_frame.height());
}

// Runs just before a menu opens, so the states need not be kept up to date elsewhere. Adding a
// zone takes a picture, its tag and a finished figure: a polygon must be closed and have points,
// another shape needs a visible frame. Reusing previous data also needs a zone taken out by
// Modifier1Click.
void TMapFrm::UpdateMenus()
{
    const bool image = !m_picture.isNull() && !ImageTag.isEmpty();
    const bool zone = m_shape == zsPolygon ? (!PolygonOpen && PointCount > 0) : m_frameShown;
    for (QAction *a : {ExternalItem, InternalItem, NoLinkItem})
        a->setEnabled(image && zone);
    donneesExistantes->setEnabled(PreviousZone == 1 && image && zone);
    const bool selected = ListBox1->currentRow() >= 0;
    for (QAction *a : {Modifier1, Effacer1, Javascript1})
        a->setEnabled(selected);
    Ajouter1->setEnabled(image);
}

// Kind is 0 for an external link, 1 for an internal one and 2 for none. Calling it gives up the
// data kept by Modifier1Click, even when ZoneTag returns nothing and no zone is added.
void TMapFrm::AddZone(const QString &Text1, const QString &Text2, int Kind)
{
    PreviousZone = 0;
    const QString zone = ZoneTag(BuildAreaText(), Text1, Text2, Kind);
    if (zone.isEmpty()) {
        SetFrame(m_frame, false);
        return;
    }
    AppendZone(zone);
}

// Makes the edited figure a finished zone: the frame is hidden, the text goes into the list and
// its outline into the picture. The outline is drawn from the text read back by ReadZone, the same
// route Button5Click takes to erase it.
void TMapFrm::AppendZone(const QString &Zone)
{
    const QString zone = Zone;
    SetFrame(m_frame, false);
    ListBox1->addItem(zone);
    DrawZone(ReadZone(zone));
    if (m_shape == zsPolygon) {
        PointCount = 0;
        PolygonPoints.clear();
        Shape1->update();
    } else {
        // The coordinate bar keeps the zone just written.
        FillEdits();
    }
}

// Takes the selected zone out of the list and the picture and makes it editable again. Its text is
// saved so that donneesExistantesClick can apply its data to the new outline. A rectangle or
// circle returns as a visible frame; a polygon just selects polygon mode, and its points have to
// be drawn anew.
void TMapFrm::Modifier1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    if (m_shape == zsPolygon) {
        PointCount = 0;
        PolygonPoints.clear();
        Drawing = 0;
    }
    PreviousZone = 1;
    m_previousZone = item->text();
    const TZone zone = ReadZone(m_previousZone);
    // SetShape comes before SetFrame because it may clear the frame or make it square, which would
    // spoil the coordinates just read.
    if (zone.Shape != zsNone)
        SetShape(zone.Shape);
    if (zone.Shape == zsRectangle || zone.Shape == zsCircle) {
        SetFrame(zone.Frame.normalized(), true);
        FillEdits();
    }
    Button5Click(Sender);
}

// Joins the new outline with the text saved by Modifier1Click. The flag is cleared first, so the
// saved data serves for one zone.
void TMapFrm::donneesExistantesClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!PreviousZone)
        return;
    PreviousZone = 0;
    AppendZone(ZoneWithPreviousData(BuildAreaText(), m_previousZone));
}

void TMapFrm::SpeedButton6Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool hide = Panel1->isVisible();
    Panel1->setVisible(!hide);
    SpeedButton6->setIcon(LoadBitmapResource(hide ? QStringLiteral("BMP_RESTORE") : QStringLiteral("BMP_MAXIMIZE")));
}

// Cancelling the link dialog leaves the frame and any saved zone data as they were, so the user
// can choose another entry.
void TMapFrm::ExternalLinkClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TlienFrm form(this);
    form.CallerMode = 2;
    if (ShowModal(&form) == mrOk)
        AddZone(form.LinkText, form.LinkAddress, 0);
}

void TMapFrm::InternalLinkClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TLienIntFrm form(this);
    form.CallerMode = 2;
    if (ShowModal(&form) == mrOk)
        AddZone(form.LinkText, QString(), 1);
}

void TMapFrm::NoLinkClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    AddZone(QString(), QString(), 2);
}

void TMapFrm::Button5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    // The outline must be erased while the text is still there, since its coordinates come from
    // that text.
    DrawZone(ReadZone(ListBox1->item(row)->text()));
    // takeItem hands ownership to the caller, so the item has to be deleted here.
    delete ListBox1->takeItem(row);
}

void TMapFrm::Javascript1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    static const TEventId zoneEvents[] = {evMouseOut, evMouseOver, evDblClick, evClick, evHelp, evMouseDown, evMouseMove, evMouseUp};
    // The same events dialog serves all zones, so its codes are emptied first; otherwise those of
    // the zone edited before could show up in this one.
    m_events->EventCode = TEventCodes();
    scripting::ReadEventCodes(item->text(), zoneEvents, m_events->EventCode);
    m_events->EnableEvents({evMouseOut, evMouseOver, evDblClick, evClick, evHelp, evMouseDown, evMouseMove, evMouseUp},
                           {evMouseDown, evMouseUp, evMouseMove, evHelp});
    ShowModal(m_events.get());
    item->setText(ZoneWithEvents(item->text(), m_events->GetEventAttributes()));
}

// Picks a picture file and writes a plain tag for it, with the path and the picture's size. The
// hook fills local variables by reference, so it may run just while ExecuteFileDialog is active.
void TMapFrm::Insereruneimagerapidement1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *m = MainForm;
    if (!m)
        return;
    // The path and the picture are taken while the file dialog lives: the
    // picture its preview showed (a GIF's first frame), else the file read
    // here.
    QString name;
    QString path;
    QImage image;
    bool proceed = true;
    TMainForm::FileDialogHooks hooks;
    hooks.Read = [&](TFileManFrm &Form) {
        // A No answer leaves the present map untouched: the hook returns before the reset, and
        // proceed ends the method after the dialog.
        if (ListBox1->count() > 0 && MessageBox(LoadStr(44), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            proceed = false;
            return;
        }
        ParDefautBtnClick(this);
        const QString chosen = Form.FileNameCombo->currentText();
        if (chosen.isEmpty())
            return;
        const QString full = QFileInfo(chosen).absoluteFilePath();
        // The tag gets either the result of copying the file to the document's folder or a
        // relative path, depending on NoRelativePaths.
        path = m->NoRelativePaths ? m->CopyFileToDocumentFolder(full) : m->MakeRelativePath(full);
        image = Form.PreviewPicture();
        if (image.isNull())
            image = QImageReader(full).read();
    };
    if (!m->ExecuteFileDialog(5, QString(), name, hooks) || !proceed || name.isEmpty())
        return;
    // SetPicture reads the size from ImageTag, so a tag left here would force its width and height
    // on the new picture. Once it is empty the picture keeps its own size, and 320 by 200 is what
    // the new tag then states.
    ImageTag.clear();
    SetPicture(image);
    ImageTag = QLatin1String("<IMG SRC=\"") + path + QLatin1String("\" WIDTH=\"") + QString::number(m_picture.width()) +
               QLatin1String("\" HEIGHT=\"") + QString::number(m_picture.height()) + QLatin1String("\">");
}

void TMapFrm::BitBtn4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *m = MainForm;
    if (!m)
        return;
    TImgSrcFrm form(this);
    form.FormImage = 0;
    form.EditExisting = 1;
    form.CallerMode = 0;
    form.CheckBox1->hide();
    // The current tag is handed to the image dialog through the main form's SelectedText. The real
    // selection is put back right after the dialog closes, before any return, because the editor's
    // text depends on it.
    const QString kept = m->SelectedText;
    m->SelectedText = ImageTag;
    const int result = ShowModal(&form);
    m->SelectedText = kept;
    if (result != mrOk)
        return;
    // Asked after the dialog's OK, so a No drops the newly made tag and keeps the old picture and
    // zones.
    if (ListBox1->count() > 0 && MessageBox(LoadStr(44), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ParDefautBtnClick(this);
    if (!form.TagText.isEmpty()) {
        // The tag is set after the reset, which clears it, and before the load, which takes the
        // file name and size from it.
        ImageTag = form.TagText;
        LoadImageOfTag();
    }
}

void TMapFrm::BitBtn3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(90);
}

void TMapFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

// Refuses an empty name and leaves the dialog open. Otherwise the form closes with mrOk, but the
// editor is changed just when CallerMode is 1 and a document window is active.
void TMapFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    if (Edit5->text().isEmpty()) {
        MessageBox(LoadStr(42), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // 2. A name read from the page stays as written: the image that uses
    // the map names it so.
    if (m_read.MapTag.isEmpty() || Edit5->text() != m_read.Name)
        Edit5->setText(TMainForm::MakePlainName(Edit5->text()));
    // 3.
    TMainForm *m = MainForm;
    if (CallerMode == 1 && m && m->ActiveMDIChild()) {
        // The list's texts are collected in row order, so the zones reach the page as they stand
        // in the list, including any event changes.
        QStringList areas;
        for (int i = 0; i < ListBox1->count(); ++i)
            areas << ListBox1->item(i)->text();
        WindowUpdateLock lock(m);
        m->InsertTagAroundSelection(BuildEditedMapMarkup(m_read, Edit5->text(), areas, ImageTag), QString(),
                                    m->GetEditorSelLength() >= 1 ? 12 : 1, true, true);
    }
    done(mrOk);
}
