// Routines that the commands of this window call, whose own concerns are
// built later. Each does nothing visible and reports nothing as done.

#include "app/main.h"

#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QFileInfo>

void TMainForm::SetActiveTabCaption(const QString &FileName) { Q_UNUSED(FileName); }
void TMainForm::EnterDocumentFolder() {}
void TMainForm::ActivateTabDocument() {}
bool TMainForm::IsProjectDocument(const QString &FileName)
{
    Q_UNUSED(FileName);
    return false;
}

void TMainForm::FillButtonCatalogue() {}
void TMainForm::TabsChange(QObject *Sender) { Q_UNUSED(Sender); }
void TMainForm::UpdateRuler() {}
void TMainForm::ApplyMargins() {}
void TMainForm::SizeBrowserControl() {}
void TMainForm::SizeBuiltInViewer() {}

// Document tabs: until they are built, document windows have no tab.
void TMainForm::AddDocumentTab(const QString &FileName) { Q_UNUSED(FileName); }
void TMainForm::RemoveDocumentTab(int TabIndex) { Q_UNUSED(TabIndex); }
void TMainForm::ArrangePreviewPanels() {}
void TMainForm::ShowTipOfTheDay() {}

bool TMainForm::QuerySaveProject(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ProjectModified)
        return true;
    // A modified project can only come with the project commands; until
    // then its save is never reported as done.
    const QString name = ProjectFileName.isEmpty() ? QStringLiteral("sans nom") : QFileInfo(ProjectFileName).fileName();
    switch (platform::MessageBox(platform::LoadStr(7) + QStringLiteral("[") + name + QStringLiteral("]?"),
                                 platform::LoadStr(5000), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)) {
    case platform::IDNO:
        return true;
    case platform::IDYES:
        RunHandler(QStringLiteral("SauvegarderProjet1Click"), Sender);
        return !ProjectModified && !ProjectFileName.isEmpty();
    default:
        return false;
    }
}
