#pragma once

// The custom-button editor: the list of the user's buttons, with Add, Erase
// and Properties (the property dialog). OK puts the list into the main
// window's buttons, writes them to the program's INI file and refreshes the
// menus and the icon bar; Cancel changes nothing.

#include "app/main.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class TMacroPropFrm;

// A button as the list dialog keeps it; the title lives in its node.
struct RButtonCopy
{
    QString Glyph;
    QString ShortcutText;
    QString Content;
    QString ContentEnd;
    int Icon = 0;
};

class TMacroFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TMacroFrm(QWidget *Parent = nullptr);
    ~TMacroFrm() override;

    // ----- Components ---------------------------------------------------------
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QTreeWidget *TreeView = nullptr;
    QPushButton *BtnAjouter = nullptr; // Add
    QPushButton *BtnEnlever = nullptr; // Erase
    QPushButton *BtnProp = nullptr;    // Properties
    QPushButton *Button1 = nullptr;    // OK
    QPushButton *Button2 = nullptr;    // Cancel
    QPushButton *BtnHelp = nullptr;

    // The property dialog, alive as long as this one.
    TMacroPropFrm *MacroPropFrm() const { return m_prop.get(); }
    // Entry k belongs to the k-th node.
    std::array<RButtonCopy, 10> ButtonCopies;

    // ----- Handlers -------------------------------------------------------------
    void OkClick(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BtnHelpClick(QObject *Sender);
    void BtnAjouterClick(QObject *Sender);
    void BtnEnleverClick(QObject *Sender);
    void BtnPropClick(QObject *Sender);
    void TreeViewKeyDown(int Key);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Puts the property dialog's fields into entry Index and node Index.
    void StoreProperties(int Index);
    std::unique_ptr<TMacroPropFrm> m_prop;
};

extern TMacroFrm *MacroFrm;
