// The help pages that come with the program: every help file has its
// contents, every topic the program opens has its page, the keyword indexes
// and the links between pages lead to pages that exist, and the pop-up texts
// of the buttons are there.

#include "TestSupport.h"

#include "app/MenuLayout.h"
#include "app/TagHelp.h"
#include "app/main.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"

#include <QDirIterator>
#include <QRegularExpression>

using platform::Help;

namespace {

QString HelpFile(const char *Name) { return platform::ProgramFolder() + QStringLiteral("help/") + QLatin1String(Name); }

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT

private slots:
    void everyHelpFileHasItsContents_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *f : {"Moravel.hlp", "help95.hlp", "refer.hlp", "javascr.hlp", "applets.hlp"})
            QTest::newRow(f) << HelpFile(f);
    }

    void everyHelpFileHasItsContents()
    {
        QFETCH(QString, file);
        QVERIFY(QFile::exists(Help::PagesFolder(file) + QStringLiteral("index.html")));
    }

    void everyTagOfTheTableHasItsTopic()
    {
        const QString refer = HelpFile("refer.hlp");
        for (int i = 0; i < app::TagHelpTableCount; ++i) {
            const app::TagHelpEntry &e = app::TagHelpTable[i];
            QVERIFY2(QFile::exists(Help::TopicPage(refer, e.topic)), e.name);
            // The page is about that name: its title names it.
            const QString page = QString::fromUtf8(testsupport::ReadFile(Help::TopicPage(refer, e.topic)));
            const QString title = page.section(QStringLiteral("<title>"), 1).section(QStringLiteral("</title>"), 0, 0);
            const QString name = QLatin1String(e.name);
            const bool named = title.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)))
                               || (QRegularExpression(QStringLiteral("^H[1-6]$")).match(name).hasMatch() && title.startsWith(QLatin1String("H1 to H6")))
                               || (name == QLatin1String("COMMENT") && title == QLatin1String("Comments"));
            QVERIFY2(named, qPrintable(name + QStringLiteral(": ") + title));
        }
    }

    void topicsTheProgramOpens_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("topic");
        QTest::newRow("main window") << HelpFile("Moravel.hlp") << 1;
        QTest::newRow("preferences") << HelpFile("Moravel.hlp") << 129;
        QTest::newRow("find and replace") << HelpFile("Moravel.hlp") << 143;
        QTest::newRow("rule") << HelpFile("Moravel.hlp") << 78;
        QTest::newRow("font") << HelpFile("Moravel.hlp") << 79;
        QTest::newRow("body") << HelpFile("Moravel.hlp") << 87;
        QTest::newRow("events") << HelpFile("Moravel.hlp") << 91;
        QTest::newRow("base font") << HelpFile("Moravel.hlp") << 93;
        QTest::newRow("custom buttons") << HelpFile("Moravel.hlp") << 349;
        QTest::newRow("style sheets") << HelpFile("Moravel.hlp") << 351;
        QTest::newRow("style properties") << HelpFile("Moravel.hlp") << 362;
        QTest::newRow("file dialog open") << HelpFile("Moravel.hlp") << 86;
        QTest::newRow("file dialog save") << HelpFile("Moravel.hlp") << 162;
        QTest::newRow("file manager") << HelpFile("Moravel.hlp") << 350;
        for (int topic = 866; topic <= 876; ++topic)
            QTest::newRow(qPrintable(QStringLiteral("file dialog %1").arg(topic))) << HelpFile("help95.hlp") << topic;
        // The pop-up of every tool button whose command is built.
        TMainForm form;
        for (int i = 0; i < app::ToolBarLayoutCount; ++i) {
            const app::ToolButtonLayout &b = app::ToolBarLayout[i];
            if (form.HasHandler(QLatin1String(b.handler)))
                QTest::newRow(b.name) << HelpFile("help95.hlp") << b.helpContext;
        }
    }

    void topicsTheProgramOpens()
    {
        QFETCH(QString, file);
        QFETCH(int, topic);
        QVERIFY(QFile::exists(Help::TopicPage(file, topic)));
        const QString saved = Help::Instance().HelpFile();
        Help::Instance().SetHelpFile(file);
        QVERIFY(Help::Instance().TopicText(topic).size() > 10);
        Help::Instance().SetHelpFile(saved);
    }

    void keywordsLeadToPages()
    {
        for (const char *f : {"Moravel.hlp", "help95.hlp", "refer.hlp", "javascr.hlp", "applets.hlp"}) {
            const QString folder = Help::PagesFolder(HelpFile(f));
            for (const auto &k : Help::FolderKeywords(folder))
                QVERIFY2(QFile::exists(folder + QString::number(k.second) + QStringLiteral(".html")),
                         qPrintable(QLatin1String(f) + u' ' + k.first));
        }
    }

    void linksLeadToPages()
    {
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        QDirIterator it(platform::ProgramFolder() + QStringLiteral("help"), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int pages = 0;
        while (it.hasNext()) {
            const QString page = it.next();
            ++pages;
            const QByteArray bytes = testsupport::ReadFile(page);
            // Pages are plain ASCII; other characters are written as references.
            for (char c : bytes)
                QVERIFY2(uchar(c) < 0x80, qPrintable(page));
            auto m = href.globalMatch(QString::fromLatin1(bytes));
            while (m.hasNext()) {
                const QString target = m.next().captured(1).section(u'#', 0, 0);
                if (target.isEmpty() || target.contains(u':'))
                    continue;
                QVERIFY2(QFileInfo::exists(QFileInfo(page).dir().filePath(target)), qPrintable(page + u' ' + target));
            }
        }
        QVERIFY(pages > 0);
    }
};

TAVRION_TEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
