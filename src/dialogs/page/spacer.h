#pragma once

// The spacer dialog: a SPACER element of a given width and height with its
// alignment, wrapped around the selection, and a sample of labels showing
// where the space falls in a line of text.

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;
namespace platform {
class TUpDownEdit;
} // namespace platform

// The begin text of a spacer Width x Height pixels with alignment item
// Align (-1 for none); its end text is "</SPACER>".
QString BuildSpacerTag(int Width, int Height, int Align);

class TSpacerFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TSpacerFrm(QWidget *Parent = nullptr);
    ~TSpacerFrm() override;

    // ----- Components -------------------------------------------------------------
    QLabel *Net1 = nullptr;
    QLabel *Label3 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label8 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // width, with UpDown1
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *Edit2 = nullptr; // height, with UpDown2
    QLabel *Label9 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QGroupBox *EsquisseBox = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *Sample = nullptr; // what the scroll box shows
    QLabel *Haut = nullptr;
    QLabel *Gauche = nullptr;
    QLabel *Texte = nullptr;
    QLabel *Droite = nullptr;
    QLabel *Bas = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn2 = nullptr; // Help

    // ----- Handlers ---------------------------------------------------------------
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void Edit2Change(QObject *Sender);
    void ComboBox1Change(QObject *Sender);

private:
    // The sample's area follows its labels.
    void FitSample();
};

// The one instance while the dialog is open; its launcher creates and frees it.
extern TSpacerFrm *SpacerFrm;
