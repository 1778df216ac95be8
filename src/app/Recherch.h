#pragma once

// The find and replace window: a window beside the documents that searches
// the current document, all open documents or the open documents of the
// project, and replaces one occurrence at a time or all of them. It is made
// on first use and then only hidden and shown again.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TRechercheFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TRechercheFrm(QWidget *Parent = nullptr);
    ~TRechercheFrm() override;

    QPushButton *Button1 = nullptr; // find
    QPushButton *Button4 = nullptr; // replace
    QPushButton *Button5 = nullptr; // replace all
    QPushButton *Button3 = nullptr; // help
    QPushButton *Button2 = nullptr; // close
    QTabWidget *PageRecherche = nullptr;

    // The current file.
    QWidget *Tab1Fichier = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr; // text to find
    QLabel *Label2 = nullptr;
    QComboBox *ComboBox2 = nullptr; // replacement
    QGroupBox *GroupBox1 = nullptr; // options
    QCheckBox *CheckBox1 = nullptr; // case sensitive
    QCheckBox *CheckBox2 = nullptr; // whole word only
    QGroupBox *RadioGroup1 = nullptr; // direction: 0 globally, 1 forward
    QGroupBox *RadioEtendue = nullptr; // scope: 0 global, 1 selection

    // The open files.
    QWidget *TabFichiers = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QGroupBox *RadioTypeRecherche = nullptr; // 0 all open files, 1 those of the project

    // The edit pop-ups of the find and of the replacement combos.
    QMenu *PopupMenu3 = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // The search under way: where it began (-1: none), whether it has still
    // to wrap from the end to the start, and whether a match is selected.
    int SearchStart = -1;
    bool WrapPending = false;
    bool MatchShown = false;

    // Replace mode shows the replacements and "Replace all".
    bool ReplaceMode() const { return m_replaceMode; }
    void SetReplaceMode(bool Replace);

    // The chosen item of a radio group.
    int ItemIndex(QGroupBox *Group) const;
    void SetItemIndex(QGroupBox *Group, int Index);

    // The search options of the current file's page (or of the files'
    // page), as the editor's search takes them.
    unsigned FileOptions() const;
    unsigned FilesOptions() const;

    void FormShow(QObject *Sender);
    void FormHide(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void PageRechercheChange(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
    void reject() override;

private:
    QComboBox *MakeCombo(QWidget *Parent, const char *Name, QMenu *Popup);
    QGroupBox *MakeRadioGroup(QWidget *Parent, const char *Name, int Count);
    void ComboEdited();
    void PopupFor(QComboBox *Combo, QMenu *Popup, const QPoint &Pos);
    // The search from the caret of the current file's page.
    void FindInFile();
    // The search through the open documents of the files' page.
    void FindInFiles();
    // The checks of the project search, stepping to the first open document
    // of the project; false (with its message) when there is none.
    bool StepToProjectDocument();
    // Starts a new search at the caret unless the selection is the match of
    // the current one.
    void StartSearchIfNew(const QString &Text);

    bool m_replaceMode = false;
    QComboBox *m_popupCombo = nullptr;
};

// The find window once it has been made.
extern TRechercheFrm *RechercheFrm;
