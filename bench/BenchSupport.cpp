#include "BenchSupport.h"

#include <algorithm>

#include "app/PreviewPageWriter.h"
#include "app/main.h"
#include "renderer/FramesetViewer.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/TimeTrace.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <unistd.h>

namespace bench {

double Ms(const QElapsedTimer &T) { return T.nsecsElapsed() / 1e6; }

QString GeneratePage(qsizetype Characters, PageText Text, QStringView Break)
{
    const bool french = Text == PageText::French;
    const QString br = Break.toString();
    QString s;
    s.reserve(Characters + 4096);
    s += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">") + br + QStringLiteral("<HTML>") + br
         + QStringLiteral("<HEAD>") + br
         + (french ? QStringLiteral("<TITLE>Page générée</TITLE>") : QStringLiteral("<TITLE>Generated page</TITLE>"))
         + br + QStringLiteral("</HEAD>") + br + QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">") + br;
    const QString paragraph =
        french ? QStringLiteral("<P CLASS=\"c%1\">Un texte courant, l'été à Noël, avec des mots en <B>gras</B> et "
                                "en <I>italique</I>, puis <A HREF=\"page%1.html\">un lien</A> et encore du texte.</P>")
               : QStringLiteral("<P CLASS=\"c%1\">Some running text with <B>bold</B> and <I>italic</I> words, "
                                "then <A HREF=\"page%1.html\">a link</A> and more text to read.</P>");
    const QString comment = french ? QStringLiteral("<!-- section %1 : un commentaire où rien ne change -->")
                                   : QStringLiteral("<!-- section %1: a comment with <B>markup</B> inside -->");
    const QString cell = french ? QStringLiteral("cellule") : QStringLiteral("cell");
    for (int i = 0; s.size() < Characters; ++i) {
        s += paragraph.arg(i % 997) + br;
        if (i % 20 == 0)
            s += comment.arg(i) + br;
        if (i % 50 == 0)
            s += QStringLiteral("<TABLE BORDER=1>") + br
                 + QStringLiteral("<TR><TD>%1</TD><TD ALIGN=right>%2</TD></TR>").arg(cell).arg(i) + br
                 + QStringLiteral("</TABLE>") + br;
    }
    s += QStringLiteral("</BODY>") + br + QStringLiteral("</HTML>") + br;
    return s;
}

Preview PreviewNamed(const QString &Name)
{
    if (Name == QLatin1String("hidden"))
        return Preview::Hidden;
    if (Name == QLatin1String("engine"))
        return Preview::Engine;
    return Preview::BuiltIn;
}

const char *PreviewName(Preview P)
{
    switch (P) {
    case Preview::Hidden: return "hidden";
    case Preview::Engine: return "engine";
    default: return "builtin";
    }
}

QuietProgram::QuietProgram(int &argc, char *argv[], Preview P) : m_app(argc, argv)
{
    // TAVRION_TIME_TRACE set: the windows' repaints and keys are timed, as
    // in the program.
    platform::StartTimeTrace();
    platform::WatchWindowTimes(m_app);
    platform::SetWebBrowserEnabled(P == Preview::Engine);
    // As the program does: the engine's sandbox refuses to start as root.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    platform::SetProgramIniFile(m_scratch.filePath(QStringLiteral("tavrion.ini")));
    TRegIniFile::SetStorageRoot(m_scratch.filePath(QStringLiteral("config")));
    TRegIniFile reg(TMainForm::RegistryKey);
    // Past the first run's question (which viewer previews).
    reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 22);
    reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("InternalViewer"), P != Preview::Hidden);
    reg.WriteBool(QStringLiteral("Navigator"), QStringLiteral("TypeViewer"), P != Preview::Engine);
    // Neither the about box nor the tip of the day waits for an answer when
    // the main window first shows.
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("About"), false);
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false);
}

double Best(int Rounds, const std::function<double()> &Run)
{
    double best = 1e300;
    for (int i = 0; i < Rounds; ++i)
        best = std::min(best, Run());
    return best;
}

double WaitForPreview(TMainForm &Form, Preview P)
{
    QElapsedTimer t;
    t.start();
    const auto done = [&] {
        if (P == Preview::Hidden)
            return true;
        if (P == Preview::Engine)
            return Form.WebBrowser && platform::WebEngineLoaded() && Form.PreviewWriter->Idle()
                   && !Form.WebBrowser->Busy() && !Form.WebBrowser->LocationName().isEmpty();
        return !Form.HTML1->Processing();
    };
    // The program's events run meanwhile, and the thread sleeps between
    // them: a loop of processEvents() returns at once when none are waiting,
    // and would keep a processor busy (and the engine's processes with it)
    // beside what is timed next.
    while (!done()) {
        if (t.elapsed() > 600000)
            return -1;
        QEventLoop wait;
        QTimer::singleShot(5, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return Ms(t);
}

} // namespace bench
