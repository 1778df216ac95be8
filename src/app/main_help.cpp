// The Help menu and its neighbours: the help files opened at their contents,
// help on the tag under the caret, the about box, the tip of the day, and
// the launchers of the companion FTP program and the file manager, and the
// maker's web pages.

#include "app/main.h"

#include "app/Astuce.h"
#include "app/Loading.h"
#include "app/TagHelp.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/ShellLaunch.h"
#include "platform/StringTable.h"

#include <QFileInfo>
#include <QPointer>

#include <memory>

using namespace platform;

QString TMainForm::HelpFilePath(const char *Name) { return platform::ProgramFolder() + QLatin1String(Name); }

namespace {

void OpenContents(const char *HelpFile)
{
    Help::Instance().SetHelpFile(TMainForm::HelpFilePath(HelpFile));
    Help::Instance().Contents();
}

} // namespace

void TMainForm::AideBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    OpenContents("help/Moravel.hlp");
}

void TMainForm::RfrenceHTML1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    OpenContents("help/refer.hlp");
}

void TMainForm::RfrenceJavascript1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    OpenContents("help/javascr.hlp");
}

void TMainForm::Aidesurlesappletsprdfinis1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    OpenContents("help/applets.hlp");
}

void TMainForm::Contenu1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    const QString word = ActiveMDIChild() ? GetWordAtCaret(false) : QString();
    // 2. and 3. A name of the table opens its topic.
    const int topic = app::TagHelpTopic(word);
    if (topic >= 0) {
        Help::Instance().SetHelpFile(HelpFilePath("help/refer.hlp"));
        Help::Instance().Context(topic);
        return;
    }
    // 4. Another word is looked up in the reference's keywords; the current
    // help file stays as it was.
    if (!word.isEmpty()) {
        Help::Instance().KeywordIn(HelpFilePath("help/refer.hlp"), word);
        return;
    }
    // 5.
    OpenContents("help/Moravel.hlp");
}

void TMainForm::HelpAboutItemClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TLoadingFrm> form(new TLoadingFrm(this));
    LoadingFrm = form.get();
    ShowModal(form.get());
    LoadingFrm = nullptr;
}

void TMainForm::Astucedujour1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowTipOfTheDay();
}

void TMainForm::ShowTipOfTheDay()
{
    std::unique_ptr<TAstuceFrm> form(new TAstuceFrm(this));
    AstuceFrm = form.get();
    ShowModal(form.get());
    AstuceFrm = nullptr;
}

void TMainForm::ProductNews1Click(QObject *Sender)
{
    const struct { const char *item; const char *url; } links[] = {
        {"ProductNews1", "https://kestrova.example/tavrion/news.html"},
        {"FrequentlyAskedQuestions1", "https://kestrova.example/tavrion/faq.html"},
        {"SendFeedBack1", "https://kestrova.example/tavrion/feedback.html"},
        {"Kestrova1", "https://kestrova.example/"},
    };
    for (const auto &l : links)
        if (Sender && Sender == Item(QLatin1String(l.item))) {
            // The browser runs on its own; when it cannot show the page,
            // the user is told why (perhaps a moment later).
            const QString address = QLatin1String(l.url);
            QPointer<TMainForm> self(this);
            OpenWebAddress(address, [self, address](const QString &Why) {
                if (self && !self->Closing)
                    MessageBox(LoadStr(147) + QStringLiteral("\n\n") + address + QStringLiteral("\n\n") + Why,
                               LoadStr(5000), MB_OK | MB_ICONSTOP);
            });
            return;
        }
}

void TMainForm::BtnFTPStartClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The program starts in its own folder.
    const QString folder = FtpProgramPath.isEmpty() ? QString() : QFileInfo(FtpProgramPath).absolutePath();
    if (ShellExecute(QString(), FtpProgramPath, QString(), folder, SW_SHOWNORMAL) < 33)
        MessageBox(LoadStr(12), LoadStr(5000), MB_OK | MB_ICONSTOP);
}

void TMainForm::ExplorerbtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Browsing mode: several files, "&Close" in place of OK, previews; what
    // the user picks is not used.
    QStringList files;
    ExecuteFileDialog(12, QString(), files);
}
