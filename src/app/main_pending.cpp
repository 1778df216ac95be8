// Routines that the commands of this window call, whose own concerns are
// built later. Each does nothing visible and reports nothing as done.

#include "app/main.h"

#include "app/AcceptedTypes.h"
#include "app/Childwin.h"

#include <QCoreApplication>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtDebug>

TMDIChild *TMainForm::ActiveMDIChild() const
{
    QMdiSubWindow *w = MDIClient->activeSubWindow();
    return w ? qobject_cast<TMDIChild *>(w->widget()) : nullptr;
}

int TMainForm::MDIChildCount() const { return int(MDIClient->subWindowList().size()); }

TMDIChild *TMainForm::MDIChildren(int Index) const
{
    const QList<QMdiSubWindow *> list = MDIClient->subWindowList(QMdiArea::CreationOrder);
    return Index >= 0 && Index < list.size() ? qobject_cast<TMDIChild *>(list.at(Index)->widget()) : nullptr;
}

bool TMainForm::OpenDocument(const QString &FileName)
{
    qInfo("OpenDocument is not available yet: %s", qPrintable(FileName));
    return false;
}

void TMainForm::UpdateCommandStates() {}
void TMainForm::FillButtonCatalogue() {}
void TMainForm::TabsChange(QObject *Sender) { Q_UNUSED(Sender); }
void TMainForm::UpdateRuler() {}
void TMainForm::ApplyMargins() {}
void TMainForm::SizeBrowserControl() {}
void TMainForm::SizeBuiltInViewer() {}
void TMainForm::ShowCaretPosition() {}
int TMainForm::GetEditorTextLength() { return 0; }
bool TMainForm::CanUndo() { return false; }
bool TMainForm::CanRedo() { return false; }

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

void TMainForm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The settings are read here when they are built; until then the
    // defaults stand.
    UpdateCommandStates();
    Panel4->show();
    // The documents named on the command line.
    const QStringList params = QCoreApplication::arguments().mid(1);
    for (const QString &p : params) {
        if (!IsAcceptedType(p))
            continue;
        if (!OpenDocument(ExpandLongPath(p)))
            break;
        if (CancelRequested) {
            CancelRequested = false;
            break;
        }
    }
}
