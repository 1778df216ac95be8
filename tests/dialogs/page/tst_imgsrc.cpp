// The image dialog: the tag its fields make, the fields a tag gives (hand
// written ones too), images and form images re-edited through the launcher
// in one undo step, the form image's FORM, the video page with the event
// codes, the preview's geometry and the edit rules.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "controls/PictureBox.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/embed.h"
#include "dialogs/structure/Forme.h"
#include "scripting/EventAttributes.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

using namespace platform;
using namespace testsupport;

// Checks the image dialog at three levels. BuildImgTag, ReadImgTag and the small edit rules run on
// plain values from data tables. Menu commands and icon buttons of the main window f then open the
// real dialog, a DialogScript answers it and whatever it opens in turn, and the resulting document
// is compared as text with the caret marked. Other tests show a TImgSrcFrm directly to read its
// preview and controls. The video settings are globals shared by the image and media dialogs, so
// they outlive a dialog and several tests set or inspect them.
Q_DECLARE_METATYPE(TImgFields)

namespace {

// Gives fields that have only a source, all others at their defaults, so that a row states just
// what differs from a plain image.
TImgFields Image(const char *Source)
{
    TImgFields f;
    f.Source = QLatin1String(Source);
    return f;
}

// The folder is a string macro joined to the literal at compile time, so the path does not depend
// on the directory the test is started from. The tests below count on this picture being 97 x 61.
QString Plasma()
{
    return QStringLiteral(TAVRION_TEST_SOURCE_DIR "/controls/data/plasma.gif");
}

// Writes the picture on the first call and hands out the same path afterwards. Its 40 x 30 size is
// repeated as WIDTH and HEIGHT in many expected tags, so changing it here means changing them. As
// the file exists, using it raises no question about a missing file.
QString SmallPng()
{
    static QString path;
    if (path.isEmpty()) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        path = ScratchFolder() + QStringLiteral("/small.png");
        image.save(path, "PNG");
    }
    return path;
}

// A PNG of Width x Height whose picture data is cut short: its header
// promises a picture far too large to be read.
QByteArray HugePng(quint32 Width, quint32 Height)
{
    // The CRC-32 that PNG uses, worked bit by bit. The expression 0u - (c & 1u) is all ones when
    // the low bit is set and zero otherwise, so the polynomial is mixed in only in the first case.
    auto crc = [](const QByteArray &Data) {
        quint32 c = 0xFFFFFFFFu;
        for (char ch : Data) {
            c ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG stores its numbers with the highest byte first: 30000 is 0x7530 and becomes the bytes 00
    // 00 75 30.
    auto be = [](quint32 V) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char((V >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    // The length counts the data alone, while the checksum covers the four type letters as well.
    // Mixing the two up would make a reader refuse the file for its form and not for its size.
    auto chunk = [&](const char *Type, const QByteArray &Data) {
        const QByteArray body = QByteArray(Type) + Data;
        return be(quint32(Data.size())) + body + be(crc(body));
    };
    QByteArray ihdr = be(Width) + be(Height);
    // After width and height come 8 bits per sample, colour type 2 (RGB), and zero for
    // compression, filter and interlace. At 3 bytes a pixel, 30000 x 30000 promises 2,700,000,000
    // bytes.
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray(16, 0))
           + chunk("IEND", QByteArray());
}

} // namespace

// The test slots run in the order they are declared, within one process. The video globals
// therefore carry over from one test to the next, and a test that depends on them sets them itself
// or shows a new dialog first.
class TestImgsrc : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<TImgFields>("fields");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("tag");
        // The border is written even at its default of 0, unlike the other attributes, which
        // appear only when they say something.
        QTest::newRow("source only: BORDER always") << Image("a.gif") << "" << "<IMG SRC=\"a.gif\" BORDER=0>";
        TImgFields all = Image("pics/a b.gif");
        all.LowSource = QStringLiteral("low.gif");
        all.Border = QStringLiteral("2");
        all.Width = QStringLiteral("40");
        all.Height = QStringLiteral("30");
        // The name is reduced on writing: the blank goes and the accents are taken off, giving
        // Picete. The alternative text keeps its characters, and its quotes become entities so
        // that they cannot close the attribute.
        all.Name = QStringLiteral("Pic été");
        all.Alt = QStringLiteral("A \"red\" picture");
        all.HSpace = QStringLiteral("5");
        all.VSpace = QStringLiteral("6");
        all.Align = iaAbsMiddle;
        all.IsMap = true;
        // A loop of -1 is written as it is, and the two flags at the end give START=MOUSEOVER and
        // CONTROLS.
        all.Video = {QStringLiteral("v.avi"), -1, true, true};
        QTest::newRow("everything")
            << all << " onClick=\"x()\""
            << "<IMG SRC=\"pics/a b.gif\" LOWSRC=\"low.gif\" BORDER=2 WIDTH=40 HEIGHT=30 NAME=\"Picete\" "
               "ALT=\"A &quot;red&quot; picture\" HSPACE=5 VSPACE=6 ALIGN=absmiddle DYNSRC=\"v.avi\" LOOP=-1 "
               "START=MOUSEOVER CONTROLS ISMAP onClick=\"x()\">";
        // Starts from the same full fields, video included, to show that the form image drops the
        // video by its kind and not because the fields are empty.
        TImgFields form = all;
        form.FormImage = true;
        QTest::newRow("form image: no video")
            << form << ""
            << "<INPUT TYPE=\"image\" SRC=\"pics/a b.gif\" LOWSRC=\"low.gif\" BORDER=2 WIDTH=40 HEIGHT=30 "
               "NAME=\"Picete\" ALT=\"A &quot;red&quot; picture\" HSPACE=5 VSPACE=6 ALIGN=absmiddle ISMAP>";
        // A width of 0 counts as no width, and spaces of 1 are not written either. The height of
        // 12 beside them shows that each size is judged on its own.
        TImgFields zeros = Image("a.gif");
        zeros.Width = QStringLiteral("0");
        zeros.Height = QStringLiteral("12");
        zeros.HSpace = QStringLiteral("1");
        zeros.VSpace = QStringLiteral("1");
        QTest::newRow("WIDTH 0, spaces of 1") << zeros << "" << "<IMG SRC=\"a.gif\" BORDER=0 HEIGHT=12>";
        // Loop and controls describe a video, so without a source for it they are left out. The
        // next row adds only the source, and both appear.
        TImgFields loop = Image("a.gif");
        loop.Video.Loop = 5;
        loop.Video.Controls = true;
        QTest::newRow("LOOP only with DYNSRC") << loop << "" << "<IMG SRC=\"a.gif\" BORDER=0>";
        loop.Video.Source = QStringLiteral("v.avi");
        QTest::newRow("video") << loop << "" << "<IMG SRC=\"a.gif\" BORDER=0 DYNSRC=\"v.avi\" LOOP=5 CONTROLS>";
        TImgFields percent = Image("a.gif");
        percent.Width = QStringLiteral("50%");
        percent.Align = iaTextTop;
        QTest::newRow("per cent, texttop") << percent << "" << "<IMG SRC=\"a.gif\" BORDER=0 WIDTH=50% ALIGN=texttop>";
        // An emptied border still comes out as 0, while an emptied width drops its attribute. The
        // bottom alignment is the default and needs no ALIGN.
        TImgFields emptyBorder = Image("a.gif");
        emptyBorder.Border.clear();
        emptyBorder.Width.clear();
        emptyBorder.Align = iaBottom;
        QTest::newRow("emptied border and width") << emptyBorder << "" << "<IMG SRC=\"a.gif\" BORDER=0>";
        // A value that cannot stand unquoted (a tab in a width read from a
        // tag, a "<") goes in quotes, so that it reads back whole.
        TImgFields odd = Image("a.gif");
        odd.Width = QStringLiteral("5\t%");
        odd.Border = QStringLiteral("<2");
        odd.VSpace = QStringLiteral("'3");
        QTest::newRow("values that cannot stand unquoted")
            << odd << "" << "<IMG SRC=\"a.gif\" BORDER=\"<2\" WIDTH=\"5\t%\" VSPACE=\"'3\">";
        // The expected word comes from ImgAlignValue, so these rows check that the tag agrees with
        // that function for each alignment in the range. The spelling itself is fixed by the rows
        // with absmiddle and texttop written out.
        for (int a = iaMiddle; a < ImgAlignCount; ++a) {
            TImgFields aligned = Image("a.gif");
            aligned.Align = a;
            QTest::addRow("align %d", a) << aligned << ""
                                         << "<IMG SRC=\"a.gif\" BORDER=0 ALIGN=" + ImgAlignValue(a) + ">";
        }
    }

    void build()
    {
        QFETCH(TImgFields, fields);
        QFETCH(QString, events);
        QFETCH(QString, tag);
        QCOMPARE(BuildImgTag(fields, events), tag);
        // Read again, the tag gives itself.
        const TImgFields again = ReadImgTag(tag, fields);
        QCOMPARE(BuildImgTag(again, scripting::EventAttributes(again.Events)), tag);
    }

    // The formImage column sets the kind of image in the start fields. The expected fields also
    // cover the attributes a tag leaves out, which must keep their defaults.
    void read_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("formImage");
        QTest::addColumn<TImgFields>("fields");
        QTest::newRow("bare") << "<IMG SRC=\"a.gif\">" << false << Image("a.gif");
        // The three orders and spellings of this pair must give the same fields. SRC is also the
        // tail of LOWSRC and DYNSRC, so a plain search for it would take the wrong value.
        TImgFields low = Image("a.gif");
        low.LowSource = QStringLiteral("l.gif");
        QTest::newRow("LOWSRC before SRC") << "<IMG LOWSRC=\"l.gif\" SRC=\"a.gif\">" << false << low;
        QTest::newRow("lowsrc before src, lower case") << "<img lowsrc=\"l.gif\" src=\"a.gif\">" << false << low;
        QTest::newRow("LOWSRC after SRC") << "<IMG SRC=\"a.gif\" LOWSRC=\"l.gif\">" << false << low;
        // With no SRC at all, the source must stay empty and not borrow the low source.
        TImgFields onlyLow;
        onlyLow.LowSource = QStringLiteral("l.gif");
        QTest::newRow("LOWSRC without SRC") << "<IMG LOWSRC=l.gif>" << false << onlyLow;
        TImgFields video = Image("a.gif");
        video.Video = {QStringLiteral("my v.avi"), -1, true, true};
        QTest::newRow("DYNSRC before SRC") << "<IMG DYNSRC=\"my v.avi\" LOOP=-1 START=MOUSEOVER CONTROLS SRC=\"a.gif\">"
                                           << false << video;
        QTest::newRow("quoted video attributes")
            << "<IMG DYNSRC=\"my v.avi\" LOOP=\"-1\" START=\"mouseover\" CONTROLS SRC=\"a.gif\">" << false << video;
        // Without quotes the value ends at the first blank, so ALT is just two. The stray word
        // after it is passed over, and WIDTH behind it is still read.
        TImgFields unquoted = Image("a.gif");
        unquoted.Width = QStringLiteral("10");
        unquoted.Alt = QStringLiteral("two");
        QTest::newRow("unquoted values end at a blank") << "<IMG SRC=a.gif ALT=two words WIDTH=10>" << false
                                                        << unquoted;
        TImgFields spaced = Image("my pics/a.gif");
        spaced.Alt = QStringLiteral("two words");
        QTest::newRow("quoted values keep their blanks") << "<IMG SRC=\"my pics/a.gif\" ALT=\"two words\">" << false
                                                         << spaced;
        TImgFields sizes = Image("a.gif");
        sizes.Width = QStringLiteral("50%");
        sizes.Height = QStringLiteral("20");
        sizes.Border = QStringLiteral("3");
        sizes.HSpace = QStringLiteral("4");
        sizes.VSpace = QStringLiteral("5");
        sizes.Name = QStringLiteral("n");
        sizes.IsMap = true;
        QTest::newRow("per cent width kept") << "<IMG SRC=\"a.gif\" WIDTH=50% HEIGHT=20 BORDER=3 HSPACE=4 VSPACE=5 "
                                                "NAME=\"n\" ISMAP>"
                                             << false << sizes;
        // The word absmiddle contains middle, so a search for the shorter name would choose the
        // wrong alignment.
        TImgFields absmiddle = Image("a.gif");
        absmiddle.Align = iaAbsMiddle;
        QTest::newRow("absmiddle is not middle") << "<IMG SRC=\"a.gif\" ALIGN=absmiddle>" << false << absmiddle;
        // The file name holds the word right while the attribute says LEFT. Only the attribute may
        // decide, whatever its case.
        TImgFields left = Image("right.gif");
        left.Align = iaLeft;
        QTest::newRow("a word in the file name does not decide") << "<IMG SRC=\"right.gif\" ALIGN=\"LEFT\">" << false
                                                                 << left;
        TImgFields texttop = Image("a.gif");
        texttop.Align = iaTextTop;
        QTest::newRow("texttop any case") << "<IMG SRC=a.gif align=TextTop>" << false << texttop;
        // An alignment the dialog does not know changes nothing, so the one from the start fields
        // stays.
        QTest::newRow("unknown alignment keeps the start") << "<IMG SRC=a.gif ALIGN=center>" << false << Image("a.gif");
        TImgFields lines = Image("a.gif");
        lines.Align = iaRight;
        lines.Width = QStringLiteral("5");
        // Line breaks separate attributes just as blanks do.
        QTest::newRow("a tag over lines") << "<IMG\r\nSRC=\"a.gif\"\r\nALIGN=right\r\nWIDTH=5>" << false << lines;
        // A tag cut off before its closing bracket still gives the attributes read so far, the
        // last one included.
        TImgFields cut = Image("a.gif");
        cut.Border = QStringLiteral("3");
        QTest::newRow("no >") << "<IMG SRC=\"a.gif\" BORDER=3" << false << cut;
        TImgFields input = Image("go.gif");
        input.FormImage = true;
        input.Name = QStringLiteral("go");
        QTest::newRow("form image") << "<input type=\"image\" src=\"go.gif\" name=\"go\">" << true << input;
        TImgFields events = Image("a.gif");
        // The bracket inside the quoted code must not end the tag, since ONLOAD stands behind it.
        // onChange is expected to leave nothing in the fields.
        events.Events[evClick] = QStringLiteral("if (a > b) go()");
        events.Events[evLoad] = QStringLiteral("l()");
        QTest::newRow("events") << "<IMG SRC=\"a.gif\" onclick=\"if (a > b) go()\" ONLOAD=\"l()\" onChange=\"no\">"
                                << false << events;
        // Each word here would count as an attribute if it stood outside quotes. Inside a value it
        // must set neither the map flag nor a width nor a loop.
        TImgFields names = Image("ismap controls.gif");
        names.Alt = QStringLiteral("WIDTH=5 LOOP=-1");
        QTest::newRow("names inside values are not attributes")
            << "<IMG SRC=\"ismap controls.gif\" ALT=\"WIDTH=5 LOOP=-1\">" << false << names;
        QTest::newRow("no tag") << "<P>no image</P>" << false << TImgFields();
    }

    void read()
    {
        QFETCH(QString, tag);
        QFETCH(bool, formImage);
        QFETCH(TImgFields, fields);
        // Reading fills in a copy of the start fields, so the kind of image has to be set here
        // beforehand.
        TImgFields start;
        start.FormImage = formImage;
        bool found = false;
        const TImgFields r = ReadImgTag(tag, start, &found);
        // Works out from the tag text whether an image should be found. The last row holds the
        // word image, which contains neither IMG nor INPUT, so there the expected answer is false
        // and the fields stay at the start.
        QCOMPARE(found, tag.contains(QLatin1String("IMG"), Qt::CaseInsensitive)
                            || tag.contains(QLatin1String("INPUT"), Qt::CaseInsensitive));
        QCOMPARE(r.Source, fields.Source);
        QCOMPARE(r.LowSource, fields.LowSource);
        QCOMPARE(r.Alt, fields.Alt);
        QCOMPARE(r.Width, fields.Width);
        QCOMPARE(r.Border, fields.Border);
        QCOMPARE(r.Align, fields.Align);
        if (fields.Video.Source.isEmpty())
            fields.Video = r.Video; // the loop of a tag without video is not written again
        QCOMPARE(r.Video.Source, fields.Video.Source);
        QVERIFY(r == fields);
    }

    void editRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("border");
        QTest::newRow("number") << "120" << "120" << "120";
        QTest::newRow("empty") << "" << "" << "0";
        // A refused size falls back to the number handed in by the caller, here 77, while a
        // refused border becomes 0.
        QTest::newRow("negative") << "-5" << "77" << "0";
        QTest::newRow("not a number") << "abc" << "77" << "0";
        // Too large a number is capped and not refused, and the two limits differ: 9999 for a
        // size, 999 for a border.
        QTest::newRow("over 9999") << "12345" << "9999" << "999";
        QTest::newRow("per cent") << "50%" << "50%" << "0";
        // A percentage over 100 is refused and not capped, so the fallback appears instead of
        // 100%.
        QTest::newRow("per cent over 100") << "150%" << "77" << "0";
    }

    void editRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, size);
        QFETCH(QString, border);
        // The fallback 77 occurs in none of the texts, so a result of 77 can only come from it.
        QCOMPARE(ImgSizeText(text, 77), size);
        QCOMPARE(ImgBorderText(text), border);
    }

    void reeditThroughTheLauncher_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("back");
        // Counts the missing files the dialog asks about when OK is pressed: one for the source
        // and one more for a low source. The video row stays at 1, so its missing v.avi raises no
        // question.
        QTest::addColumn<int>("questions");
        // The tag is rewritten with SRC in front of LOWSRC, as BuildImgTag orders them.
        QTest::newRow("LOWSRC before SRC") << "Image3" << "<IMG LOWSRC=\"l.gif\" SRC=\"a.gif\" BORDER=0>"
                                           << "<IMG SRC=\"a.gif\" LOWSRC=\"l.gif\" BORDER=0>" << 2;
        QTest::newRow("lowsrc after src") << "Image3" << "<img src=\"a.gif\" lowsrc=\"l.gif\">"
                                          << "<IMG src=\"a.gif\" lowsrc=\"l.gif\" BORDER=0>" << 2;
        // The missing border is added after the source, and everything else keeps its spelling,
        // even the empty alt, the single quotes and the closing slash.
        QTest::newRow("attributes the dialog does not show")
            << "Image3" << "<img class=\"align-center\" alt=\"\" src='a.gif' style=\"width: 60%;\" />"
            << "<IMG src='a.gif' BORDER=0 class=\"align-center\" alt=\"\" style=\"width: 60%;\" />" << 1;
        // This tag already has the form and order the dialog writes, so pressing OK without a
        // change must give it back letter for letter.
        const QString video = QStringLiteral("<IMG SRC=\"a.gif\" BORDER=1 WIDTH=50% HEIGHT=20 ALT=\"a b\" "
                                             "ALIGN=absmiddle DYNSRC=\"v.avi\" LOOP=-1 START=MOUSEOVER CONTROLS "
                                             "onClick=\"if (a > b) c()\" onMouseOver=\"d()\">");
        QTest::newRow("video, events, absmiddle, per cent") << "Image3" << video << video << 1;
        QTest::newRow("form image, LOWSRC before SRC")
            << "Imagedeformulaire1" << "<INPUT TYPE=\"image\" LOWSRC=\"l.gif\" SRC=\"a.gif\" BORDER=0 onClick=\"x()\">"
            << "<INPUT TYPE=\"image\" SRC=\"a.gif\" LOWSRC=\"l.gif\" BORDER=0 onClick=\"x()\">" << 2;
        // TYPE stays as the author wrote it, without quotes and in capitals, though a new form
        // image gets it in quotes.
        QTest::newRow("form image, unquoted type") << "Imagedeformulaire1"
                                                   << "<INPUT TYPE=IMAGE SRC=\"a.gif\" LOWSRC=\"l.gif\" ISMAP>"
                                                   << "<INPUT TYPE=IMAGE SRC=\"a.gif\" LOWSRC=\"l.gif\" BORDER=0 ISMAP>"
                                                   << 2;
    }

    void reeditThroughTheLauncher()
    {
        QFETCH(QString, command);
        QFETCH(QString, tag);
        QFETCH(QString, back);
        QFETCH(int, questions);
        // Inside a form: the form image is only replaced.
        const QString page = QLatin1String("<FORM>\r\n<P>a</P>\r\n|x ") + tag + QLatin1String(" y|\r\n</FORM>");
        TMDIChild *c = Document(page);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            // Checks in order that the right dialog opened, that both globals point to it and its
            // own event dialog, and that it knows it is editing a tag. The cast comes first
            // because the other checks read through its result.
            if (!h || h != ImgSrcFrm || EventsFrm != h->Events() || h->EditExisting != 1)
                return int(mrNone);
            h->Button1->click();
            return h->result();
        });
        // The answers wait in a queue and are used up when OK raises its questions, so they must
        // be there before the command runs.
        for (int i = 0; i < questions; ++i)
            script.answer(IDYES);
        f->Item(command)->trigger();
        QCOMPARE(script.unexpected(), 0);
        // Together with the check above this pins the number of questions: one too many would be
        // unexpected, one too few would leave an answer waiting.
        QCOMPARE(script.pending(), 0);
        QCOMPARE(ImgSrcFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
        QCOMPARE(Marked(c), QLatin1String("<FORM>\r\n<P>a</P>\r\nx ") + back + QLatin1String("| y\r\n</FORM>"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        f->AnnulerBtnClick(nullptr);
        // One undo has to bring back the page as it was, with the tag in its first spelling, and
        // the next line shows that no second step remains.
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
    }

    void popupEditCommandOpensTheImage()
    {
        // The caret stands inside the tag and nothing is selected, so the command has to find the
        // bounds of the tag by itself.
        TMDIChild *c = Document(QStringLiteral("a <IM|G SRC=\"a.gif\" ALIGN=right> b"));
        // Set by hand because no popup menu is opened here; the edit command is called directly
        // afterwards.
        f->ContextTagName = QStringLiteral("IMG");
        QVERIFY(f->CanEditTag(QStringLiteral("IMG")));
        QString seen;
        DialogScript script;
        script.modal([&seen](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            if (!h)
                return int(mrNone);
            // Noted before anything is changed, so that it shows what the dialog read from the
            // tag: the source and the right alignment.
            seen = h->ComboBox1->currentText() + u'|' + QString::number(h->Alignment());
            h->AlignItems[iaTop]->trigger();
            h->Button1->click();
            return h->result();
        });
        // The file a.gif does not exist, and Yes to the question lets the dialog close all the
        // same.
        script.answer(IDYES);
        f->Commande1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(seen, QStringLiteral("a.gif|%1").arg(iaRight));
        QCOMPARE(Marked(c), QStringLiteral("a <IMG SRC=\"a.gif\" BORDER=0 ALIGN=top>| b"));
    }

    void newImageFromTheIconBarAndMessages()
    {
        TMDIChild *c = Document(QStringLiteral("a |words| b"));
        TFlatButton *button = IconBarButton(f, QStringLiteral("Image"));
        QVERIFY(button && button->isEnabled());
        const QString png = SmallPng();
        DialogScript script;
        script.modal([&png](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            if (!h || h->FormImage != 0 || h->EditExisting != 0)
                return int(mrNone);
            // No source: message 40, the dialog stays.
            h->Button1->click();
            if (h->result() != mrNone)
                return int(mrNone);
            h->ComboBox1->setEditText(png);
            // Entering a readable file fills in its natural size without further action, here 40 x
            // 30.
            if (h->EditWidth->Text() != QLatin1String("40") || h->EditHeight->Text() != QLatin1String("30"))
                return int(mrNone);
            h->Edit2->setText(QStringLiteral("Red"));
            h->Button1->click();
            return h->result();
        });
        // Serves the one message about the empty source. The second press of OK raises nothing,
        // because the file exists.
        script.answer(IDOK);
        button->Click();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(40)});
        // The words were not an image: the selection shrank, nothing replaced.
        QCOMPARE(Marked(c), "a <IMG SRC=\"" + png + "\" BORDER=0 WIDTH=40 HEIGHT=30 ALT=\"Red\">|words b");
    }

    // Each row fills either the menu item or the button hint, and the empty one tells the test
    // which way to take. Both ways must lead to the same mode.
    void commandsChooseTheMode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("formImage");
        QTest::newRow("menu image") << "Image3" << "" << 0;
        QTest::newRow("menu form image") << "Imagedeformulaire1" << "" << 1;
        QTest::newRow("button image") << "" << "Image" << 0;
        QTest::newRow("button form image") << "" << "Form Image" << 1;
    }

    void commandsChooseTheMode()
    {
        QFETCH(QString, item);
        QFETCH(QString, hint);
        QFETCH(int, formImage);
        Document(QStringLiteral("|"));
        // Starts at -1, which is neither mode, so a dialog that never opened or was called
        // differently cannot pass for an ordinary image.
        int mode = -1;
        DialogScript script;
        script.modal([&mode](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            mode = h && h->CallerMode == 1 ? h->FormImage : -1;
            h->Button2->click();
            return h->result();
        });
        if (item.isEmpty()) {
            TFlatButton *b = IconBarButton(f, hint);
            QVERIFY(b && b->isEnabled());
            b->Click();
        } else {
            f->Item(item)->trigger();
        }
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(mode, formImage);
    }

    void browseShowsThePicture()
    {
        // The page and the picture are put in the same folder, which is why the chosen file is
        // expected as the bare name pic.png and not with its full path.
        const QString folder = NewFolder(QStringLiteral("browse"));
        QImage image(24, 18, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(folder + QStringLiteral("/pic.png"), "PNG"));
        TMDIChild *c = OpenFile(f, folder + QStringLiteral("/page.html"), QByteArray("<P>x</P>"));
        QVERIFY(c);
        // Puts the caret at the very start, so the new tag is expected in front of the paragraph.
        c->Memo1->SetSel(0, 0);
        QStringList seen;
        DialogScript script;
        script.modal([&seen](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            h->SpeedButton3->click();
            seen << h->ComboBox1->currentText() << h->EditWidth->Text() + u'x' + h->EditHeight->Text();
            // isVisibleTo asks whether the frame would show within the dialog, which does not
            // depend on the state of the windows around it.
            seen << QString::number(h->MultiImage1->Picture().width()) << QString::number(h->Shape1->isVisibleTo(h));
            // A cancelled choice leaves the source as it was.
            h->SpeedButton3->click();
            seen << h->ComboBox1->currentText();
            h->Button1->click();
            return h->result();
        });
        // The first press of the browse button takes this file and the second takes the cancel, so
        // the order of these two lines matters.
        script.files({folder + QStringLiteral("/pic.png")});
        script.cancel();
        f->Item(QStringLiteral("Image3"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(seen, (QStringList{"pic.png", "24x18", "24", "1", "pic.png"}));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<IMG SRC=\"pic.png\" BORDER=0 WIDTH=24 HEIGHT=18><P>x</P>"));
    }

    // No to the missing file question must leave the dialog open with its result still mrNone.
    // Only the second button then closes it, and the document must not have changed.
    void missingFileQuestionNoKeepsTheDialog()
    {
        TMDIChild *c = Document(QStringLiteral("a | b"));
        DialogScript script;
        int firstResult = -1;
        script.modal([&firstResult](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            h->ComboBox1->setEditText(QStringLiteral("nowhere.gif"));
            h->Button1->click(); // answered No
            firstResult = h->result();
            h->Button2->click();
            return h->result();
        });
        script.answer(IDNO);
        f->Item(QStringLiteral("Image3"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(75)});
        QCOMPARE(firstResult, int(mrNone));
        QCOMPARE(Marked(c), QStringLiteral("a | b"));
    }

    void formImageOutsideAFormGetsItsForm()
    {
        TMDIChild *c = Document(QStringLiteral("<P>a</P>\r\n|\r\n<P>b</P>"));
        const QString png = SmallPng();
        QString selected;
        DialogScript script;
        script.modal([&png](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            // A form image has its own title and hides two controls of the ordinary image dialog,
            // among them the button that opens the video page.
            if (!h || h->FormImage != 1 || h->windowTitle() != QLatin1String("Form image") || h->CheckBox1->isVisible()
                || h->SpeedButton5->isVisible())
                return int(mrNone);
            h->ComboBox1->setEditText(png);
            // Zero in both fields suppresses WIDTH and HEIGHT, which would otherwise be 40 and 30
            // from the picture.
            h->EditWidth->SetText(QStringLiteral("0"));
            h->EditHeight->SetText(QStringLiteral("0"));
            h->Button1->click();
            return h->result();
        });
        // With no form around the caret, the form dialog opens as a second step after the image
        // dialog has closed with OK.
        script.modal([this, &selected](QDialog *D) {
            auto *form = qobject_cast<TFormeFrm *>(D);
            if (!form)
                return int(mrNone);
            // The new image and its line break must be the selection at this moment, because that
            // is the text the form is put around.
            selected = f->GetEditorSelText();
            form->Button1->click();
            return form->result();
        });
        f->Item(QStringLiteral("Imagedeformulaire1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        const QString input = "<INPUT TYPE=\"image\" SRC=\"" + png + "\" BORDER=0>";
        QCOMPARE(selected, input + QLatin1String("\r\n"));
        // On failure the whole text is printed, since a missing form alone would not show what was
        // inserted instead.
        QVERIFY2(c->Memo1->Text().contains(QLatin1String("<FORM")), qPrintable(c->Memo1->Text()));
        QVERIFY(c->Memo1->Text().contains(input + QLatin1String("\r\n")));
        QVERIFY(c->Memo1->Text().contains(QLatin1String("</FORM>")));
    }

    void formImageInsideAFormIsOnlyInserted()
    {
        // The caret stands on an empty line within a form, so no second dialog is scripted, and
        // one that opened would count as unexpected.
        TMDIChild *c = Document(QStringLiteral("<FORM ACTION=x>\r\n|\r\n</FORM>"));
        const QString png = SmallPng();
        DialogScript script;
        script.modal([&png](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            h->ComboBox1->setEditText(png);
            h->Button1->click();
            return h->result();
        });
        f->Item(QStringLiteral("Imagedeformulaire1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        // The image brings its own line break, and the caret lands behind it on the line that was
        // empty.
        QCOMPARE(Marked(c), "<FORM ACTION=x>\r\n<INPUT TYPE=\"image\" SRC=\"" + png
                                + "\" BORDER=0 WIDTH=40 HEIGHT=30>\r\n|\r\n</FORM>");
        // One undo step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<FORM ACTION=x>\r\n\r\n</FORM>"));
    }

    void videoPageKeepsTheEventCodes()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        const QString png = SmallPng();
        DialogScript script;
        QStringList seen;
        // Three dialogs are scripted in the order they open: the image dialog, then the event
        // dialog and the media dialog, both opened from within the first script. Each click that
        // opens one returns only when it has closed.
        script.modal([&](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            h->ComboBox1->setEditText(png);
            h->ScriptBtn->click();
            h->SpeedButton5->Click();
            // While the media dialog is open, EventsFrm points to that dialog's own event dialog.
            // It must be back on the image's one here, or the handlers would be taken from the
            // wrong place.
            seen << (EventsFrm == h->Events() ? "own events" : "other events");
            seen << h->Events()->EventCode[evClick];
            // The media dialog hands its result over through these globals and not through the
            // image dialog's fields.
            seen << VideoSource + u' ' + QString::number(VideoLoop) + u' ' + QString::number(VideoControls) + u' '
                        + QString::number(VideoStartOnMouseOver);
            h->Button1->click();
            return h->result();
        });
        script.modal([](QDialog *D) {
            auto *e = qobject_cast<TEventsFrm *>(D);
            e->EventButtons[evClick]->click();
            e->Edit1->setText(QStringLiteral("go()"));
            e->Button1->click();
            return e->result();
        });
        script.modal([&seen](QDialog *D) {
            auto *m = qobject_cast<TEmbedFrm *>(D);
            // Called for an image, the media dialog offers a single page, the video one.
            if (!m || m->SoundPgCtrl->count() != 1 || m->SoundPgCtrl->ActivePage() != m->TabSheet3)
                return int(mrNone);
            // This entry comes first in the list, since the media dialog runs inside the click and
            // is finished before the image script adds its own. It reads an empty source and a
            // loop of 1.
            seen << m->ComboBox3->currentText() + u'|' + m->Edit2->Text();
            // The media dialog's own event dialog.
            if (EventsFrm != m->Events())
                return int(mrNone);
            m->ComboBox3->setEditText(QStringLiteral("clip.avi"));
            m->Edit2->SetText(QStringLiteral("-1"));
            m->CheckBox3->setChecked(true);
            m->RadioGroup3->SetItemIndex(1);
            m->Button1->click(); // the missing file: answered Yes
            return m->result();
        });
        script.answer(IDYES);
        f->Item(QStringLiteral("Image3"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(75)});
        // The order follows the nesting: the media dialog's values on opening, then the event
        // owner, the kept handler and the video globals.
        QCOMPARE(seen, (QStringList{"|1", "own events", "go()", "clip.avi -1 1 1"}));
        QCOMPARE(Marked(c), "<IMG SRC=\"" + png
                                + "\" BORDER=0 WIDTH=40 HEIGHT=30 DYNSRC=\"clip.avi\" LOOP=-1 START=MOUSEOVER CONTROLS "
                                  "onClick=\"go()\">|");
        // The video outlives the dialog, until "Erase All" (a new image).
        QCOMPARE(VideoSource, QStringLiteral("clip.avi"));
        // Showing a dialog for a new image clears the video left by the one before, so the next
        // image does not inherit it.
        TImgSrcFrm again;
        again.show();
        QCOMPARE(VideoSource, QString());
        QCOMPARE(VideoLoop, 1);
    }

    void videoPageCancelAndEmptySource()
    {
        // A video left from earlier has to be there first, otherwise an empty source at the end
        // would prove nothing.
        VideoSource = QStringLiteral("old.avi");
        TImgSrcFrm h;
        h.EditExisting = 1; // nothing selected: starts from the defaults
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *m = qobject_cast<TEmbedFrm *>(D);
            // Emptying the source is the way to remove a video. It raises the same question as a
            // missing file, and Yes accepts it.
            m->ComboBox3->setEditText(QString());
            m->Button1->click(); // empty source: the question, Yes
            return m->result();
        });
        script.answer(IDYES);
        h.show();
        h.SpeedButton5Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(75)});
        QCOMPARE(VideoSource, QString());
        h.ComboBox1->setEditText(QStringLiteral("a.gif"));
        // With the video source gone, the tag must hold neither DYNSRC nor the attributes that
        // depend on it.
        QCOMPARE(BuildImgTag(h.Fields(), QString()), QStringLiteral("<IMG SRC=\"a.gif\" BORDER=0>"));
    }

    void callerModeZeroOnlyBuildsTheTag()
    {
        TMDIChild *c = Document(QStringLiteral("a |sel| b"));
        // The tag comes from SelectedText and not from the selection in the document, which is set
        // to other text to show the difference.
        f->SelectedText = QStringLiteral("<IMG SRC=\"m.gif\" USEMAP=\"#m\" ALIGN=left>");
        TImgSrcFrm h;
        // With a caller mode of 0 the dialog leaves its result in TagText for the caller and
        // inserts nothing. The last two checks therefore expect the document untouched and no undo
        // step.
        h.CallerMode = 0;
        h.FormImage = 0;
        h.EditExisting = 1;
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *i = qobject_cast<TImgSrcFrm *>(D);
            i->EditBorder->SetText(QStringLiteral("2"));
            i->Button1->click();
            return i->result();
        });
        script.answer(IDYES);
        QCOMPARE(ShowModal(&h), int(mrOk));
        QCOMPARE(script.unexpected(), 0);
        // Its map stays: the image dialog does not show it.
        QCOMPARE(h.TagText, QStringLiteral("<IMG SRC=\"m.gif\" BORDER=2 ALIGN=left USEMAP=\"#m\">"));
        QCOMPARE(Marked(c), QStringLiteral("a |sel| b"));
        QVERIFY(!f->CanUndo());
    }

    // Two formats with different natural sizes, so that the geometry below cannot pass by fixed
    // numbers.
    void previewGeometry_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("natural");
        QTest::newRow("png") << SmallPng() << QSize(40, 30);
        QTest::newRow("gif") << Plasma() << QSize(97, 61);
    }

    void previewGeometry()
    {
        QFETCH(QString, file);
        QFETCH(QSize, natural);
        TImgSrcFrm h;
        h.show();
        QVERIFY(h.width() >= 544 && h.height() >= 354);
        h.ComboBox1->setEditText(file);
        QCOMPARE(h.EditWidth->Text(), QString::number(natural.width()));
        QCOMPARE(h.EditHeight->Text(), QString::number(natural.height()));
        QVERIFY(h.RadioButton1->isChecked());
        QCOMPARE(h.MultiImage1->Picture().size(), natural);
        h.EditBorder->SetText(QStringLiteral("3"));
        h.HSpaceEdit->setText(QStringLiteral("5"));
        h.VspaceEdit->setText(QStringLiteral("7"));
        QVERIFY(h.Shape1->isVisibleTo(&h) && h.MultiImage1->isVisibleTo(&h));
        // The frame starts at 1 plus the space: 1 + 5 = 6 across and 1 + 7 = 8 down. The picture
        // lies a border of 3 further in, at 9 and 11. The frame is larger by the border on both
        // sides, so 40 x 30 gives 46 x 36.
        QCOMPARE(h.MultiImage1->geometry(), QRect(QPoint(9, 11), natural));
        QCOMPARE(h.Shape1->geometry(), QRect(6, 8, natural.width() + 6, natural.height() + 6));
        // A size typed stretches the picture; a bad one takes the picture's.
        h.EditWidth->SetText(QStringLiteral("20"));
        QCOMPARE(h.MultiImage1->width(), 20);
        // The frame follows the stretched picture: 20 + 2 * 3 = 26.
        QCOMPARE(h.Shape1->width(), 26);
        h.EditWidth->SetText(QStringLiteral("x"));
        // The bad text gives way to the width the picture has at that moment, 20 after the stretch
        // above, and not to its natural width.
        QCOMPARE(h.EditWidth->Text(), QStringLiteral("20"));
        h.EditHeight->SetText(QStringLiteral("99999"));
        // A number that is too large is still a number, so it is capped at 9999 and does not fall
        // back to the picture's height.
        QCOMPARE(h.EditHeight->Text(), QStringLiteral("9999"));
        h.EditBorder->SetText(QStringLiteral("-2"));
        QCOMPARE(h.EditBorder->Text(), QStringLiteral("0"));
        // The upper panel hides and comes back.
        h.SpeedButton6->click();
        QVERIFY(!h.Panel1->isVisible());
        h.SpeedButton6->click();
        QVERIFY(h.Panel1->isVisible());
    }

    void lowImage()
    {
        TImgSrcFrm h;
        h.show();
        // There is nothing to switch to until a low source is given, so the choice starts out
        // disabled.
        QVERIFY(!h.RadioButton2->isEnabled());
        h.ComboBox1->setEditText(SmallPng());
        h.ComboBox2->setEditText(Plasma());
        // Entering a readable low source both enables the choice and selects it, so the preview
        // and the size fields change to 97 x 61 at once.
        QVERIFY(h.RadioButton2->isEnabled() && h.RadioButton2->isChecked());
        QCOMPARE(h.EditWidth->Text(), QStringLiteral("97"));
        QCOMPARE(h.MultiImage1->Picture().size(), QSize(97, 61));
        h.RadioButton1->click();
        QCOMPARE(h.MultiImage1->Picture().size(), QSize(40, 30));
        // The size fields follow the picture on show, so the switch back to the main picture also
        // brings back its width.
        QCOMPARE(h.EditWidth->Text(), QStringLiteral("40"));
        h.RadioButton2->click();
        QCOMPARE(h.MultiImage1->Picture().size(), QSize(97, 61));
        // The low source gone: the main picture again, "Low image" greyed.
        h.ComboBox2->setEditText(QString());
        QVERIFY(!h.RadioButton2->isEnabled() && h.RadioButton1->isChecked());
        QCOMPARE(h.MultiImage1->Picture().size(), QSize(40, 30));
    }

    void badPictures()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        const QString bad = WriteFile(QStringLiteral("bad.png"), QByteArray("not a picture at all"));
        DialogScript script;
        script.modal([&bad](QDialog *D) {
            auto *h = qobject_cast<TImgSrcFrm *>(D);
            // A missing file just leaves the preview empty. Only the next file, which exists but
            // cannot be read, brings a message, and the list of messages below shows that there
            // was one and no more.
            h->ComboBox1->setEditText(QStringLiteral("missing.png"));
            if (h->Shape1->isVisibleTo(h))
                return int(mrNone);
            h->ComboBox1->setEditText(bad); // the picture box says so
            if (h->Shape1->isVisibleTo(h))
                return int(mrNone);
            // The file exists, so OK asks nothing about it. No size is known for it, which is why
            // the tag has no WIDTH or HEIGHT.
            h->Button1->click();
            return h->result();
        });
        script.answer(IDOK);
        f->Item(QStringLiteral("Image3"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{QStringLiteral("Reading png file failed")});
        QCOMPARE(Marked(c), "<IMG SRC=\"" + bad + "\" BORDER=0>|");
    }

    void veryLargePicture()
    {
        TImgSrcFrm h;
        h.show();
        // The header alone asks for billions of bytes, so this checks that such a file ends in the
        // ordinary read error with an empty picture.
        const QString huge = WriteFile(QStringLiteral("huge.png"), HugePng(30000, 30000));
        DialogScript script;
        script.answer(IDOK);
        h.ComboBox1->setEditText(huge);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{QStringLiteral("Reading png file failed")});
        QVERIFY(h.MultiImage1->Picture().isNull());
        QVERIFY(!h.Shape1->isVisibleTo(&h));
        // A picture that cannot be shown may still be used: the source stays in the tag, only
        // without a size.
        QCOMPARE(BuildImgTag(h.Fields(), QString()), "<IMG SRC=\"" + huge + "\" BORDER=0>");
    }

    void alignmentMenuAndEraseAll()
    {
        TImgSrcFrm h;
        h.show();
        QCOMPARE(h.minimumSize(), QSize(544, 354));
        QCOMPARE(h.SpeedButton1->DropDownMenu(), h.PopupMenu1);
        QVERIFY(!h.iltemp->Picture(0).isNull());
        QCOMPARE(h.Alignment(), int(iaBottom));
        h.AlignItems[iaBaseline]->trigger();
        QCOMPARE(h.Alignment(), int(iaBaseline));
        // The alignments exclude one another, so choosing one must take the mark off the one
        // before.
        QVERIFY(!h.AlignItems[iaBottom]->isChecked());
        h.ComboBox1->setEditText(QStringLiteral("keep.gif"));
        h.Edit1->setText(QStringLiteral("kept"));
        h.EditBorder->SetText(QStringLiteral("4"));
        // Set after the dialog is shown, because showing a new image clears the video and the
        // check at the end would then prove nothing.
        VideoSource = QStringLiteral("v.avi");
        h.ParDefautBtn->Click();
        QCOMPARE(h.Alignment(), int(iaBottom));
        QCOMPARE(h.EditBorder->Text(), QStringLiteral("0"));
        // Erasing resets the alignment, the border and the video but leaves the source and the
        // text of Edit1 alone.
        QCOMPARE(h.ComboBox1->currentText(), QStringLiteral("keep.gif"));
        QCOMPARE(h.Edit1->text(), QStringLiteral("kept"));
        QCOMPARE(VideoSource, QString());
    }

    void help()
    {
        TImgSrcFrm h;
        h.BitBtn3->click();
        QVERIFY(MoravelTopicShown(84));
        // The topic is chosen when the button is pressed, so the same dialog gives another page
        // once its mode has changed.
        h.FormImage = 1;
        h.BitBtn3->click();
        QVERIFY(MoravelTopicShown(52));
    }
};

TAVRION_TEST_MAIN(TestImgsrc)
#include "tst_imgsrc.moc"
