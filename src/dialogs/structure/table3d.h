#pragma once

// The shadowed box dialog: a text box with a drop shadow, written as a
// TABLE of coloured cells around a cell holding the user's text in a FONT
// element. The user types the text in a preview of the box; OK inserts the
// markup at the caret as one undo step.

#include <QColor>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TColorPickButton;

// The lines of the box's markup (without their line ends): Box, Text and
// Shadow colours, the FONT size and face, and the text's typed lines.
QStringList ShadowBoxLines(const QColor &Box, const QColor &Text, const QColor &Shadow, const QString &FontSize,
                           const QString &FontName, const QStringList &TextLines);

// The preview's point size for an HTML font size ("3" for anything that is
// not 1 to 7).
int ShadowBoxPointSize(const QString &FontSize);

class TTable3dFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TTable3dFrm(QWidget *Parent = nullptr);
    ~TTable3dFrm() override;

    QLabel *Label2 = nullptr;
    QLabel *Exp1 = nullptr;
    QFrame *PreviewArea = nullptr;
    QFrame *Shape1 = nullptr;            // the shadow
    QPlainTextEdit *RichEdit1 = nullptr; // the box
    QFrame *Panel2 = nullptr;
    QComboBox *FontName = nullptr;
    QComboBox *FontSize = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    TColorPickButton *ColorButton1 = nullptr; // text
    TColorPickButton *ColorButton2 = nullptr; // box
    TColorPickButton *ColorButton3 = nullptr; // shadow
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    // The preview text's typed lines.
    QStringList TextLines() const;

    void FormCreate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void FontNameChange(QObject *Sender);
    void ComboBox8Change(QObject *Sender);
    void ColorButton1ColorChange(QObject *Sender);
    void ColorButton2ColorChange(QObject *Sender);
    void ColorButton3ColorChange(QObject *Sender);
    void ColorButtonDblClick(QObject *Sender);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PlacePreview();
};

extern TTable3dFrm *Table3dFrm;
