// The frame properties dialog: its three modes (the pages kept, captions,
// what is hidden, the help topic), every record coming back through the
// dialog unchanged, the edits' rules as the user types, message 38 for a
// frame without source or name, the question on a source that does not
// exist, plain names, the browse button and the colour buttons.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/structure/Cadre.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform;
using namespace testsupport;

// The declaration lets the mode be held in a QVariant, which the addColumn and QFETCH calls of the
// data-driven tests need for their "mode" column.
Q_DECLARE_METATYPE(TCadreFrm::TMode)

namespace {

// A dialog on the page of Mode, holding Record, shown.
std::unique_ptr<TCadreFrm> Dialog(TCadreFrm::TMode Mode, const TFrameProperties &Record = TFrameProperties())
{
    auto d = std::make_unique<TCadreFrm>();
    // Two modes share TabSheet1, so the page alone does not tell them apart: Floating is what
    // separates a floating frame from a frame of a frameset. The page, Floating and Frame are all
    // set before show(), since the tests read the controls straight afterwards and expect the
    // record in them.
    d->CadrePgCtrl->SetActivePage(Mode == TCadreFrm::FrameSet ? d->TabSheet3 : d->TabSheet1);
    d->Floating = Mode == TCadreFrm::FloatingFrame ? 1 : 0;
    d->Frame = Record;
    d->show();
    return d;
}

// A record away from the defaults in every field.
TFrameProperties Unusual()
{
    // Width is in percent while Height is not, so one record covers both units. The fixed sizes
    // differ from the plain ones (120 and 77 against 40 and 300), so a mode that read or wrote the
    // wrong pair would show up when the records are compared. Name and Src are filled because an
    // accepted frame needs both.
    TFrameProperties r;
    r.FrameBorder = 0;
    r.BorderColor = QColor(0x12, 0x34, 0x56);
    r.MarginWidth = 3;
    r.MarginHeight = 0;
    r.Name = QStringLiteral("main_2");
    r.NoResize = true;
    r.Scrolling = 2;
    r.Src = QStringLiteral("page.htm");
    r.FrameSpacing = 0;
    r.Border = 12;
    r.Width = 40;
    r.WidthPercent = true;
    r.FixedHeight = 77;
    r.Height = 300;
    r.HeightPercent = false;
    r.HSpace = 4;
    r.FixedWidth = 120;
    r.VSpace = 9;
    r.Align = 3;
    return r;
}

QString HelpShown()
{
    const QString shown = Help::Instance().LastShown();
    // Keeps the last two parts of the path, so the result does not depend on where the help is
    // installed: a path ending in "/moravel/23.html" gives "moravel/23.html".
    return shown.section(u'/', -2);
}

} // namespace

// Qt Test runs initTestCase first, then the slots in the order declared, and calls a slot once for
// each row its "_data" partner adds. The tests share the working directory set to m_folder, so one
// that moves it has to put it back, as browse() does.
class TestCadre : public QObject
{
    Q_OBJECT
    QString m_folder;

private Q_SLOTS:
    void initTestCase();
    void modes_data();
    void modes();
    void roundTrip_data();
    void roundTrip();
    void frameSetLeavesFrameFields();
    void guards_data();
    void guards();
    void typedKeyByKey();
    void percentLimitsTheSizes();
    void message38_data();
    void message38();
    void missingSource_data();
    void missingSource();
    void plainNames_data();
    void plainNames();
    void colourButtons();
    void browse();
};

void TestCadre::initTestCase()
{
    m_folder = NewFolder(QStringLiteral("cadre"));
    QVERIFY(QDir::setCurrent(m_folder));
    // An empty file is enough, as only its existence counts. The tests that give "page.htm" as the
    // source rely on it: without it, OK would bring up the question on a missing source and the
    // dialog would not close straight away.
    QFile page(m_folder + QStringLiteral("/page.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
}

void TestCadre::modes_data()
{
    QTest::addColumn<TCadreFrm::TMode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("focus");
    // The names in "focus", "hidden" and "shown" are object names that modes() looks up with
    // findChild, so renaming a control in the form means changing the rows as well.
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("topic");
    QTest::newRow("frame of a frameset")
        << TCadreFrm::FrameOfFrameSet << "Frame properties" << QStringList{"General", "Other properties"}
        << "ComboBox1" << QStringList{"LargeurCheck", "HauteurCheck", "VspaceEdit", "HSpaceEdit", "Label9", "Label10", "RadioGroup3"}
        << QStringList{"CheckBox1", "Bevel1", "GroupBox3", "EditWidth", "EditHeight"} << "moravel/23.html";
    QTest::newRow("floating frame")
        << TCadreFrm::FloatingFrame << "Properties of the single frame" << QStringList{"General", "Other properties"}
        << "ComboBox1" << QStringList{"CheckBox1", "Bevel1", "GroupBox3"}
        << QStringList{"RadioGroup3", "LargeurCheck", "HauteurCheck", "VspaceEdit", "HSpaceEdit", "EditWidth"}
        << "moravel/20.html";
    QTest::newRow("frameset") << TCadreFrm::FrameSet << "Additional frame properties" << QStringList{"General"}
                              << "Edit6" << QStringList{"TabSheet1", "TabSheet2"} << QStringList{"CheckBox3", "GroupBox4", "Exp1"}
                              << "moravel/24.html";
}

void TestCadre::modes()
{
    QFETCH(TCadreFrm::TMode, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, pages);
    QFETCH(QString, focus);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    QFETCH(QString, topic);
    auto d = Dialog(mode);
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QCOMPARE(d->Mode(), mode);
    QCOMPARE(d->windowTitle(), title);
    QStringList tabs;
    for (int i = 0; i < d->CadrePgCtrl->count(); ++i)
        tabs << d->CadrePgCtrl->tabText(i);
    QCOMPARE(tabs, pages);
    QWidget *focused = d->findChild<QWidget *>(focus);
    // The focus may sit on a control nested in the named one, such as the line edit within Edit6,
    // so a descendant of the expected widget is accepted too.
    QVERIFY(d->focusWidget() == focused || focused->isAncestorOf(d->focusWidget()));
    // isHidden() is used rather than isVisible() because a control on a tab page that is not in
    // front is not visible, although nobody hid it. isHidden() is true only for a widget hidden
    // itself, so controls of both pages can be checked without changing pages.
    for (const QString &name : hidden)
        QVERIFY2(d->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
    for (const QString &name : shown)
        QVERIFY2(!d->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
    QCOMPARE(d->Button1->text(), QStringLiteral("OK"));
    QCOMPARE(d->Button2->text(), QStringLiteral("Cancel"));
    QCOMPARE(d->BitBtn1->text(), QStringLiteral("&Help"));
    QCOMPARE(d->ColorButton1->ButtonCaption(), QStringLiteral("&Others..."));
    QCOMPARE(d->ColorButton2->ButtonCaption(), QStringLiteral("&Others..."));
    if (mode == TCadreFrm::FrameSet) {
        QCOMPARE(d->Label15->text(), QStringLiteral("Additional frame properties"));
        QCOMPARE(d->Label13->text(), QStringLiteral("Space between frames:"));
        QCOMPARE(d->GroupBox4->title(), QStringLiteral("Color options"));
        QCOMPARE(d->Label12->text(), QStringLiteral("Border color:"));
        QCOMPARE(d->CheckBox3->text(), QStringLiteral("Frame border"));
    } else {
        QCOMPARE(d->Label4->text(), QStringLiteral("File name:"));
        QCOMPARE(d->Label5->text(), QStringLiteral("Frame name:"));
        QCOMPARE(d->RadioGroup1->title(), QStringLiteral("Scrolling"));
        QCOMPARE(d->RadioGroup1->Items(), (QStringList{"Automatic", "Yes", "No"}));
        QCOMPARE(d->RadioGroup1->ItemIndex(), 0);
        QCOMPARE(d->GroupBox1->title(), QStringLiteral("Margins"));
        QCOMPARE(d->Label3->text(), QStringLiteral("From top:"));
        QCOMPARE(d->Label2->text(), QStringLiteral("From left:"));
        QCOMPARE(d->CheckBox2->text(), QStringLiteral("Frame border"));
        QCOMPARE(d->RadioGroup3->Items().size(), 5);
        // These three captions depend on whether the frame floats, so they are compared by their
        // numbers in the string table: Label1, for example, shows string 372 for a floating frame
        // and 369 for a frame of a frameset.
        QCOMPARE(d->Label1->text(), LoadStr(mode == TCadreFrm::FloatingFrame ? 372 : 369));
        QCOMPARE(d->Label6->text(), LoadStr(mode == TCadreFrm::FloatingFrame ? 373 : 804));
        QCOMPARE(d->GroupBox2->title(), LoadStr(mode == TCadreFrm::FloatingFrame ? 388 : 938));
    }
    d->BitBtn1->click();
    QCOMPARE(HelpShown(), topic);
    QVERIFY(Help::Instance().HelpFile().endsWith(QLatin1String("help/help95.hlp")));
    Help::Instance().Quit();
    d->Button2->click();
    // Cancel gives 2. The other tests look for 1 after an accepted OK and for 0 while the dialog
    // is still waiting.
    QCOMPARE(d->result(), 2);
}

void TestCadre::roundTrip_data()
{
    QTest::addColumn<TCadreFrm::TMode>("mode");
    QTest::newRow("frame of a frameset") << TCadreFrm::FrameOfFrameSet;
    QTest::newRow("floating frame") << TCadreFrm::FloatingFrame;
    QTest::newRow("frameset") << TCadreFrm::FrameSet;
}

void TestCadre::roundTrip()
{
    QFETCH(TCadreFrm::TMode, mode);
    for (const TFrameProperties &record : {TFrameProperties(), Unusual()}) {
        TFrameProperties r = record;
        // The default record has no name or source, and OK would stop at message 38 in the two
        // frame modes. The frameset mode keeps the blank record, which also shows that it does not
        // ask for these fields.
        if (r.Name.isEmpty() && mode != TCadreFrm::FrameSet) {
            r.Name = QStringLiteral("a");
            r.Src = QStringLiteral("page.htm");
        }
        auto d = Dialog(mode, r);
        DialogScript script;
        d->Button1->click();
        // The script is in place during the click only to catch message boxes: none may appear for
        // a complete record whose source exists.
        QCOMPARE(script.asked().size(), 0);
        QCOMPARE(d->result(), 1);
        // Every field the mode shows comes back as it was; the others are
        // not touched.
        QVERIFY2(d->Frame == r, qPrintable(QString::number(int(mode))));
    }
}

void TestCadre::frameSetLeavesFrameFields()
{
    // Starting from a record with no default values makes the final comparison strict: if the
    // frameset page wrote back a field it does not show, such as Name or Width, the records would
    // differ.
    TFrameProperties r = Unusual();
    auto d = Dialog(TCadreFrm::FrameSet, r);
    d->Edit6->SetText(QStringLiteral("5"));
    d->Edit3->SetText(QStringLiteral("0"));
    d->CheckBox3->setChecked(true);
    d->ColorButton2->SetColor(QColor(0xFF, 0, 0));
    d->Button1->click();
    QCOMPARE(d->result(), 1);
    // Only these four fields may change, each from one control: Edit6 gives FrameSpacing, Edit3
    // Border, CheckBox3 FrameBorder (stored as 1 when ticked) and ColorButton2 BorderColor. The 0
    // in Border must be stored as a real value, not taken as empty.
    r.FrameSpacing = 5;
    r.Border = 0;
    r.FrameBorder = 1;
    r.BorderColor = QColor(0xFF, 0, 0);
    QVERIFY(d->Frame == r);
}

void TestCadre::guards_data()
{
    QTest::addColumn<TCadreFrm::TMode>("mode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const auto frame = TCadreFrm::FrameOfFrameSet;
    const auto floating = TCadreFrm::FloatingFrame;
    const auto set = TCadreFrm::FrameSet;
    // Refused text is replaced by a fixed value for the field, not by what was there before:
    // guards() first puts "1" in the edit, yet "abc" ends as "10". The margins, border and spacing
    // fall back to 10, 16, 8 and 2.
    QTest::newRow("margin width: letters") << frame << "Edit1" << "abc" << "10";
    QTest::newRow("margin width: below 0") << frame << "Edit1" << "-1" << "10";
    QTest::newRow("margin width: emptied") << frame << "Edit1" << "" << "10";
    QTest::newRow("margin width: a number") << frame << "Edit1" << "25" << "25";
    QTest::newRow("margin height: letters") << frame << "Edit2" << "x" << "16";
    QTest::newRow("margin height: 0") << frame << "Edit2" << "0" << "0";
    QTest::newRow("border: letters") << set << "Edit3" << "?" << "8";
    QTest::newRow("border: a number") << set << "Edit3" << "30" << "30";
    // A lone minus has to survive in the spacing, as it is the first key of a negative number. The
    // margin width, which refuses "-1", has no such exception.
    QTest::newRow("spacing: a minus alone") << set << "Edit6" << "-" << "-";
    QTest::newRow("spacing: letters") << set << "Edit6" << "ab" << "2";
    QTest::newRow("spacing: leading zeros") << set << "Edit6" << "007" << "7";
    QTest::newRow("spacing: emptied") << set << "Edit6" << "" << "2";
    // Sizes fall back to an empty edit, and 0 counts as refused here, whereas the margin height
    // accepts it.
    QTest::newRow("width: 0") << frame << "EditWidth" << "0" << "";
    QTest::newRow("width: letters") << frame << "EditWidth" << "w" << "";
    QTest::newRow("width: below the range") << frame << "EditWidth" << "-4" << "";
    QTest::newRow("width: a number") << frame << "EditWidth" << "640" << "640";
    // guards() never touches the percent box, so the limit of 100 in this row comes from the
    // default record: 101 is blanked and 100, the limit itself, is kept.
    QTest::newRow("height: above the range in percent") << floating << "EditHeight" << "101" << "";
    QTest::newRow("height: in percent") << floating << "EditHeight" << "100" << "100";
    QTest::newRow("vertical space: 0") << floating << "VspaceEdit" << "0" << "";
    QTest::newRow("horizontal space: letters") << floating << "HSpaceEdit" << "a" << "";
    QTest::newRow("horizontal space: a number") << floating << "HSpaceEdit" << "12" << "12";
}

void TestCadre::typedKeyByKey()
{
    // Each key is a change: a minus typed first in a margin is refused at
    // once, a minus alone stays in the spacing.
    auto d = Dialog(TCadreFrm::FrameOfFrameSet);
    QLineEdit *margin = d->Edit1->findChild<QLineEdit *>();
    margin->selectAll();
    QTest::keyClicks(margin, QStringLiteral("-5"));
    // The minus replaces the selected text and is refused, which puts "10" back. The 5 then lands
    // behind it, giving "105" and not "5" or "-5".
    QCOMPARE(d->Edit1->Text(), QStringLiteral("105"));
    QLineEdit *width = d->EditWidth->findChild<QLineEdit *>();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("320"));
    // The text passes through "3" and "32" on its way to "320", so each step has to be accepted
    // for the number to be typed at all.
    QCOMPARE(d->EditWidth->Text(), QStringLiteral("320"));
    auto s = Dialog(TCadreFrm::FrameSet);
    QLineEdit *spacing = s->Edit6->findChild<QLineEdit *>();
    spacing->selectAll();
    QTest::keyClicks(spacing, QStringLiteral("-3"));
    QCOMPARE(s->Edit6->Text(), QStringLiteral("-3"));
}

void TestCadre::guards()
{
    QFETCH(TCadreFrm::TMode, mode);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto d = Dialog(mode);
    QWidget *w = d->findChild<QWidget *>(edit);
    QVERIFY(w);
    // What the user types or pastes over the whole text.
    QLineEdit *line = qobject_cast<QLineEdit *>(w);
    // The name may belong to a plain line edit or to a TUpDownEdit, whose text sits in a line edit
    // inside it. The cast made just before serves the first case; here the inner editor takes its
    // place, so the rest of the test is the same for both.
    if (auto *u = qobject_cast<TUpDownEdit *>(w)) {
        u->SetText(QStringLiteral("1"));
        line = u->findChild<QLineEdit *>();
    } else {
        line->setText(QStringLiteral("1"));
    }
    line->selectAll();
    // insert() deletes the selection first, so the typed text replaces the "1" in one edit, and an
    // empty string makes the "emptied" rows clear the field. typedKeyByKey() covers the same rules
    // one key at a time.
    line->insert(typed);
    QCOMPARE(line->text(), shown);
}

void TestCadre::percentLimitsTheSizes()
{
    TFrameProperties r;
    r.Width = 250;
    r.WidthPercent = false;
    auto d = Dialog(TCadreFrm::FloatingFrame, r);
    QCOMPARE(d->EditWidth->Text(), QStringLiteral("250"));
    QCOMPARE(d->EditWidth->Max(), 9999);
    d->LargeurCheck->click();
    // Ticking the box lowers the maximum from 9999 to 100, and the 250 already there is cut to the
    // new limit at once. Unticking it raises the maximum again.
    QCOMPARE(d->EditWidth->Text(), QStringLiteral("100"));
    QCOMPARE(d->EditWidth->Max(), 100);
    d->LargeurCheck->click();
    QCOMPARE(d->EditWidth->Max(), 9999);
    // In a frame of a frameset the two boxes are off.
    r.WidthPercent = true;
    // Width is still 250 in this record, so an empty EditWidth shows that this mode reads
    // FixedWidth and displays 0 as nothing. The 5000 in EditHeight shows that no percent limit
    // applies.
    r.FixedWidth = 0;
    r.FixedHeight = 5000;
    auto f = Dialog(TCadreFrm::FrameOfFrameSet, r);
    QVERIFY(!f->LargeurCheck->isChecked());
    QCOMPARE(f->EditWidth->Text(), QString());
    QCOMPARE(f->EditHeight->Text(), QStringLiteral("5000"));
}

void TestCadre::message38_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("no name") << "page.htm" << "";
    QTest::newRow("no source") << "" << "a";
}

void TestCadre::message38()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    for (auto mode : {TCadreFrm::FrameOfFrameSet, TCadreFrm::FloatingFrame}) {
        // A complete record is the starting point, so the one field each row empties is what
        // triggers the message.
        const TFrameProperties before = Unusual();
        auto d = Dialog(mode, before);
        d->ComboBox1->setEditText(source);
        d->Edit4->setText(name);
        // This changes the margin width from 3 to 1. If OK stored fields before checking the name
        // and source, the comparison with the old record at the end would catch it.
        d->Edit1->SetText(QStringLiteral("1"));
        DialogScript script;
        script.answer(IDOK);
        d->Button1->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(38)});
        QCOMPARE(script.asked().at(0).caption, QStringLiteral("Tavrion"));
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONINFORMATION));
        // A result of 0 with the window still visible means that the dialog stays open after the
        // message, so the user can fill in what is lacking.
        QCOMPARE(d->result(), 0);
        QVERIFY(d->isVisible());
        QVERIFY(d->Frame == before);
    }
}

void TestCadre::missingSource_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(IDYES);
    QTest::newRow("no") << int(IDNO);
}

void TestCadre::missingSource()
{
    QFETCH(int, answer);
    auto d = Dialog(TCadreFrm::FrameOfFrameSet);
    // Nothing creates this file in the test folder. The name is filled in as well, otherwise
    // message 38 would be due instead of the question.
    d->ComboBox1->setEditText(QStringLiteral("sub/none.htm"));
    d->Edit4->setText(QStringLiteral("n"));
    DialogScript script;
    script.answer(answer);
    d->Button1->click();
    QCOMPARE(script.messages(), QStringList{LoadStr(75)});
    QCOMPARE(script.asked().at(0).flags, unsigned(MB_YESNO | MB_ICONQUESTION));
    if (answer == IDYES) {
        QCOMPARE(d->result(), 1);
        QCOMPARE(d->Frame.Src, QStringLiteral("sub/none.htm"));
    } else {
        // After a No the dialog is not closed and the source typed has not reached the record.
        QCOMPARE(d->result(), 0);
        QVERIFY(d->Frame.Src.isEmpty());
    }
}

void TestCadre::plainNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The name is reduced when OK stores it. Blanks and punctuation are dropped, and accented
    // letters lose their accent rather than vanish, so "Élève 2" becomes "Eleve2".
    QTest::newRow("blanks and punctuation") << "my frame!" << "myframe";
    QTest::newRow("accents") << QStringLiteral("\u00c9l\u00e8ve 2") << "Eleve2";
    QTest::newRow("underscore kept") << "left_part" << "left_part";
}

void TestCadre::plainNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    auto d = Dialog(TCadreFrm::FloatingFrame);
    d->ComboBox1->setEditText(QStringLiteral("page.htm"));
    d->Edit4->setText(typed);
    d->Button1->click();
    QCOMPARE(d->result(), 1);
    QCOMPARE(d->Frame.Name, stored);
}

void TestCadre::colourButtons()
{
    TFrameProperties r;
    r.Name = QStringLiteral("a");
    r.Src = QStringLiteral("page.htm");
    for (auto mode : {TCadreFrm::FrameOfFrameSet, TCadreFrm::FrameSet}) {
        auto d = Dialog(mode, r);
        TColorPickButton *b = mode == TCadreFrm::FrameSet ? d->ColorButton2 : d->ColorButton1;
        // An invalid QColor stands for no colour chosen, which is why black, a valid one, has to
        // be told apart from it.
        QVERIFY(!b->Color().isValid());
        DialogScript script;
        // Black is a colour, not the absence of one.
        script.color(QColor(0, 0, 0));
        b->DblClick();
        QCOMPARE(b->Color(), QColor(0, 0, 0));
        // The second opening is cancelled, and the button must keep the black chosen the first
        // time. OK then stores it in BorderColor, whichever of the two buttons the mode uses.
        script.cancel();
        b->DblClick();
        QCOMPARE(b->Color(), QColor(0, 0, 0));
        d->Button1->click();
        QCOMPARE(d->Frame.BorderColor, QColor(0, 0, 0));
    }
}

void TestCadre::browse()
{
    ShownMainWindow f;
    const QString folder = NewFolder(QStringLiteral("browse"));
    // WriteFile is given a path relative to the scratch folder, so the path of the new folder is
    // converted first.
    WriteFile(QDir(ScratchFolder()).relativeFilePath(folder + QStringLiteral("/pages/side.htm")), "x");
    // The open document fixes the folder that sources are relative to. With index.html in
    // "browse", choosing browse/pages/side.htm has to give "pages/side.htm".
    QVERIFY(OpenFile(f.get(), folder + QStringLiteral("/index.html"), "<HTML></HTML>"));
    auto d = Dialog(TCadreFrm::FrameOfFrameSet);
    {
        DialogScript script;
        script.files({folder + QStringLiteral("/pages/side.htm")});
        d->SpeedButton1->click();
        // Nothing pending means the scripted file choice was really used, so the button did open a
        // file dialog.
        QCOMPARE(script.pending(), 0);
    }
    QCOMPARE(f->FileDialogMode, quint8(1));
    QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("pages/side.htm"));
    // The chosen file also goes to the top of the box's list, besides becoming its text.
    QCOMPARE(d->ComboBox1->itemText(0), QStringLiteral("pages/side.htm"));
    // Cancelled, nothing changes.
    {
        DialogScript script;
        script.cancel();
        d->SpeedButton1->click();
    }
    QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("pages/side.htm"));
    // Relative to the document's folder, the source exists: no question.
    d->Edit4->setText(QStringLiteral("side"));
    DialogScript script;
    d->Button1->click();
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(d->result(), 1);
    // Goes back to the folder that holds page.htm, which the relative sources of the other tests
    // are looked up in.
    QDir::setCurrent(m_folder);
}

TAVRION_TEST_MAIN(TestCadre)
#include "tst_cadre.moc"
