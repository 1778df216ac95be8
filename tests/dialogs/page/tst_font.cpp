// The font dialog: the texts its fields make, the fields a span gives, spans
// re-edited through the launcher in one undo step, the cell dialog's mode,
// the face list and its question, the blinking sample and the base font.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "FontSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Font.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <set>

using namespace platform;
using namespace testsupport;

// Checks the font dialog's text functions first, without a form: the size rule, building the begin
// and end texts, reading a span back into fields and rebuilding a span. TFontFields is the carrier
// between them, filled by the reader and used by the builder. The form tests then run the dialog
// with a DialogScript queued beforehand and compare the page, its selection and undo. CallerMode
// separates two uses of the form: with 1 the page is edited, with 0 the result is just left in
// BeginText and EndText.
Q_DECLARE_METATYPE(TFontFields)

namespace {

// Style indices by tag.
int Style(const char *Tag)
{
    for (int i = 0; i < FontStyleCount; ++i)
        if (qstrcmp(FontStyleInfo(i).Tag, Tag) == 0)
            return i;
    // The comparison is case-sensitive, so tags must be spelled in capitals as in the table. -1 is
    // no usable index: the callers convert the result straight to size_t, so a tag passed here has
    // to exist.
    return -1;
}

// Styles are set as flags, so the order in which a row lists them has no effect. An invalid
// QColor() stands for no colour, and size "3" is the one the builder leaves unwritten. Handlers
// and BaseFont keep their defaults and are set by the rows that need them.
TFontFields Font(QStringList Faces, const char *Size, QColor Color, std::initializer_list<const char *> Styles)
{
    TFontFields f;
    f.Faces = Faces;
    f.Size = QLatin1String(Size);
    f.Color = Color;
    for (const char *s : Styles)
        f.Styles[size_t(Style(s))] = true;
    return f;
}

} // namespace

class TestFont : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void styleTable()
    {
        // Every style is examined once, in its own place.
        QCOMPARE(FontStyleInfo(0).Tag, "B");
        QCOMPARE(FontStyleInfo(23).Tag, "DFN");
        // The reading order is a list of indices into the table and differs from the table's own
        // order: its second entry is BIG and its last is XMP, whereas the table ends with DFN.
        const auto &order = FontStyleReadOrder();
        QCOMPARE(FontStyleInfo(order[0]).Tag, "B");
        QCOMPARE(FontStyleInfo(order[1]).Tag, "BIG");
        QCOMPARE(FontStyleInfo(order[23]).Tag, "XMP");
        // A repeated index would make the set smaller than the table, which would also mean that
        // some style is never looked for.
        QCOMPARE(std::set<int>(order.begin(), order.end()).size(), size_t(FontStyleCount));
    }

    // An unsigned text is forced into 1 to 7, and what is not a number becomes 1. A signed text is
    // relative to 3 and kept as typed; only the sample is limited. So +1 is drawn at 4, -5 would
    // be -2 and is drawn at 1, and +9 would be 12 and is drawn at 7.
    void sizeRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("sample");
        QTest::newRow("3") << "3" << "3" << 3;
        QTest::newRow("8 is 7") << "8" << "7" << 7;
        QTest::newRow("0 is 1") << "0" << "1" << 1;
        QTest::newRow("letters are 1") << "x" << "1" << 1;
        QTest::newRow("empty is 1") << "" << "1" << 1;
        QTest::newRow("+1 stays") << "+1" << "+1" << 4;
        QTest::newRow("-1 stays") << "-1" << "-1" << 2;
        QTest::newRow("-5 stays, the sample at 1") << "-5" << "-5" << 1;
        QTest::newRow("+9 stays, the sample at 7") << "+9" << "+9" << 7;
    }

    void sizeRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(int, sample);
        QCOMPARE(FontSizeText(text), kept);
        // The sample size is taken from the kept text, not the typed one, as in the form, where
        // the field has already been corrected: for "8" the function receives "7".
        QCOMPARE(FontSampleSize(kept), sample);
    }

    // The events column holds handler text ready to paste, with its own leading space. Begin and
    // end are the two texts that go round the selection, and both stay empty when there is nothing
    // to say.
    void build_data()
    {
        QTest::addColumn<TFontFields>("fields");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::newRow("nothing") << TFontFields() << "" << "" << "";
        // The styles are listed as I, B but written as B, I: the builder follows the table, not
        // the caller. The end text closes them in reverse, so the tags nest properly inside FONT.
        QTest::newRow("the example") << Font({"Arial"}, "4", QColor(255, 0, 0), {"I", "B"}) << ""
                                     << "<FONT FACE=\"Arial\" SIZE=4 COLOR=\"#FF0000\"><B><I>" << "</I></B></FONT>";
        // Each face has its own pair of quotes, with the comma between them and not inside. The
        // reader has to understand this form too, since the dialog reopens what it wrote.
        QTest::newRow("two faces") << Font({"Arial", "Times New Roman"}, "3", QColor(), {}) << ""
                                   << "<FONT FACE=\"Arial\",\"Times New Roman\">" << "</FONT>";
        QTest::newRow("a quote in a face") << Font({"My \"Best\""}, "3", QColor(), {}) << ""
                                           << "<FONT FACE=\"My &quot;Best&quot;\">" << "</FONT>";
        // Styles need no FONT tag around them; one appears only when a face, a size other than 3,
        // a colour or a handler asks for it.
        QTest::newRow("styles alone") << Font({}, "3", QColor(), {"XMP", "U", "STRONG"}) << ""
                                      << "<STRONG><U><XMP>" << "</XMP></U></STRONG>";
        QTest::newRow("handlers alone make a tag") << TFontFields() << " onClick=\"a()\""
                                                   << "<FONT onClick=\"a()\">" << "</FONT>";
        QTest::newRow("signed size") << Font({}, "-2", QColor(), {}) << "" << "<FONT SIZE=-2>" << "</FONT>";
        // A base font has no end text, as BASEFONT encloses nothing, and the handlers passed in
        // are dropped.
        TFontFields base = Font({"Arial"}, "5", QColor(), {});
        base.BaseFont = true;
        QTest::newRow("base font, no handlers") << base << " onClick=\"a()\"" << "<BASEFONT FACE=\"Arial\" SIZE=5>"
                                                << "";
        TFontFields emptyBase;
        emptyBase.BaseFont = true;
        QTest::newRow("empty base font") << emptyBase << "" << "" << "";
    }

    void build()
    {
        QFETCH(TFontFields, fields);
        QFETCH(QString, events);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QString b, e;
        BuildFontText(fields, events, b, e);
        QCOMPARE(b, begin);
        QCOMPARE(e, end);
    }

    void read_data()
    {
        QTest::addColumn<QString>("span");
        QTest::addColumn<TFontFields>("fields");
        QTest::newRow("the example") << "<FONT FACE=\"Arial\" SIZE=4 COLOR=\"#FF0000\"><B><I>x</I></B></FONT>"
                                     << Font({"Arial"}, "4", QColor(255, 0, 0), {"B", "I"});
        // The inner font's face, colour and size 5 must not leak into the fields: just the size 2
        // of the opening tag counts.
        QTest::newRow("first tag only")
            << "<font size=2>a <font face=\"Courier\" color=\"#00FF00\" size=5>b</font>"
            << Font({}, "2", QColor(), {});
        QTest::newRow("signed size kept") << "<FONT SIZE=-1>x</FONT>" << Font({}, "-1", QColor(), {});
        QTest::newRow("size 9 is 7") << "<FONT SIZE=9>x</FONT>" << Font({}, "7", QColor(), {});
        // A style counts when both its tags are present, in whatever case. Sub with SUB is a pair;
        // TT is opened but never closed, so it stays unchecked.
        QTest::newRow("styles in any case, both tags")
            << "<FONT><strong>a</strong><Sub>b</SUB><TT>c</FONT>" << Font({}, "3", QColor(), {"STRONG", "SUB"});
        // A > inside quotes does not end the tag, so the SIZE behind the handler is still found.
        // The fields are made in a lambda because Font takes no handlers.
        QTest::newRow("a > in a handler") << "<FONT onClick=\"if (a > b) x()\" SIZE=2>y</FONT>"
                                          << [] {
                                                 TFontFields t = Font({}, "2", QColor(), {});
                                                 t.Events[evClick] = QStringLiteral("if (a > b) x()");
                                                 return t;
                                             }();
        QTest::newRow("handlers of the span's text are not read")
            << "<FONT>a <A onClick=\"x()\">b</A></FONT>" << Font({}, "3", QColor(), {});
        // Without a closing > the attributes that are there are still read.
        QTest::newRow("never closed") << "<FONT FACE=\"A\"" << Font({"A"}, "3", QColor(), {});
        // Verdana, Arial is one face here, since the comma stands inside the quotes. The SIZE=5 in
        // the title's value is text and not an attribute, so the size stays 3.
        QTest::newRow("faces in single quotes, a colour name")
            << "<font face='Verdana, Arial' color=Maroon title=\"SIZE=5\">x</font>"
            << Font({"Verdana, Arial"}, "3", QColor(0x80, 0, 0), {});
        QTest::newRow("unquoted face") << "<FONT FACE=Courier>x</FONT>" << Font({"Courier"}, "3", QColor(), {});
        // A face holding a double quote reads as the writer's "a quote in
        // a face" wrote it, and a face written so reads back the same.
        QTest::newRow("a quote in a face, as written")
            << "<FONT FACE=\"My &quot;Best&quot;\">x</FONT>" << Font({"My \"Best\""}, "3", QColor(), {});
        // An unquoted value runs on to the >, and a quote or bracket inside it belongs to the
        // face.
        QTest::newRow("a quote in an unquoted face") << "<FONT FACE=n\"(S>x</FONT>" << Font({"n\"(S"}, "3", QColor(), {});
        QTest::newRow("&quot; in a face in single quotes")
            << "<FONT FACE='a &quot;b&quot;'>x</FONT>" << Font({"a \"b\""}, "3", QColor(), {});
        // A face of the list ending in "=" hides no handler after it.
        QTest::newRow("a handler after a face list")
            << "<FONT FACE=\"Arial\",\"Times COLOR=\" onMouseOver=\"x()\">y</FONT>" << [] {
                   // The second face ends in text that looks like an attribute name. It must not
                   // be read as a colour, so the expected colour stays invalid.
                   TFontFields t = Font({"Arial", "Times COLOR="}, "3", QColor(), {});
                   t.Events[evMouseOver] = QStringLiteral("x()");
                   return t;
               }();
    }

    void read()
    {
        QFETCH(QString, span);
        QFETCH(TFontFields, fields);
        const TFontFields r = ReadFontSpan(span);
        QCOMPARE(r.Faces, fields.Faces);
        QCOMPARE(r.Size, fields.Size);
        QCOMPARE(r.Color, fields.Color);
        // The styles are compared one by one so that a failure names the tag. The whole comparison
        // after the loop then covers what has no check of its own, such as the handlers.
        for (int i = 0; i < FontStyleCount; ++i)
            QVERIFY2(r.Styles[size_t(i)] == fields.Styles[size_t(i)], FontStyleInfo(i).Tag);
        QVERIFY(r == fields);
    }

    // Rebuilding takes the old outer FONT tags and the paired style tags off the span and puts the
    // new begin and end round what is left.
    void rebuild_data()
    {
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("result");
        QTest::newRow("same") << "<FONT SIZE=2><B>x</B></FONT>" << "<FONT SIZE=2><B>" << "</B></FONT>"
                              << "<FONT SIZE=2><B>x</B></FONT>";
        QTest::newRow("lower case goes too") << "<font size=2><i>x</i></font>" << "<FONT SIZE=4>" << "</FONT>"
                                             << "<FONT SIZE=4>x</FONT>";
        // The B pair is gone because the new begin text does not bring it back. U is removed in
        // the same way and returns through the new texts, so it is not doubled.
        QTest::newRow("unchecked style goes") << "<FONT><B><U>x</U></B></FONT>" << "<U>" << "</U>" << "<U>x</U>";
        // A B without its closing tag is no pair and stays in the text. The empty new texts simply
        // take the old FONT away.
        QTest::newRow("a lone style tag stays") << "<FONT SIZE=2>a<B>b</FONT>" << "" << "" << "a<B>b";
        QTest::newRow("a > in the old tag") << "<FONT onClick=\"a > b\">x</FONT>" << "<FONT SIZE=1>" << "</FONT>"
                                            << "<FONT SIZE=1>x</FONT>";
        // There are two opening tags and one closing tag. The first opening and the closing one
        // are replaced, and the inner opening stays as it was.
        QTest::newRow("inner font stays") << "<FONT SIZE=2>a<FONT COLOR=red>b</FONT>" << "<FONT SIZE=3>" << "</FONT>"
                                          << "<FONT SIZE=3>a<FONT COLOR=red>b</FONT>";
    }

    void rebuild()
    {
        QFETCH(QString, span);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QString, result);
        QCOMPARE(RebuildFontSpan(span, begin, end), result);
    }

    // Pressing OK with no field changed must not lose anything. Apart from the outer tag's name,
    // which becomes capitals, the attributes, their quoting, unknown ones such as class, and the
    // inner tags come back as they stood.
    void reeditThroughTheLauncher_data()
    {
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("back");
        // This span joins the awkward cases: a list of faces, a signed size, a > and a comma
        // inside a handler, and a line break in the text.
        const QString own = QStringLiteral(
            "<FONT FACE=\"Arial\",\"Verdana\" SIZE=+1 COLOR=\"#FF0000\" onMouseOver=\"if (a > b) go(1, 2)\"><B><I>"
            "text\r\nover lines</I></B></FONT>");
        QTest::newRow("the dialog's own") << own << own;
        QTest::newRow("as written") << "<font size=\"2\"><em>x</em></font>" << "<FONT size=\"2\"><em>x</em></FONT>";
        QTest::newRow("styles stay where they stand") << "<font color=\"red\" class=note>Hello <b>world</b>!</font>"
                                                      << "<FONT color=\"red\" class=note>Hello <b>world</b>!</FONT>";
        QTest::newRow("a font without attributes it shows")
            << "<font class=\"x\" style='color: red'>y</font>" << "<FONT class=\"x\" style='color: red'>y</FONT>";
        QTest::newRow("fonts inside") << "<font size=4>a <font color=blue>b</font> c</font>"
                                      << "<FONT size=4>a <font color=blue>b</font> c</FONT>";
        // The handler is 300 characters long and has to come back whole, not cut to some field
        // length.
        const QString handler = QString(300, u'h');
        QTest::newRow("a long handler") << "<FONT onClick=\"" + handler + "\">x</FONT>"
                                        << "<FONT onClick=\"" + handler + "\">x</FONT>";
        QTest::newRow("handlers alone stay a font") << "<FONT onHelp=\"h()\">x</FONT>" << "<FONT onHelp=\"h()\">x</FONT>";
    }

    void reeditThroughTheLauncher()
    {
        QFETCH(QString, span);
        QFETCH(QString, back);
        // The selection is wider than the span. The text round it, "a " and " b", must stay
        // outside the new tag, and the expected result has one caret mark just behind the closing
        // FONT.
        const QString page = QLatin1String("<P>|a ") + span + QLatin1String(" b|</P>");
        TMDIChild *c = Document(page);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *form = static_cast<TFontFrm *>(D);
            // The launcher is expected to have set up the page-editing mode and both global form
            // pointers by the time the dialog runs. If not, the handler gives up with mrNone and
            // the page comparison fails.
            if (form != FontFrm || form->CallerMode != 1 || EventsFrm != form->Events())
                return int(mrNone);
            form->Button1->click();
            return form->result();
        });
        f->Item(QStringLiteral("Lettrage1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(FontFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
        QCOMPARE(Marked(c), QLatin1String("<P>a ") + back + QLatin1String("| b</P>"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        // Nothing is left to undo after a single step, so taking out the old span and putting in
        // the new one were recorded as one change.
        QVERIFY(!f->CanUndo());
    }

    void wrapsTheSelection()
    {
        TMDIChild *c = Document(QStringLiteral("a |word| b"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *form = static_cast<TFontFrm *>(D);
            form->Edit1->setText(QStringLiteral("5"));
            form->AttributPgCtrl->SetActivePage(form->TabSheet2);
            form->CheckBoxes[size_t(Style("B"))]->click();
            form->Button1->click();
            return form->result();
        });
        f->FontClick(nullptr);
        // The marks stay round the word itself, inside the new tags, and size 5 comes before the
        // style because FONT is the outer tag.
        QCOMPARE(Marked(c), QStringLiteral("a <FONT SIZE=5><B>|word|</B></FONT> b"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(Marked(c), QStringLiteral("a |word| b"));
    }

    void familyFromTwoFoundries()
    {
        // A family that two foundries offer is listed once by its plain
        // name, added without a question, and the page names it so.
        const QString family = FamilyFromTwoFoundries();
        if (family.isEmpty())
            QSKIP("no font file of this system could be loaded twice");
        TMDIChild *c = Document(QStringLiteral("a |word| b"));
        DialogScript script;
        QStringList listed;
        script.modal([&](QDialog *D) {
            auto *form = static_cast<TFontFrm *>(D);
            // Qt names a family offered by several foundries with the foundry in brackets after
            // it. The loop gathers both spellings, so a doubled or bracketed entry would show up
            // beside the plain one expected.
            for (int i = 0; i < form->FontName->count(); ++i) {
                const QString item = form->FontName->itemText(i);
                if (item == family || item.startsWith(family + QLatin1String(" [")))
                    listed << item;
            }
            form->FontName->setEditText(family);
            form->AjouterBtn->click();
            form->Button1->click();
            return form->result();
        });
        f->FontClick(nullptr);
        QCOMPARE(listed, QStringList{family});
        QCOMPARE(script.messages(), QStringList());
        QCOMPARE(Marked(c), QLatin1String("a <FONT FACE=\"") + family + QLatin1String("\">|word|</FONT> b"));
    }

    void cellDialogModeInsertsNothing()
    {
        // The cell dialog's mode: the texts are left for it, the page and
        // its selection (the table being edited) are not touched.
        TMDIChild *c = Document(QStringLiteral("|<TABLE><TR><TD><FONT SIZE=1><B>x</B></FONT></TD></TR></TABLE>|"));
        // The form is opened directly here and not by the launcher, so the selection's text is put
        // into the main window by hand.
        f->SelectedText = c->Memo1->SelText();
        TFontFrm form(f);
        form.CallerMode = 0;
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *font = static_cast<TFontFrm *>(D);
            // The selected text holds SIZE=1 and B, yet the form must start at 3 with B unchecked:
            // in this mode the selection is not read into the fields.
            if (font->Edit1->text() != QLatin1String("3") || font->CheckBoxes[0]->isChecked())
                return int(mrNone);
            font->Edit1->setText(QStringLiteral("6"));
            font->Button1->click();
            return font->result();
        });
        QCOMPARE(ShowModal(&form), int(mrOk));
        // The texts are read from the form after it has closed, which is how they can be used
        // without a change to the page.
        QCOMPARE(form.BeginText, QStringLiteral("<FONT SIZE=6>"));
        QCOMPARE(form.EndText, QStringLiteral("</FONT>"));
        QCOMPARE(Marked(c), QStringLiteral("|<TABLE><TR><TD><FONT SIZE=1><B>x</B></FONT></TD></TR></TABLE>|"));
        QVERIFY(!f->CanUndo());
    }

    void faceList()
    {
        TFontFrm form;
        form.show();
        QVERIFY(form.AjouterBtn->isEnabled()); // the sample's face is in the box
        const QString installed = QFontDatabase::families().value(0);
        QVERIFY(!installed.isEmpty());
        DialogScript script;
        form.FontName->setEditText(installed);
        form.AjouterBtn->click();
        // Adding a face empties the box, and an empty box in turn disables the button, so the same
        // face has to be entered again for another try.
        QCOMPARE(form.FontName->currentText(), QString());
        QVERIFY(!form.AjouterBtn->isEnabled());
        // A face not installed: asked; No adds nothing, Yes adds it once.
        script.answer(IDNO).answer(IDYES).answer(IDYES);
        const QString missing = QStringLiteral("No Such Face 123");
        form.FontName->setEditText(missing);
        form.AjouterBtn->click();
        QCOMPARE(form.FontList->count(), 1);
        QCOMPARE(script.messages(), QStringList{LoadStr(120) + missing + LoadStr(121)});
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        form.FontName->setEditText(missing);
        form.AjouterBtn->click();
        form.FontName->setEditText(missing);
        form.AjouterBtn->click();
        // Both later attempts were answered with Yes, but the list holds just the installed face
        // and one copy of the missing one.
        QCOMPARE(form.FontList->count(), 2);
        QCOMPARE(script.unexpected(), 0);
        // Up, down, erase.
        form.FontList->setCurrentRow(1);
        // Setting the row from code sends no mouse event, so the handler that updates the buttons
        // is called directly. Row 1 is the last of two: the face can move up or be erased, but not
        // move down.
        form.FontListMouseDown(form.FontList);
        QVERIFY(form.HautBtn->isEnabled() && !form.BasBtn->isEnabled() && form.EffacerBtn->isEnabled());
        form.HautBtn->click();
        QCOMPARE(form.FontList->item(0)->text(), missing);
        // After the move the face is in row 0 and the buttons have switched over without another
        // call to the mouse handler, so the move updates them itself.
        QVERIFY(!form.HautBtn->isEnabled() && form.BasBtn->isEnabled());
        form.BasBtn->click();
        QCOMPARE(form.FontList->item(1)->text(), missing);
        // The Delete key erases like the button. One face remains, yet all three buttons are off.
        QTest::keyClick(form.FontList, Qt::Key_Delete);
        QCOMPARE(form.FontList->count(), 1);
        QVERIFY(!form.EffacerBtn->isEnabled() && !form.HautBtn->isEnabled() && !form.BasBtn->isEnabled());
        // The attribute text starts with a space, so it can be appended directly after the tag
        // name.
        QCOMPARE(FontFaceAttribute({installed}), QLatin1String(" FACE=\"") + installed + u'"');
    }

    void sampleBlinkAndBaseFont()
    {
        TFontFrm form;
        form.show();
        // The list's rows count from 0 and the sizes from 1, so row 2 is size 3, shown at 10
        // points, and row 5 below puts 6 into the field, shown at 18.
        QCOMPARE(form.ListBox1->currentRow(), 2);
        QCOMPARE(form.Label3->font().pointSize(), 10);
        form.BitBtn1->click();
        QVERIFY(MoravelTopicShown(79));
        form.ListBox1->setCurrentRow(5);
        form.ListBox1Click(form.ListBox1);
        QCOMPARE(form.Edit1->text(), QStringLiteral("6"));
        QCOMPARE(form.Label3->font().pointSize(), 18);
        form.Edit1->setText(QStringLiteral("9"));
        // The size rule corrects the field as the text is set, so the 9 is never kept.
        QCOMPARE(form.Edit1->text(), QStringLiteral("7"));
        form.CheckBoxes[size_t(Style("I"))]->click();
        form.CheckBoxes[size_t(Style("TT"))]->click();
        QVERIFY(form.Label3->font().italic());
        // TT brings its own size: the sample drops to 8 points although the field says 7. The
        // italic style set just before still applies.
        QCOMPARE(form.Label3->font().pointSize(), 8);
        // Blinking: the timer runs while BLINK is checked, and stops with it
        // and when the dialog closes.
        form.ColorButton1->SetColor(QColor(0, 128, 0));
        QCheckBox *blink = form.CheckBoxes[size_t(Style("BLINK"))];
        blink->click();
        QVERIFY(form.Timer1->isActive());
        QCOMPARE(form.Timer1->interval(), 500);
        // The timer's handler is called directly, so the test need not wait out the 500 ms. One
        // call turns the sample text white.
        form.Timer1Timer(form.Timer1);
        QCOMPARE(form.Label3->palette().color(QPalette::WindowText), QColor(Qt::white));
        blink->click();
        QVERIFY(!form.Timer1->isActive());
        // Stopping has to put the chosen colour back, or the sample could be left in its white
        // phase.
        QCOMPARE(form.Label3->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        // BLINK is switched on again on purpose: the base font part below needs a running timer to
        // show that it stops and later starts again.
        blink->click();
        // Base font: styles kept aside, Script off; back, they return.
        form.ChkBaseFont->click();
        QCOMPARE(form.windowTitle(), LoadStr(352));
        QVERIFY(!form.BitBtnScript->isEnabled());
        form.BitBtn1->click();
        // The same help button led to topic 79 before; in base font mode it leads to 93.
        QVERIFY(MoravelTopicShown(93));
        QVERIFY(!form.Timer1->isActive());
        for (QCheckBox *b : form.CheckBoxes)
            QVERIFY(!b->isEnabled() && !b->isChecked());
        QString begin, end;
        BuildFontText(form.Fields(), QString(), begin, end);
        // Size 7 is the corrected 9 from above. The styles kept aside add nothing to the text,
        // even though they are still remembered.
        QCOMPARE(begin, QStringLiteral("<BASEFONT SIZE=7 COLOR=\"#008000\">"));
        form.ChkBaseFont->click();
        QCOMPARE(form.windowTitle(), QStringLiteral("Font"));
        QVERIFY(blink->isChecked() && form.CheckBoxes[size_t(Style("I"))]->isChecked());
        // The BLINK box comes back checked, and the timer has to restart with it, not just the
        // check mark return.
        QVERIFY(form.Timer1->isActive());
        form.Button2->click();
        QVERIFY(!form.Timer1->isActive());
    }

    void sampleLook()
    {
        std::array<bool, FontStyleCount> styles{};
        TFontSampleLook look = FontSampleLook(QStringLiteral("Arial"), QStringLiteral("3"), styles);
        QCOMPARE(look.Family, QStringLiteral("Arial"));
        QCOMPARE(look.PointSize, 10);
        styles[size_t(Style("SUP"))] = true;
        styles[size_t(Style("STRONG"))] = true;
        styles[size_t(Style("BLOCKQUOTE"))] = true;
        // Several styles act at once. SUP overrides the size, so the sample has 6 points in spite
        // of size 7, and shifts the text by -8; STRONG makes it bold and BLOCKQUOTE sets it to the
        // right.
        look = FontSampleLook(QStringLiteral("Arial"), QStringLiteral("7"), styles);
        QCOMPARE(look.PointSize, 6);
        QCOMPARE(look.Offset, -8);
        QVERIFY(look.Bold && look.RightAligned && !look.Italic);
        // The flags are cleared because each call sees the whole set: a SUP left over would still
        // shift the text and hold the size at 6, which is also LISTING's size.
        styles = {};
        styles[size_t(Style("LISTING"))] = true;
        look = FontSampleLook(QStringLiteral("Arial"), QStringLiteral("5"), styles);
        QCOMPARE(look.Family, QStringLiteral("Courrier New"));
        QCOMPARE(look.PointSize, 6);
        // LISTING stays set, so this checks which style wins: KBD takes the family over from it
        // and BIG the size, giving 18 points where LISTING alone gave 6.
        styles[size_t(Style("KBD"))] = true;
        styles[size_t(Style("BIG"))] = true;
        look = FontSampleLook(QStringLiteral("Arial"), QStringLiteral("5"), styles);
        QCOMPARE(look.Family, QStringLiteral("FixedSys"));
        QVERIFY(look.Monospace);
        QCOMPARE(look.PointSize, 18);
    }
};

TAVRION_TEST_MAIN(TestFont)
#include "tst_font.moc"
