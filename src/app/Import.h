#pragma once

// The import form: where a file's text goes into the current document, and
// whether the lines of a text file end with a line break tag.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TImportFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TImportFrm(QWidget *Parent = nullptr);

    QLabel *Label1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;     // at the caret, at the start, at the end
    QRadioButton *RadioItems[3] = {};
    QCheckBox *CheckBox1 = nullptr;       // line break tags for a .txt file
    QPushButton *Button1 = nullptr;       // OK
    QPushButton *Button2 = nullptr;       // Cancel

    // The chosen item of RadioGroup1 (0, 1 or 2).
    int ItemIndex() const;
    void SetItemIndex(int Index);

    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    QButtonGroup *m_items = nullptr;
};

// The one instance while the form is open; its opener creates and frees it.
extern TImportFrm *ImportFrm;
