// The media dialog: the EMBED and BGSOUND tags, the page each command
// keeps, the edit rules, the source checks and the help topics.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "dialogs/page/embed.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QRadioButton>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

// Tests the media dialog at two levels. The functions that turn field values into tags, and the
// rules applied to typed text, are compared with literal strings, mostly from data tables. The
// form is then run from the main window's menu and icon bar: a DialogScript is filled with
// handlers and answers before the command is triggered, since the command stays inside the modal
// dialog until a handler closes it. Afterwards the marked document text, the messages and the undo
// step are compared.
Q_DECLARE_METATYPE(TEmbedFields)

namespace {

// Sets the source and nothing else, so each row built on it also pins the defaults of a new
// TEmbedFields: 145 by 60, and a volume that is not written.
TEmbedFields Module(const char *Source)
{
    TEmbedFields f;
    f.Source = QLatin1String(Source);
    return f;
}

} // namespace

class TestEmbed : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void buildEmbed_data()
    {
        QTest::addColumn<TEmbedFields>("fields");
        QTest::addColumn<QString>("tag");
        QTest::newRow("defaults: VOLUME 60 not written") << Module("a.mid") << "<EMBED SRC=\"a.mid\" WIDTH=145 HEIGHT=60>";
        TEmbedFields all = Module("my song.mid");
        all.Border = QStringLiteral("2");
        all.Volume = QStringLiteral("80");
        all.Width = QStringLiteral("200");
        all.Height = QStringLiteral("16");
        all.Align = 2;
        all.Loop = all.AutoStart = all.Hidden = all.SmallConsole = true;
        // With every attribute present the row fixes their order as well as their form: SRC and
        // ALIGN are quoted, numbers and flags are bare. Align 2 comes out as "top", and
        // SmallConsole is written as a CONTROLS value, not as true.
        QTest::newRow("everything") << all
                                    << "<EMBED SRC=\"my song.mid\" BORDER=2 VOLUME=80 WIDTH=200 HEIGHT=16 "
                                       "ALIGN=\"top\" LOOP=true AUTOSTART=true HIDDEN=true CONTROLS=SMALLCONSOLE>";
        // A cleared field drops its attribute; it does not fall back to the default, so no
        // WIDTH=145 or HEIGHT=60 reappears.
        TEmbedFields empty = Module("a.mid");
        empty.Volume.clear();
        empty.Width.clear();
        empty.Height.clear();
        empty.Align = 1;
        QTest::newRow("emptied volume and sizes write nothing") << empty << "<EMBED SRC=\"a.mid\" ALIGN=\"middle\">";
        // Zero is a volume of its own, distinct from the empty text and from the unwritten default
        // of 60.
        TEmbedFields zero = Module("a.mid");
        zero.Volume = QStringLiteral("0");
        QTest::newRow("volume 0") << zero << "<EMBED SRC=\"a.mid\" VOLUME=0 WIDTH=145 HEIGHT=60>";
    }

    void buildEmbed()
    {
        QFETCH(TEmbedFields, fields);
        QFETCH(QString, tag);
        QCOMPARE(BuildEmbedTag(fields, QString()), tag);
    }

    void buildBgSound()
    {
        QCOMPARE(BuildBgSoundTag(QStringLiteral("a.wav"), QStringLiteral("-1")),
                 QStringLiteral("<BGSOUND SRC=\"a.wav\" LOOP=-1>"));
        // A quote inside the file name becomes &quot;, because a bare one would end the SRC value
        // early. An empty loop count leaves LOOP out.
        QCOMPARE(BuildBgSoundTag(QStringLiteral("a \"b\".wav"), QString()),
                 QStringLiteral("<BGSOUND SRC=\"a &quot;b&quot;.wav\">"));
    }

    // One typed text goes through three rules that disagree on bad input. The size rule empties
    // whatever is not a number of zero or more, the volume rule forces the text into 0 to 100, and
    // the loop rule empties what it does not accept.
    void editRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("loop");
        QTest::newRow("number") << "12" << "12" << "12" << "12";
        QTest::newRow("empty") << "" << "" << "" << "";
        QTest::newRow("zero") << "0" << "0" << "0" << "";
        // -1 is the one negative value in the table that a rule keeps, and just for the loop; -7
        // in the next row is emptied there. As a volume both become 0.
        QTest::newRow("infinite") << "-1" << "" << "0" << "-1";
        QTest::newRow("negative") << "-7" << "" << "0" << "";
        QTest::newRow("not a number") << "x1" << "" << "0" << "";
        // Above the range the rules part again: 12345 stays as a size, is lowered to 100 as a
        // volume, and is dropped as a loop count.
        QTest::newRow("large") << "12345" << "12345" << "100" << "";
    }

    void editRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, size);
        QFETCH(QString, volume);
        QFETCH(QString, loop);
        QCOMPARE(EmbedSizeText(text), size);
        QCOMPARE(EmbedVolumeText(text), volume);
        QCOMPARE(EmbedLoopText(text), loop);
    }

    // Expectations inside the handler are plain ifs that return mrNone, and texts are gathered in
    // seen for later, because QCOMPARE expands to a return without a value and cannot stand in a
    // lambda that returns int. An early return leaves seen short, so the comparison after the
    // dialog fails.
    void embedFromTheMenu()
    {
        TMDIChild *c = Document(QStringLiteral("a |sel| b"));
        const QString file = WriteFile(QStringLiteral("tune.mid"), QByteArray("MThd"));
        QStringList seen;
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *e = qobject_cast<TEmbedFrm *>(D);
            if (!e || e != EmbedFrm || EventsFrm != e->Events())
                return int(mrNone);
            seen << e->windowTitle() << QString::number(e->SoundPgCtrl->count())
                 << e->SoundPgCtrl->tabText(0) << e->EditWidth->Text() + u'x' + e->EditHeight->Text();
            // Empty source: message 32.
            e->Button1->click();
            // The refused OK must leave the result at mrNone, that is, the dialog still open;
            // otherwise the steps below would work on a closed form.
            if (e->result() != mrNone)
                return int(mrNone);
            // Three clicks leave the box checked: the height goes from 60 to 16, back to 60, then
            // to 16 again. That is why the tag expected below has HEIGHT=16 together with
            // CONTROLS=SMALLCONSOLE.
            e->CheckBox5->click();
            seen << e->EditHeight->Text();
            e->CheckBox5->click();
            seen << e->EditHeight->Text();
            e->CheckBox5->click();
            // The volume rule acts as soon as the text is set, not at OK: 250 already reads 100
            // here, and VOLUME=100 reaches the tag.
            e->Edit3->SetText(QStringLiteral("250"));
            seen << e->Edit3->Text();
            // This file was really written above, so OK raises no question about a missing file
            // and message 32 remains the single message.
            e->ComboBox1->setEditText(file);
            e->BitBtnScript->click();
            e->Button1->click();
            return e->result();
        });
        // Both entries are used up while the first handler is still running: the answer closes
        // message 32, and the next handler serves the events dialog that BitBtnScript opens on top
        // of this one.
        script.answer(IDOK);
        script.modal([](QDialog *D) {
            auto *ev = qobject_cast<TEventsFrm *>(D);
            ev->EventButtons[evLoad]->click();
            ev->Edit1->setText(QStringLiteral("p()"));
            ev->Button1->click();
            return ev->result();
        });
        f->Item(QStringLiteral("ModuleEnch1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(32)});
        QCOMPARE(seen, (QStringList{"Embedded module <EMBED>", "1", LoadStr(227), "145x60", "16", "60", "100"}));
        // The selection was collapsed: nothing of it replaced.
        QCOMPARE(Marked(c), "a <EMBED SRC=\"" + file
                                + "\" VOLUME=100 WIDTH=145 HEIGHT=16 CONTROLS=SMALLCONSOLE onLoad=\"p()\">|sel b");
        QCOMPARE(EmbedFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
    }

    void backgroundSoundFromTheIconBar()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        // The command opens the same form class as the EMBED command, but with TabSheet2 as its
        // one page.
        TFlatButton *button = IconBarButton(f, QStringLiteral("Background Sound (Explorer)"));
        QVERIFY(button && button->isEnabled());
        QString title;
        DialogScript script;
        script.modal([&title](QDialog *D) {
            auto *e = qobject_cast<TEmbedFrm *>(D);
            if (!e || e->SoundPgCtrl->ActivePage() != e->TabSheet2 || e->SoundPgCtrl->count() != 1)
                return int(mrNone);
            title = e->windowTitle() + u'|' + e->Edit1->Text();
            e->ComboBox2->setEditText(QStringLiteral("missing.wav"));
            e->Edit1->SetText(QStringLiteral("-1"));
            // Event code set here is not written.
            e->Events()->EventCode[evLoad] = QStringLiteral("no()");
            e->Button1->click(); // the missing file: Yes
            return e->result();
        });
        // Yes to message 75 accepts a file that does not exist, so the same click on Button1 goes
        // on to close the dialog and the tag is written.
        script.answer(IDYES);
        button->Click();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(75)});
        QCOMPARE(title, QStringLiteral("Background sound|1"));
        QCOMPARE(Marked(c), QStringLiteral("<BGSOUND SRC=\"missing.wav\" LOOP=-1>|"));
        // One undo step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QString());
    }

    void browseModesByPage()
    {
        const QString folder = NewFolder(QStringLiteral("media"));
        QFile(folder + QStringLiteral("/clip.avi")).open(QIODevice::WriteOnly);
        // The page is opened from the folder that holds the clip. This is what lets the full path
        // given by the file dialog shrink to the bare "clip.avi" compared at the end.
        OpenFile(f, folder + QStringLiteral("/page.html"), QByteArray("x"));
        QStringList sources;
        for (int page = 0; page < 3; ++page) {
            // The form is built directly here, not by a command, so that pages 0 to 2 can all be
            // chosen by index.
            TEmbedFrm e;
            e.SoundPgCtrl->setCurrentIndex(page);
            e.show();
            DialogScript script;
            script.files({folder + QStringLiteral("/clip.avi")});
            script.cancel();
            QToolButton *browse = page == 0 ? e.BitBtn1 : page == 1 ? e.BitBtn3 : e.BitBtn4;
            browse->click();
            browse->click(); // cancelled: the source stays
            QCOMPARE(script.unexpected(), 0);
            // The file dialog is asked for with a number that follows the page: 6 for page 0, 7
            // for page 1 and 8 for page 2.
            QCOMPARE(script.asked().at(0).text, QString::number(6 + page));
            QComboBox *combo = page == 0 ? e.ComboBox1 : page == 1 ? e.ComboBox2 : e.ComboBox3;
            sources << combo->currentText();
        }
        QCOMPARE(sources, (QStringList{"clip.avi", "clip.avi", "clip.avi"}));
    }

    void missingFileNoKeepsTheDialog()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *e = qobject_cast<TEmbedFrm *>(D);
            e->ComboBox1->setEditText(QStringLiteral("missing.mid"));
            e->Button1->click(); // No
            if (e->result() != mrNone)
                return int(mrNone);
            // After No the dialog is still open, so it has to be closed by Button2, and the
            // document must then still be empty.
            e->Button2->click();
            return e->result();
        });
        script.answer(IDNO);
        f->Item(QStringLiteral("ModuleEnch1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(c->Memo1->Text(), QString());
    }

    void help()
    {
        // The help button follows the current page, so each pair is tried on a new form; the topic
        // number is the failure text because the three cases share one check.
        for (auto [page, topic] : {std::pair{0, 26}, std::pair{1, 19}, std::pair{2, 322}}) {
            TEmbedFrm e;
            e.SoundPgCtrl->setCurrentIndex(page);
            e.show();
            e.BitBtn2->click();
            QVERIFY2(MoravelTopicShown(topic), qPrintable(QString::number(topic)));
        }
    }
};

TAVRION_TEST_MAIN(TestEmbed)
#include "tst_embed.moc"
