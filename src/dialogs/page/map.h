#pragma once

// The image map editor: zones drawn on a picture with the mouse (or typed),
// each with its link, become the AREA lines of a MAP element written before
// the picture's IMG tag with USEMAP. A map selected with its picture is
// read back and OK replaces it.
//
// The main window opens it with CallerMode 1 (OK writes into the page); the
// table cell dialog with CallerMode 0 and reads Edit5, ListBox1 and
// ImageTag after OK.

#include "dialogs/page/MapMarkup.h"
#include "scripting/events.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class TCaptionButton;
class TMapOverlay;
namespace platform {
class TUpDownEdit;
}

class TMapFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TMapFrm(QWidget *Parent = nullptr);
    ~TMapFrm() override;

    // ----- Public fields ----------------------------------------------------------
    quint8 CallerMode = 1;
    QString ImageTag;
    quint8 DragMode = 0;  // the part of the zone frame the mouse holds (TFrameDrag)
    quint8 Dragging = 0;  // 1 while the zone frame is moved or resized
    QPoint DragAnchor;    // where the mouse was at the last step of the move
    quint8 PreviousZone = 0;
    QPoint LastPoint;
    QPoint RubberEnd;
    quint8 Drawing = 0;
    quint8 MenuJustShown = 0;
    quint8 PolygonOpen = 0;
    int PointCount = 0;
    // The polygon being drawn; point PointCount repeats point 0 once closed.
    QVector<QPoint> PolygonPoints;

    // ----- Components -------------------------------------------------------------
    QWidget *Panel1 = nullptr; // the upper panel: the explanation and the name
    QLabel *Label2 = nullptr;
    QLabel *GroupLabel = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // X
    platform::TUpDownEdit *Edit2 = nullptr; // Y
    platform::TUpDownEdit *Edit3 = nullptr; // width, radius or X2
    platform::TUpDownEdit *Edit4 = nullptr; // height or Y2
    QListWidget *ListBox1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QMenu *Ajouter1 = nullptr;
    QAction *Modifier1 = nullptr;
    QAction *Effacer1 = nullptr;
    QAction *Javascript1 = nullptr;
    QToolButton *FormeBtn = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QAction *Rectangle = nullptr;
    QAction *Cercle = nullptr;
    QAction *Polygone = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu4 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *ExternalItem = nullptr;
    QAction *InternalItem = nullptr;
    QAction *NoLinkItem = nullptr;
    QAction *donneesExistantes = nullptr; // "Use previous data"
    QFrame *Panel4 = nullptr;             // the preview's header
    QLabel *Label11 = nullptr;
    QToolButton *SpeedButton6 = nullptr;  // maximise the picture
    QToolButton *ParDefautBtn = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    TMapOverlay *Shape1 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn3 = nullptr; // Help
    TCaptionButton *CaptionBtnHelp = nullptr; // the title's help button

    TZoneShape Shape() const { return m_shape; }
    void SetShape(TZoneShape Shape);
    // The picture with the zones drawn into it.
    const QImage &Picture() const { return m_picture; }
    // A picture (scaled to the image tag's size) as the map's image.
    void SetPicture(const QImage &Image);
    bool FrameShown() const { return m_frameShown; }
    QRect FrameRect() const { return m_frame; }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void ParDefautBtnClick(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void Button5Click(QObject *Sender); // erase the selected zone
    void Javascript1Click(QObject *Sender);
    void Insereruneimagerapidement1Click(QObject *Sender);
    void BitBtn4Click(QObject *Sender);
    void ExternalLinkClick(QObject *Sender);
    void InternalLinkClick(QObject *Sender);
    void NoLinkClick(QObject *Sender);
    void Modifier1Click(QObject *Sender);
    void donneesExistantesClick(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void EditChange(QObject *Sender);

    // The zone being drawn, as AREA text.
    QString BuildAreaText() const;
    // Adds the current zone with its link (kind 0 external, 1 internal, 2 none).
    void AddZone(const QString &Text1, const QString &Text2, int Kind);

    void Image1MouseDown(Qt::MouseButton Button, QPoint At);
    void Image1MouseMove(QPoint At);
    void Image1MouseUp(Qt::MouseButton Button, QPoint At);
    // The zone frame held by the mouse (At in picture coordinates).
    void Shape1MouseDown(Qt::MouseButton Button, QPoint At);
    void Shape1MouseMove(Qt::MouseButtons Buttons, QPoint At);
    void Shape1MouseUp(Qt::MouseButton Button, QPoint At);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    friend class TMapOverlay;
    void ReadMap();
    void LoadImageOfTag();
    QString PictureFile(const QString &Name) const;
    // Draws Zone's figure into the picture in red, in not-xor: twice erases.
    void DrawZone(const TZone &Zone);
    void ShowPicture();
    void SetFrame(const QRect &Frame, bool Shown);
    void FillEdits();
    void UpdateMenus();
    // Appends a finished zone to the list and draws it into the picture.
    void AppendZone(const QString &Zone);
    void RepaintOverlay();
    // Whether the mouse at At goes to the zone frame rather than the picture.
    bool OnFrame(QPoint At) const;

    ScopedEventsFrm m_events;
    TZoneShape m_shape = zsRectangle;
    QImage m_picture;
    QRect m_frame;
    bool m_frameShown = false;
    bool m_filling = false;
    QString m_previousZone; // the zone taken away by "Modify area"
    TMapText m_read;        // the map read from the page, as written
};

// The part of the zone frame a point falls on: inside (move), an edge
// band of 4 pixels or a corner where two bands meet.
enum TFrameDrag : quint8 {
    fdMove, fdLeft, fdTop, fdRight, fdBottom, fdTopLeft, fdBottomRight, fdTopRight, fdBottomLeft
};
TFrameDrag FrameDragMode(const QRect &Frame, QPoint At);
// Frame after the part Mode is pulled by Delta; a circle's frame stays square.
QRect DraggedFrame(const QRect &Frame, TFrameDrag Mode, QPoint Delta, bool Circle);
// Frame pushed back inside a picture of Size (made smaller only when larger).
QRect FrameInside(const QRect &Frame, QSize Size);

extern TMapFrm *MapFrm;
