// The applet dialog's predefined applets: the tree, the insertion of one
// with its class files, and its help.

#include "dialogs/structure/applet.h"

#include "app/main.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

using namespace platform;

// Makes the items in catalogue order, so that items.at(k) is the item of node k and a parent can
// be looked up by its index. Each item also carries its node index as user data, which
// SelectedNode and SelectNode read back.
void TAppletFrm::LoadTree()
{
    TreeView1->clear();
    m_catalogue = ReadAppletCatalogue(ProgramFolder());
    const QIcon folder(LoadBitmapResource(QStringLiteral("BMP_NONAPPLET")));
    const QIcon applet(LoadBitmapResource(QStringLiteral("BMP_APPLET")));
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < m_catalogue.Nodes.size(); ++i) {
        const TTreeTextNode &n = m_catalogue.Nodes.at(i);
        // Only a parent already made can be used. With three items made so far, node 3 goes under
        // node 1 if its Parent is 1, but becomes a top-level item if its Parent is -1 or 3.
        QTreeWidgetItem *item = n.Parent >= 0 && n.Parent < items.size() ? new QTreeWidgetItem(items.at(n.Parent))
                                                                          : new QTreeWidgetItem(TreeView1);
        item->setText(0, n.Text);
        item->setData(0, Qt::UserRole, i);
        item->setIcon(0, m_catalogue.IsApplet(i) ? applet : folder);
        items.append(item);
    }
    TreeView1->expandAll();
}

int TAppletFrm::SelectedNode() const
{
    const QTreeWidgetItem *item = TreeView1->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TAppletFrm::SelectNode(int Index)
{
    // An index that no item carries leaves the current item as it was.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == Index) {
            TreeView1->setCurrentItem(*it);
            return;
        }
}

void TAppletFrm::TreeView1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool applet = m_catalogue.IsApplet(SelectedNode());
    InsererBtn->setEnabled(applet);
    AideAppletBtn->setEnabled(applet);
}

void TAppletFrm::TreeView1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int node = SelectedNode();
    // A double click also arrives for folders, which have no applet to insert.
    if (!m_catalogue.IsApplet(node))
        return;
    const QString program = ProgramFolder();
    const QString file = AppletTemplateFile(program, m_catalogue.Nodes.at(node).Text);
    TAppletTemplate t;
    if (!ReadAppletTemplate(file, t)) {
        // The message names the template file, or the applet's text in the tree when no file name
        // was found for it.
        MessageBox(u'[' + (file.isEmpty() ? m_catalogue.Nodes.at(node).Text : file) + u']' + LoadStr(11), LoadStr(5000),
                   MB_OK | MB_ICONSTOP);
        return;
    }
    if (t.Text.trimmed().isEmpty())
        return;
    // 1. Every class file must be there before anything changes.
    const QString classes = program + QStringLiteral("EJava/") + t.Folder;
    for (const QString &c : std::as_const(t.ClassFiles))
        if (!QFileInfo(classes + c).isFile()) {
            // The first missing class file ends the insertion, with the fields and the document's
            // folder still untouched.
            MessageBox(u'[' + classes + c + u']' + LoadStr(11), LoadStr(5000), MB_OK | MB_ICONSTOP);
            return;
        }
    const QString warning = LoadStr(112) + QStringLiteral("\n\n") + classes + QStringLiteral("\n\n") + LoadStr(113);
    TMainForm *f = MainForm;
    // A name without a slash has no folder to copy into, so the question is left out and only the
    // warning is shown, naming the folder that holds the class files.
    const QString document = f ? f->GetDocumentFileName() : QString();
    if (document.contains(u'/')) {
        // 2.
        const int answer = MessageBox(LoadStr(110) + QStringLiteral("\n\n") + t.ClassFileText() + QStringLiteral("\n\n")
                                          + LoadStr(111),
                                      LoadStr(5000), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) {
            for (const QString &c : std::as_const(t.ClassFiles))
                f->CopyFileToDocumentFolder(classes + c);
        } else if (answer == IDNO) {
            MessageBox(warning, LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        }
    } else {
        // 3.
        MessageBox(warning, LoadStr(5000), MB_OK | MB_ICONINFORMATION);
    }
    // 4.
    SetFields(ReadAppletElement(t.Text));
}

void TAppletFrm::AideAppletBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int node = SelectedNode();
    if (!m_catalogue.IsApplet(node))
        return;
    TAppletTemplate t;
    if (!ReadAppletTemplate(AppletTemplateFile(ProgramFolder(), m_catalogue.Nodes.at(node).Text), t))
        return;
    Help &help = Help::Instance();
    // The help object is shared by the program, so the applets' help file is set for this one
    // topic and the general one put back; otherwise later topics would be looked up in the
    // applets' file.
    help.SetHelpFile(ProgramFolder() + QStringLiteral("help/applets.hlp"));
    help.Context(t.HelpContext);
    help.SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
}
