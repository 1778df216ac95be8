#pragma once

// The Java applet dialog: an APPLET element with its attributes, PARAM lines
// and handlers; a tree of predefined applets beside the program whose class
// files it copies next to the page; and a preview page of the applet. Its
// launcher (TMainForm::JavaClick) puts an APPLET selected in the page into
// SelectedText; OK then replaces it, keeping what the dialog does not show.

#include "dialogs/structure/AppletCatalogue.h"
#include "dialogs/structure/ObjectTags.h"
#include "scripting/events.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class TParamPage;
namespace platform {
class TPageControl;
class TUpDownEdit;
class WebBrowserControl;
} // namespace platform

class TAppletFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TAppletFrm(QWidget *Parent = nullptr);
    ~TAppletFrm() override;

    platform::TPageControl *AppletPgCtrl = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit3 = nullptr;     // CODEBASE
    QComboBox *ComboBox1 = nullptr; // CODE
    QPushButton *SpeedButton3 = nullptr;
    QLineEdit *Edit2 = nullptr; // ALT
    QLineEdit *Edit1 = nullptr; // NAME
    QComboBox *ComboBox2 = nullptr;
    platform::TUpDownEdit *EditWidth = nullptr;
    platform::TUpDownEdit *EditHeight = nullptr;
    QLineEdit *VspaceEdit = nullptr;
    QLineEdit *HSpaceEdit = nullptr;
    QCheckBox *CheckBox1 = nullptr; // MAYSCRIPT
    QLabel *TreeLabel = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QPushButton *InsererBtn = nullptr;
    QPushButton *AideAppletBtn = nullptr;
    TParamPage *Params = nullptr;
    QLabel *Label15 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QPushButton *BitBtnScript = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    // The preview: its folder (empty when no page is written) and browser.
    QString PreviewFolder;
    QPointer<platform::WebBrowserControl> PreviewBrowser;
    quint8 PreviewBusy = 0;

    TAppletFields Fields() const;
    void SetFields(const TAppletFields &Fields);
    TEventsFrm *Events() const { return m_events.get(); }
    // The catalogue node of the tree item selected; -1 for none.
    int SelectedNode() const;
    void SelectNode(int Index);

    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void EditBtn2Click(QObject *Sender);
    void BitBtnScriptClick(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void VspaceEditChange(QObject *Sender);
    void TreeView1Click(QObject *Sender);
    void TreeView1DblClick(QObject *Sender);
    void AideAppletBtnClick(QObject *Sender);
    void AppletPgCtrlChange(QObject *Sender);
    // The parameter value commands, on the value field (from EditBtn) or the
    // selected line.
    void EditerTexte1Click(QObject *Sender);
    void Slectionnercouleur1Click(QObject *Sender);
    void Ouvrirfichier1Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void done(int Result) override;

private:
    void LoadTree();
    void FormClose();
    void DeletePreviewPage();
    // The value the command works on, and its setter.
    QString CommandValue() const;
    void SetCommandValue(const QString &Value);

    ScopedEventsFrm m_events;
    TAppletCatalogue m_catalogue;
    QString m_kept;
    QString m_rest;
    TReadTag m_read; // the attributes shown, as read
    bool m_onValueField = false;
    bool m_closed = false;
};

extern TAppletFrm *AppletFrm;
