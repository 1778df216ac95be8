// The help pages that come with the program: every help file has its
// contents, every topic the program opens has its page, the keyword indexes
// and the links between pages lead to pages that exist, and the pop-up texts
// of the buttons and of every control of every window are there.

#include "TestSupport.h"

#include "app/Astuce.h"
#include "app/ButtonCatalogue.h"
#include "app/Import.h"
#include "app/Loading.h"
#include "app/MenuLayout.h"
#include "app/Prefer.h"
#include "app/Recherch.h"
#include "app/TagHelp.h"
#include "app/main.h"
#include "dialogs/page/Body.h"
#include "dialogs/page/Charset.h"
#include "dialogs/page/Etiquet.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Hr.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/Lienint.h"
#include "dialogs/page/Tag.h"
#include "dialogs/page/embed.h"
#include "dialogs/page/liste.h"
#include "dialogs/page/map.h"
#include "dialogs/page/marquee.h"
#include "dialogs/page/spacer.h"
#include "dialogs/page/tete.h"
#include "dialogs/structure/Cadre.h"
#include "dialogs/structure/Cellule.h"
#include "dialogs/structure/Forme.h"
#include "dialogs/structure/Frame.h"
#include "dialogs/structure/Table.h"
#include "dialogs/structure/active.h"
#include "dialogs/structure/applet.h"
#include "dialogs/structure/boites.h"
#include "dialogs/structure/table3d.h"
#include "dialogs/structure/tie.h"
#include "files/FileMan.h"
#include "files/Gestion.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "scripting/css.h"
#include "scripting/events.h"
#include "scripting/javascr.h"
#include "scripting/macro.h"
#include "scripting/macro2.h"
#include "scripting/script.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>
#include <memory>

using platform::Help;

namespace {

// Compares the topic numbers built into the program with the pages on disk. A help file's name is
// only a key: Help::PagesFolder turns it into a folder of pages, and Help::TopicPage turns the
// name and a number into one page. The tests collect numbers from the tag table, the tool bar
// layout, the icon bar catalogue and windows they create, then ask for the page of each; two
// further tests start from the pages and follow their keywords and links. The path is joined
// without a separator, so ProgramFolder has to end with one.
QString HelpFile(const char *Name) { return platform::ProgramFolder() + QStringLiteral("help/") + QLatin1String(Name); }

// The help numbers the controls, commands and parts of Window carry, each
// with what carries it.
QList<QPair<QString, int>> HelpNumbers(QWidget *Window)
{
    QList<QPair<QString, int>> numbers;
    // findChildren goes down through the whole tree and, asked for QObject, returns actions and
    // other parts that are not widgets as well.
    QList<QObject *> all = Window->findChildren<QObject *>();
    // The search leaves out the window itself, which can carry a number of its own.
    all.prepend(Window);
    // An object without the property gives an invalid value, which toInt turns into 0, so 0 means
    // no help and the object is passed over.
    for (QObject *o : all)
        if (const int n = o->property("helpContext").toInt())
            numbers << qMakePair(Window->objectName() + u'.' + o->objectName(), n);
    return numbers;
}

} // namespace

// Based on QObject alone, without a shared main window; a test that needs a TMainForm creates its
// own.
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
        // PagesFolder ends with a separator, since the file name is added to it directly.
        QVERIFY(QFile::exists(Help::PagesFolder(file) + QStringLiteral("index.html")));
    }

    void everyTagOfTheTableHasItsTopic()
    {
        const QString refer = HelpFile("refer.hlp");
        for (int i = 0; i < app::TagHelpTableCount; ++i) {
            const app::TagHelpEntry &e = app::TagHelpTable[i];
            // Existence is checked first, so that an absent page is reported by the tag's name and
            // not as an empty title below.
            QVERIFY2(QFile::exists(Help::TopicPage(refer, e.topic)), e.name);
            // The page is about that name: its title names it.
            const QString page = QString::fromUtf8(testsupport::ReadFile(Help::TopicPage(refer, e.topic)));
            // The first cut keeps what follows "<title>", the second what precedes "</title>":
            // from "<title>HR</title><body>" this leaves "HR".
            const QString title = page.section(QStringLiteral("<title>"), 1).section(QStringLiteral("</title>"), 0, 0);
            const QString name = QLatin1String(e.name);
            // The name must stand as a whole word, so a short one such as "A" is not satisfied by
            // a letter inside a longer word. Two cases need a rule of their own: the headings
            // share one page titled from "H1 to H6", which does not spell out "H3" for example,
            // and COMMENT has its page under "Comments".
            const bool named = title.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)))
                               || (QRegularExpression(QStringLiteral("^H[1-6]$")).match(name).hasMatch() && title.startsWith(QLatin1String("H1 to H6")))
                               || (name == QLatin1String("COMMENT") && title == QLatin1String("Comments"));
            QVERIFY2(named, qPrintable(name + QStringLiteral(": ") + title));
        }
    }

    // Each row is one help file with one topic. The fixed rows come first, then a run of file
    // dialog topics, then rows taken from the tool bar layout.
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
        // Both ends are included, which makes eleven rows.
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
        // The Help object is shared by the whole program, so its current file is noted here and
        // put back after the text has been read.
        const QString saved = Help::Instance().HelpFile();
        Help::Instance().SetHelpFile(file);
        // TopicText reads from the current help file, hence the switch before it. A page that
        // exists but yields hardly any text fails here.
        QVERIFY(Help::Instance().TopicText(topic).size() > 10);
        Help::Instance().SetHelpFile(saved);
    }

    void everyHelpNumberOfAControlHasItsPage()
    {
        // What the help mode shows for a control: a topic of the dialogs'
        // help file, in every window, in every state that changes it.
        TMainForm form;
        QList<QPair<QString, int>> numbers = HelpNumbers(&form);
        // The icon bar shows one page of buttons at a time, so the numbers of its other pages are
        // taken from the catalogue table and not from the form.
        for (int i = 0; i < app::CatalogueRowCount; ++i)
            numbers << qMakePair(QStringLiteral("icon bar.") + QLatin1String(app::CatalogueRows[i].hint),
                                 app::CatalogueRows[i].helpContext);
        // Each entry creates one window when called, so only one of them exists at a time. A new
        // dialog that carries help numbers has to be added here to be covered.
        const std::function<QWidget *()> makers[] = {
            [] { return new TBodyFrm; }, [] { return new TFontFrm; }, [] { return new THrFrm; },
            [] { return new TImgSrcFrm; }, [] { return new TLienIntFrm; }, [] { return new TListeFrm; },
            [] { return new TMapFrm; }, [] { return new TMarqueeFrm; }, [] { return new TEmbedFrm; },
            [] { return new TSpacerFrm; }, [] { return new THeaderFrm; }, [] { return new TTagFrm; },
            [] { return new TcharsetFrm; }, [] { return new TEtiquetteFrm; }, [] { return new TTableFrm; },
            [] { return new TCelluleFrm; }, [] { return new TTieFrm; }, [] { return new TTable3dFrm; },
            [] { return new TFrameFrm; }, [] { return new TCadreFrm; }, [] { return new TFormeFrm; },
            [] { return new TAppletFrm; }, [] { return new TActiveFrm; }, [] { return new TBoitesFrm; },
            [] { return new TEventsFrm; }, [] { return new TJavaScriptsFrm; }, [] { return new TcssFrm; },
            [] { return new TMacroFrm; }, [] { return new TMacroPropFrm; }, [] { return new TScriptFrm; },
            [] { return new TGestionFrm; }, [] { return new TPreferenceFrm; }, [] { return new TRechercheFrm; },
            [] { return new TAstuceFrm; }, [] { return new TLoadingFrm; }, [] { return new TImportFrm; },
        };
        for (const auto &make : makers) {
            // The pointer owns the window and deletes it at the end of each round; the numbers and
            // names are copied before that.
            std::unique_ptr<QWidget> w(make());
            numbers << HelpNumbers(w.get());
        }
        // The link dialog's hint field, for an address and for a mail.
        {
            TlienFrm link;
            link.show();
            // The number on the field changes with the type chosen, so the numbers are collected
            // again after each choice.
            for (const int type : {0, 3}) {
                link.RadioGroup2->SetItemIndex(type);
                numbers << HelpNumbers(&link);
            }
            link.hide();
        }
        // The file dialog, with its folder tree.
        {
            TFileManFrm files(nullptr, 0, testsupport::ScratchFolder(), testsupport::ScratchFolder());
            files.show();
            // The tree is opened by this button. The check that it exists comes before the
            // collection, because its number could not be found otherwise.
            files.FoldersSpdBtn->click();
            QVERIFY(files.FolderTree);
            numbers << HelpNumbers(&files);
            files.hide();
        }
        // The walk reached the numbers that come and go with a state.
        QList<int> topics;
        // A control met in two states adds its numbers twice; that costs a second look at the same
        // page and nothing else.
        for (const auto &n : numbers)
            topics << n.second;
        // Guards the test itself: if one of the states above were no longer reached, the loop
        // below would still pass with fewer numbers.
        for (const int topic : {733, 554, 876, 843, 849})
            QVERIFY2(topics.contains(topic), qPrintable(QString::number(topic)));
        const QString file = HelpFile("help95.hlp");
        // A failure names the window, the control and the number, for which the pairs carry a
        // text.
        for (const auto &[what, topic] : numbers)
            QVERIFY2(QFile::exists(Help::TopicPage(file, topic)), qPrintable(what + u' ' + QString::number(topic)));
    }

    void keywordsLeadToPages()
    {
        for (const char *f : {"Moravel.hlp", "help95.hlp", "refer.hlp", "javascr.hlp", "applets.hlp"}) {
            const QString folder = Help::PagesFolder(HelpFile(f));
            // Each keyword comes with a topic number, and the page is that number with ".html" in
            // the same folder: a keyword with 12 needs "12.html".
            for (const auto &k : Help::FolderKeywords(folder))
                QVERIFY2(QFile::exists(folder + QString::number(k.second) + QStringLiteral(".html")),
                         qPrintable(QLatin1String(f) + u' ' + k.first));
        }
    }

    void linksLeadToPages()
    {
        // Takes what stands between the quotes after href=, up to the next quote.
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        QDirIterator it(platform::ProgramFolder() + QStringLiteral("help"), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int pages = 0;
        while (it.hasNext()) {
            const QString page = it.next();
            ++pages;
            // The bytes are compared as unsigned, since a plain char may be signed and a byte
            // above 0x7F would then be negative and pass. Once this holds, reading them as Latin-1
            // below loses nothing.
            const QByteArray bytes = testsupport::ReadFile(page);
            // Pages are plain ASCII; other characters are written as references.
            for (char c : bytes)
                QVERIFY2(uchar(c) < 0x80, qPrintable(page));
            auto m = href.globalMatch(QString::fromLatin1(bytes));
            while (m.hasNext()) {
                // Only the part before "#" names a file: "12.html#top" leaves "12.html", and
                // "#top" leaves nothing, being a place on the same page.
                const QString target = m.next().captured(1).section(u'#', 0, 0);
                // A colon marks an address with a scheme, such as "mailto:", which is no file in
                // these folders.
                if (target.isEmpty() || target.contains(u':'))
                    continue;
                // Links are resolved from the folder of the page that holds them, so "../" leads
                // to a neighbouring help folder.
                QVERIFY2(QFileInfo::exists(QFileInfo(page).dir().filePath(target)), qPrintable(page + u' ' + target));
            }
        }
        // Without this, an absent or empty help folder would pass, as the loop would have nothing
        // to check.
        QVERIFY(pages > 0);
    }
};

TAVRION_TEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
