#pragma once

// The about box: the product's animated picture, its name, platform and
// version lines, the trademark and rights lines, and OK.

#include <QDialog>

class QDate;
class QLabel;
class QPushButton;
class TGifAnimation;

class TLoadingFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TLoadingFrm(QWidget *Parent = nullptr);

    TGifAnimation *GIFImage1 = nullptr; // the animated picture "moravel.grf"
    QLabel *Label7 = nullptr;           // product line
    QLabel *Label2 = nullptr;           // platform line
    QLabel *versionLbl = nullptr;
    QLabel *Label8 = nullptr;           // trademark line
    QLabel *Label10 = nullptr;          // rights line
    QPushButton *Button1 = nullptr;     // OK

    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);

    // The version line of a program file dated Date.
    static QString VersionLine(const QDate &Date);
    // The picture's file in the program folder.
    static QString PictureFile();

protected:
    void showEvent(QShowEvent *Event) override;
};

// The one instance while the box is open; its opener creates and frees it.
extern TLoadingFrm *LoadingFrm;
