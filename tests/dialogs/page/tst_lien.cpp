// The external link dialog: the start tag its fields make, the fields a
// link gives back, links re-edited through the launcher in one undo step,
// the results left for the other dialogs, its messages, and the linked
// page's destinations, listed and written back.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/page/Lien.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/FormParts.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>

using namespace platform;
using namespace testsupport;

Q_DECLARE_METATYPE(TLinkFields)

namespace {

TLinkFields Link(const char *Address, int Type, const char *Hint = "", const char *Destination = "",
                 const char *Target = "", const char *Name = "")
{
    TLinkFields f;
    f.Address = QString::fromUtf8(Address);
    f.Type = Type;
    f.Hint = QString::fromUtf8(Hint);
    f.Destination = QString::fromUtf8(Destination);
    f.Target = QString::fromUtf8(Target);
    f.Name = QString::fromUtf8(Name);
    return f;
}

QByteArray ReadBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FailWrite(const char *) { return false; }

// Selects line Line of the dialog's preview as a click does.
void ClickLine(TlienFrm *D, int Line)
{
    QTextCursor c(D->RichEdit1->document()->findBlockByNumber(Line));
    D->RichEdit1->setTextCursor(c);
    D->RichEdit1MouseUp(D->RichEdit1);
}

} // namespace

class TestLien : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<TLinkFields>("fields");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("tag");
        QTest::newRow("direct") << Link("page.htm", ltDirect) << "" << "<A HREF=\"page.htm\">";
        QTest::newRow("direct, destination, title")
            << Link("page.htm", ltDirect, "A title", "part2") << "" << "<A HREF=\"page.htm#part2\" TITLE=\"A title\">";
        QTest::newRow("http, target, name") << Link("http://www.example.com/", ltHttp, "", "", "_blank", "my link!")
                                            << "" << "<A HREF=\"http://www.example.com/\" NAME=\"mylink\" TARGET=\"_blank\">";
        QTest::newRow("ftp, events") << Link("ftp://a@b/", ltFtp) << " onClick=\"go()\""
                                     << "<A HREF=\"ftp://a@b/\" onClick=\"go()\">";
        QTest::newRow("mail with a subject")
            << Link("mailto:me@example.com", ltMail, "Hello") << "" << "<A HREF=\"mailto:me@example.com?subject=Hello\">";
        QTest::newRow("mail without a subject") << Link("mailto:me@example.com", ltMail) << ""
                                                << "<A HREF=\"mailto:me@example.com\">";
        QTest::newRow("news") << Link("news:alt.groupname", ltNews, "t") << ""
                              << "<A HREF=\"news:alt.groupname\" TITLE=\"t\">";
        QTest::newRow("a quote cannot end a value") << Link("a\"b.htm", ltDirect, "say \"hi\"") << ""
                                                    << "<A HREF=\"a&quot;b.htm\" TITLE=\"say &quot;hi&quot;\">";
    }

    void build()
    {
        QFETCH(TLinkFields, fields);
        QFETCH(QString, events);
        QFETCH(QString, tag);
        QCOMPARE(BuildLinkTag(fields, events), tag);
    }

    void read_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<TLinkFields>("fields");
        QTest::newRow("plain") << "<A HREF=\"page.htm\">x</A>" << Link("page.htm", ltDirect);
        QTest::newRow("quoted values with blanks") << "<a href=\"my page.htm\" title=\"A long title\">x</a>"
                                                   << Link("my page.htm", ltDirect, "A long title");
        QTest::newRow("unquoted") << "<A HREF=page.htm TARGET=_top NAME=n>x</A>"
                                  << Link("page.htm", ltDirect, "", "", "_top", "n");
        QTest::newRow("mail subject") << "<A HREF=\"mailto:me@example.com?subject=Hi there\">x</A>"
                                      << Link("mailto:me@example.com", ltMail, "Hi there");
        QTest::newRow("mail subject, any case") << "<A HREF=\"MAILTO:me@example.com?SUBJECT=Hi\">"
                                                << Link("MAILTO:me@example.com", ltMail, "Hi");
        QTest::newRow("http") << "<A HREF=\"http://www.example.com/\">" << Link("http://www.example.com/", ltHttp);
        QTest::newRow("ftp") << "<A HREF=\"ftp://x/\">" << Link("ftp://x/", ltFtp);
        QTest::newRow("news") << "<A HREF=\"news:alt.x\">" << Link("news:alt.x", ltNews);
        QTest::newRow("only the start tag") << "<A HREF=\"a.htm\"><IMG SRC=\"b.gif\" NAME=\"pic\" TITLE=\"t\"></A>"
                                            << Link("a.htm", ltDirect);
        QTest::newRow("a > in a value") << "<A TITLE=\"a > b\" HREF=\"c.htm\">" << Link("c.htm", ltDirect, "a > b");
        QTest::newRow("unclosed quote") << "<A HREF=\"c.htm>text" << Link("c.htm", ltDirect);
        QTest::newRow("no link") << "<B>text</B>" << TLinkFields();
        TLinkFields events = Link("e.htm", ltDirect);
        events.Events[evKeyPress] = QStringLiteral("k()");
        events.Events[evMouseMove] = QStringLiteral("if (a > b) m()");
        QTest::newRow("events") << "<A HREF=\"e.htm\" onkeypress=\"k()\" onMouseMove=\"if (a > b) m()\" onLoad=\"no\">"
                                << events;
    }

    void read()
    {
        QFETCH(QString, tag);
        QFETCH(TLinkFields, fields);
        const TLinkFields r = ReadLinkTag(tag);
        QCOMPARE(r.Address, fields.Address);
        QCOMPARE(r.Type, fields.Type);
        QCOMPARE(r.Hint, fields.Hint);
        QCOMPARE(r.Target, fields.Target);
        QCOMPARE(r.Name, fields.Name);
        QVERIFY(r == fields);
    }

    void destinations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tight");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("in order, any case") << "<A NAME=\"one\">x</A> <a name=\"two\"> <A HREF=\"#one\">" << false
                                            << QStringList{"one", "two"};
        QTest::newRow("blanks around") << "<A  NAME = \"a\"> <ANAME=\"b\">" << false << QStringList{"a", "b"};
        QTest::newRow("several blanks after A") << "<A    NAME=\"a\"> <ANAME=\"b\"> <A NAME = \"c\">" << true
                                                << QStringList{"a"};
        QTest::newRow("unclosed quote is skipped") << "<A NAME=\"lost" << false << QStringList{};
        QTest::newRow("unquoted is not a destination") << "<A NAME=x> <A NAME=\"y\">" << false << QStringList{"y"};
        QTest::newRow("area and abbr are not") << "<AREA NAME=\"m\"> <ABBR NAME=\"n\">" << false << QStringList{};
        QTest::newRow("cut") << "<A NAME=" << false << QStringList{};
        QTest::newRow("ends at <") << "<" << false << QStringList{};
    }

    void destinations()
    {
        QFETCH(QString, text);
        QFETCH(bool, tight);
        QFETCH(QStringList, names);
        QCOMPARE(ScanDestinations(text, tight), names);
    }

    void reeditThroughTheLauncher_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("direct with all") << "<A HREF=\"page.htm#p2\" TITLE=\"A title\" NAME=\"n\" TARGET=\"_blank\" "
                                            "onClick=\"c()\">the text</A>";
        QTest::newRow("mail") << "<A HREF=\"mailto:me@example.com?subject=Hello\">write</A>";
        QTest::newRow("http") << "<A HREF=\"http://www.example.com/\" TARGET=\"frame1\">w</A>";
        QTest::newRow("ftp") << "<A HREF=\"ftp://user:password@ftp.example.com/\">f</A>";
        QTest::newRow("news") << "<A HREF=\"news:alt.groupname\">n</A>";
        QTest::newRow("link around an image") << "<A HREF=\"a.htm\"><IMG SRC=\"b.gif\" NAME=\"pic\"></A>";
    }

    void reeditThroughTheLauncher()
    {
        QFETCH(QString, link);
        const QString page = QLatin1String("<P>a</P>\r\n|x ") + link + QLatin1String(" y|\r\n<P>b</P>");
        TMDIChild *c = Document(page);
        DialogScript script;
        // A page that names no file: the question is answered Yes.
        script.answer(IDYES);
        script.modal([](QDialog *D) {
            auto *l = static_cast<TlienFrm *>(D);
            if (l != lienFrm || l->CallerMode != 0)
                return int(mrNone);
            l->Button1->click();
            return l->result();
        });
        f->Item(QStringLiteral("Lienexterne1"))->trigger();
        QCOMPARE(lienFrm, nullptr);
        QCOMPARE(Marked(c), QLatin1String("<P>a</P>\r\nx |") + link + QLatin1String("| y\r\n<P>b</P>"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
    }

    void newLinkWrapsTheSelection()
    {
        TMDIChild *c = Document(QStringLiteral("a |words| b"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *l = static_cast<TlienFrm *>(D);
            l->RadioGroup2->SetItemIndex(ltHttp);
            if (l->ComboBox1->currentText() != QLatin1String("http://www.example.com/"))
                return int(mrNone);
            l->RadioGroup1->SetItemIndex(3);
            l->Button1->click();
            return l->result();
        });
        f->ELinkClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(Marked(c), QStringLiteral("a <A HREF=\"http://www.example.com/\" TARGET=\"_parent\">|words|</A> b"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a words b"));
    }

    void resultsForOtherDialogs()
    {
        Document(QStringLiteral("|<A HREF=\"old.htm\">x</A>|"));
        f->SelectedText = QStringLiteral("<A HREF=\"old.htm\">x</A>");
        for (quint8 mode : {quint8(1), quint8(2)}) {
            TlienFrm l;
            l.CallerMode = mode;
            l.show();
            // Only the main window hands over a link to edit.
            QCOMPARE(l.ComboBox1->currentText(), QString());
            QCOMPARE(l.BitBtn2->isEnabled(), mode == 1);
            l.RadioGroup2->SetItemIndex(ltMail);
            l.Edit1->setText(QStringLiteral("Hi"));
            l.Edit2->setText(QStringLiteral("main frame"));
            l.Button1->click();
            QCOMPARE(l.result(), int(mrOk));
            if (mode == 1) {
                QCOMPARE(l.LinkText, QStringLiteral("<A HREF=\"mailto:someone@example.com?subject=Hi\" TARGET=\"mainframe\">"));
                QCOMPARE(l.LinkAddress, QString());
            } else {
                QCOMPARE(l.LinkText, QStringLiteral("mainframe"));
                QCOMPARE(l.LinkAddress, QStringLiteral("mailto:someone@example.com"));
            }
        }
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QStringLiteral("<A HREF=\"old.htm\">x</A>"));
    }

    void messages()
    {
        TlienFrm l;
        l.CallerMode = 1;
        l.show();
        DialogScript script;
        // 30: no address.
        script.answer(IDOK);
        l.Button1->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(30)});
        QVERIFY(l.isVisible());
        // 75: a missing file; No keeps the dialog, Yes builds the link.
        l.ComboBox1->setEditText(QStringLiteral("/no/such/page.htm"));
        script.answer(IDNO);
        l.Button1->click();
        QVERIFY(l.isVisible());
        QCOMPARE(script.messages().last(), LoadStr(75));
        script.answer(IDYES);
        l.Button1->click();
        QCOMPARE(l.result(), int(mrOk));
        QCOMPARE(l.LinkText, QStringLiteral("<A HREF=\"/no/such/page.htm\">"));
        // A newsgroup is no file: no question.
        l.show();
        l.RadioGroup2->SetItemIndex(ltNews);
        const int asked = int(script.messages().size());
        l.Button1->click();
        QCOMPARE(int(script.messages().size()), asked);
        QCOMPARE(script.unexpected(), 0);
    }

    void addressesWithAScheme_data()
    {
        // Typed with the link type "none (direct link)" in a saved page's
        // folder, where none of these files exists.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("asked");
        QTest::newRow("http") << "http://www.example.org/" << false;
        QTest::newRow("https") << "https://www.example.org/guide/" << false;
        QTest::newRow("ftp") << "ftp://ftp.example.org/pub/" << false;
        QTest::newRow("mailto") << "mailto:ann@example.org" << false;
        QTest::newRow("news") << "news:comp.lang.javascript" << false;
        QTest::newRow("javascript") << "javascript:history.back()" << false;
        QTest::newRow("upper case") << "HTTPS://WWW.EXAMPLE.ORG/" << false;
        QTest::newRow("any letters") << "gopher://gopher.example.org/" << false;
        QTest::newRow("letters, digits and signs") << "x-my.app+2:open" << false;
        QTest::newRow("a blank before it") << " https://www.example.org/" << false;
        QTest::newRow("a drive letter is a file") << "C:/Site/missing.htm" << true;
        QTest::newRow("a drive letter with backslashes") << "c:\\Site\\missing.htm" << true;
        QTest::newRow("a missing relative file") << "missing.htm" << true;
        QTest::newRow("a missing file in a folder") << "docs/missing.htm" << true;
        QTest::newRow("a digit first is no scheme") << "2x:missing.htm" << true;
    }

    void addressesWithAScheme()
    {
        QFETCH(QString, address);
        QFETCH(bool, asked);
        const QString folder = NewFolder(QStringLiteral("schemes"));
        TMDIChild *c = OpenFile(f, folder + QStringLiteral("/page.htm"), "<P>the text</P>");
        QVERIFY(c);
        TlienFrm l;
        l.CallerMode = 1;
        l.show();
        l.RadioGroup2->SetItemIndex(ltDirect);
        l.ComboBox1->setEditText(address);
        DialogScript script;
        script.answer(IDYES);
        l.Button1->click();
        QCOMPARE(script.messages(), asked ? QStringList{LoadStr(75)} : QStringList{});
        QCOMPARE(l.result(), int(mrOk));
        QCOMPARE(l.LinkText, QLatin1String("<A HREF=\"") + address + QLatin1String("\">"));
    }

    void addressesWithAPlace_data()
    {
        // The address of a link re-edited in a saved page, beside which
        // "there.htm" and "odd#name.htm" exist.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("destinations");
        QTest::newRow("a place in this page") << "#TOC1" << false << QStringList{};
        QTest::newRow("a place in a page there") << "there.htm#part" << false << QStringList{"part", "other"};
        QTest::newRow("a place in a missing page") << "missing.htm#part" << true << QStringList{};
        QTest::newRow("a page there") << "there.htm" << false << QStringList{"part", "other"};
        QTest::newRow("a missing page") << "missing.htm" << true << QStringList{};
        QTest::newRow("a file whose name holds #") << "odd#name.htm" << false << QStringList{"odd"};
    }

    void addressesWithAPlace()
    {
        QFETCH(QString, address);
        QFETCH(bool, asked);
        QFETCH(QStringList, destinations);
        const QString folder = NewFolder(QStringLiteral("places"));
        const QString sub = QFileInfo(folder).fileName() + u'/';
        WriteFile(sub + QStringLiteral("there.htm"), "<A NAME=\"part\">p</A> <A NAME=\"other\">o</A>");
        WriteFile(sub + QStringLiteral("odd#name.htm"), "<A NAME=\"odd\">o</A>");
        const QString link = QStringLiteral("<A HREF=\"") + address + QStringLiteral("\">the text</A>");
        TMDIChild *c = OpenFile(f, folder + QStringLiteral("/page.htm"), ("<P>see " + link + " here</P>").toUtf8());
        QVERIFY(c);
        c->Memo1->SetSel(7, int(link.size()));
        DialogScript script;
        QStringList listed;
        script.modal([&](QDialog *D) {
            auto *l = static_cast<TlienFrm *>(D);
            if (l->ComboBox1->currentText() != address)
                return int(mrNone);
            for (int i = 0; i < l->ListBox1->count(); ++i)
                listed << l->ListBox1->item(i)->text();
            l->Button1->click();
            return l->result();
        });
        if (asked)
            script.answer(IDYES);
        f->Item(QStringLiteral("Lienexterne1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.messages(), asked ? QStringList{LoadStr(75)} : QStringList{});
        QCOMPARE(listed, destinations);
        // OK wrote the link back as it was.
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<P>see ") + link + QStringLiteral(" here</P>"));
    }

    void linkedPageGetsADestination()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target.htm"));
        // Windows-1252 with CR line ends.
        const QByteArray bytes("<P>one</P>\r<A NAME=\"top\">caf\xE9</A>\r<P>two</P>\r");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        Document(QStringLiteral("see |here|"));
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *l = static_cast<TlienFrm *>(D);
            l->ComboBox1->setEditText(path);
            if (l->ListBox1->count() != 1 || l->ListBox1->item(0)->text() != QLatin1String("top")
                || !l->RichEdit1->toPlainText().contains(QStringLiteral("caf\u00e9")))
                return int(mrNone);
            ClickLine(l, 2);
            if (l->RichEdit1->textCursor().selectedText() != QLatin1String("<P>two</P>"))
                return int(mrNone);
            // 100: a name listed already, in any case.
            l->destination1->trigger();
            ClickLine(l, 1);
            ClickLine(l, 2);
            l->destination1->trigger();
            l->ListBox1->setCurrentRow(1);
            l->Button1->click();
            return l->result();
        });
        script.value(QStringLiteral("TOP"));
        script.answer(IDOK);
        script.value(QStringLiteral("two"));
        f->ELinkClick(nullptr);
        QCOMPARE(script.messages(), QStringList{LoadStr(100)});
        QCOMPARE(ReadBytes(path), QByteArray("<P>one</P>\r<A NAME=\"top\">caf\xE9</A>\r<A NAME=\"two\"><P>two</P></A>\r"));
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QLatin1String("see <A HREF=\"") + path + QLatin1String("#two\">here</A>"));
    }

    void failedWriteStillBuildsTheLink()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<P>x</P>\r\n");
        file.close();
        TlienFrm l;
        l.CallerMode = 1;
        l.show();
        l.ComboBox1->setEditText(path);
        ClickLine(&l, 0);
        DialogScript script;
        script.value(QStringLiteral("d"));
        l.destination1->trigger();
        QVERIFY(l.PageModified());
        script.answer(IDOK);
        SetWriteStepHook(FailWrite);
        l.Button1->click();
        SetWriteStepHook(nullptr);
        QCOMPARE(script.messages(), QStringList{LoadStr(80) + path + u']'});
        QCOMPARE(l.LinkText, QLatin1String("<A HREF=\"") + path + QLatin1String("\">"));
        QCOMPARE(ReadBytes(path), QByteArray("<P>x</P>\r\n"));
    }

    void badLinkedFiles()
    {
        QTemporaryDir dir;
        const QString binary = dir.filePath(QStringLiteral("b.htm"));
        QFile file(binary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<A NAME=\"x\">\0\1\2", 15));
        file.close();
        const QString picture = dir.filePath(QStringLiteral("p.gif"));
        QFile gif(picture);
        QVERIFY(gif.open(QIODevice::WriteOnly));
        gif.write("GIF89a");
        gif.close();
        TlienFrm l;
        l.show();
        l.ComboBox1->setEditText(binary);
        QCOMPARE(l.RichEdit1->toPlainText(), QString());
        QCOMPARE(l.ListBox1->count(), 0);
        l.ComboBox1->setEditText(picture);
        QCOMPARE(l.RichEdit1->toPlainText(), QStringLiteral("Graphic file or unknown type."));
        l.ComboBox1->setEditText(dir.path());
        QVERIFY(!l.RichEdit1->isVisibleTo(&l));
    }

    void clickingTheChosenDestinationAgainClearsIt()
    {
        TlienFrm l;
        l.show();
        l.ListBox1->addItems({QStringLiteral("a"), QStringLiteral("b")});
        l.ListBox1->setCurrentRow(1);
        l.ListBox1Click(l.ListBox1);
        QCOMPARE(l.Fields().Destination, QStringLiteral("b"));
        l.ListBox1Click(l.ListBox1);
        QCOMPARE(l.Fields().Destination, QString());
        l.BitBtn3->click();
        QVERIFY(MoravelTopicShown(80));
    }
};

TAVRION_TEST_MAIN(TestLien)
#include "tst_lien.moc"
