// Routines that the commands of this window call, whose own concerns are
// built later. Each does nothing visible and reports nothing as done.

#include "app/main.h"

#include "app/AcceptedTypes.h"
#include "app/Childwin.h"

#include <QCoreApplication>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtDebug>

bool TMainForm::OpenDocument(const QString &FileName)
{
    qInfo("OpenDocument is not available yet: %s", qPrintable(FileName));
    return false;
}

// Closing asks about unsaved changes and frees the window; until the file
// commands exist a document window stays open.
bool TMainForm::CloseActiveDocument() { return false; }

bool TMainForm::SaveActiveDocument(bool AskOverwrite, const QString &FileName)
{
    Q_UNUSED(AskOverwrite);
    Q_UNUSED(FileName);
    return false;
}

void TMainForm::AddRecentFile(const QString &FileName) { Q_UNUSED(FileName); }
bool TMainForm::IsProjectDocument(const QString &FileName)
{
    Q_UNUSED(FileName);
    return false;
}

void TMainForm::FillButtonCatalogue() {}
void TMainForm::TabsChange(QObject *Sender) { Q_UNUSED(Sender); }
void TMainForm::ClearPreview() {}
void TMainForm::SizeBrowserControl() {}
void TMainForm::SizeBuiltInViewer() {}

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
