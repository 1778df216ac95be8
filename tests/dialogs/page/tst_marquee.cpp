// The marquee dialog: the markup of its fields, the FONT wrap, the edit
// rules, the preview's steps and timer, and the command around the selection.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "controls/FlatButton.h"
#include "dialogs/page/marquee.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace platform;
using namespace testsupport;

// Checks the marquee code at two levels. The table-driven tests call its free functions directly,
// with field values in and markup, corrected text or preview offsets out, and need no dialog. The
// later tests drive TMarqueeFrm itself, either through the main window's commands with a
// DialogScript answering the modal dialog, or as a local object. The declaration here lets QtTest
// carry TMarqueeFields in a data column.
Q_DECLARE_METATYPE(TMarqueeFields)

class TestMarquee : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<TMarqueeFields>("fields");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        // Untouched fields produce a bare tag: whatever equals its default is left out.
        QTest::newRow("defaults") << TMarqueeFields() << "<MARQUEE>" << "</MARQUEE>";
        TMarqueeFields all;
        // The text colour is not written as a MARQUEE attribute but as a FONT element around it,
        // so the end text must close both elements.
        all.TextColor = QColor(255, 0, 0);
        all.BackColor = QColor(0, 0, 255);
        all.Behavior = 2;
        all.Direction = 1;
        all.Align = 4;
        all.Amount = QStringLiteral("60");
        all.Delay = QStringLiteral("100");
        all.Loop = QStringLiteral("-1");
        all.Width = QStringLiteral("50");
        all.Height = QStringLiteral("40");
        // Width keeps its default unit and is written as 50%, while this switch makes the height
        // plain pixels, HEIGHT=40.
        all.HeightPercent = false;
        all.HSpace = QStringLiteral("3");
        all.VSpace = QStringLiteral("4");
        QTest::newRow("everything")
            << all
            << "<FONT COLOR=\"#FF0000\"><MARQUEE BGCOLOR=\"#0000FF\" BEHAVIOR=ALTERNATE DIRECTION=RIGHT ALIGN=center "
               "SCROLLAMOUNT=60 SCROLLDELAY=100 LOOP=-1 WIDTH=50% HEIGHT=40 HSPACE=3 VSPACE=4>"
            << "</MARQUEE></FONT>";
        TMarqueeFields slide;
        slide.Behavior = 1;
        slide.Align = 1;
        slide.Amount = QStringLiteral("6");
        slide.Delay = QStringLiteral("16");
        QTest::newRow("slide, SCROLLAMOUNT 6 and SCROLLDELAY 16 left out") << slide
                                                                          << "<MARQUEE BEHAVIOR=SLIDE ALIGN=right>"
                                                                          << "</MARQUEE>";
        TMarqueeFields empty;
        // An emptied field also leaves its attribute out, rather than writing one without a value.
        empty.Amount.clear();
        empty.Delay.clear();
        empty.Align = 3;
        QTest::newRow("emptied amount and delay") << empty << "<MARQUEE ALIGN=bottom>" << "</MARQUEE>";
        TMarqueeFields top;
        top.Align = 2;
        // One more than the amount of 6 that is left out, so SCROLLAMOUNT appears.
        top.Amount = QStringLiteral("7");
        QTest::newRow("top") << top << "<MARQUEE ALIGN=top SCROLLAMOUNT=7>" << "</MARQUEE>";
    }

    void build()
    {
        QFETCH(TMarqueeFields, fields);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        // Begin and end are built by separate calls from the same fields; they must agree on
        // whether there is a FONT.
        QCOMPARE(BuildMarqueeBegin(fields, QString()), begin);
        QCOMPARE(MarqueeEndText(fields), end);
    }

    void editRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("pixels");
        QTest::addColumn<QString>("loop");
        QTest::addColumn<QString>("space");
        QTest::newRow("50") << "50" << "50" << "50" << "50" << "50";
        // Zero is emptied by all four rules.
        QTest::newRow("0") << "0" << "" << "" << "" << "";
        // Only the loop count accepts -1; -3 in the next row shows that other negative numbers are
        // refused there too.
        QTest::newRow("-1") << "-1" << "" << "" << "-1" << "";
        QTest::newRow("-3") << "-3" << "" << "" << "" << "";
        // Too large for a percentage, yet valid as pixels, loop count or space.
        QTest::newRow("150") << "150" << "" << "150" << "150" << "150";
        // Sizes and the loop count have an upper limit below this number, while the space rule
        // lets it through.
        QTest::newRow("99999") << "99999" << "" << "" << "" << "99999";
        QTest::newRow("word") << "abc" << "" << "" << "" << "";
        QTest::newRow("empty") << "" << "" << "" << "" << "";
    }

    void editRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, percent);
        QFETCH(QString, pixels);
        QFETCH(QString, loop);
        QFETCH(QString, space);
        QCOMPARE(MarqueeSizeText(text, true), percent);
        QCOMPARE(MarqueeSizeText(text, false), pixels);
        QCOMPARE(MarqueeLoopText(text), loop);
        QCOMPARE(MarqueeSpaceText(text), space);
    }

    void previewSteps_data()
    {
        QTest::addColumn<int>("behavior");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("offsets");
        // Wrapping takes a call of its own: 10 goes to 4 and -2, then -2 + 640 gives 638 without a
        // further step, and 632 follows.
        QTest::newRow("scroll left, back in from the right")
            << 0 << 0 << "6" << 10 << QList<int>{4, -2, 638, 632};
        QTest::newRow("slide is previewed as scroll") << 1 << 0 << "6" << 10 << QList<int>{4, -2, 638, 632};
        // The mirror case: 650 lies beyond the range, so the next call gives 650 - 640 = 10.
        QTest::newRow("scroll right, back in from the left")
            << 0 << 1 << "20" << 610 << QList<int>{630, 650, 10, 30};
        QTest::newRow("amount not a number steps 4") << 0 << 0 << "x" << 100 << QList<int>{96, 92};
        QTest::newRow("amount above 50 steps 50") << 0 << 1 << "80" << 100 << QList<int>{150, 200};
        // Text 200 wide, box 300: down past 144, up past 244, and so to and fro.
        QTest::newRow("alternate") << 2 << 0 << "50" << 640
                                   << QList<int>{590, 540, 490, 440, 390, 340, 290, 240, 190, 140, 190, 240, 290, 340,
                                                 290, 240, 190, 140, 190};
    }

    void previewSteps()
    {
        QFETCH(int, behavior);
        QFETCH(int, direction);
        QFETCH(QString, amount);
        QFETCH(int, start);
        QFETCH(QList<int>, offsets);
        TMarqueePreview p;
        // The same preview object goes through all calls because each step builds on the last.
        // When alternating, the offset is not enough to know the next one: 190 is followed by 140
        // on the way down and by 240 on the way up.
        p.Offset = start;
        QList<int> got;
        for (qsizetype i = 0; i < offsets.size(); ++i)
            got << MarqueeStep(p, behavior, direction, amount, 200, 300);
        QCOMPARE(got, offsets);
        // The interval is five times the delay, 16 * 5 = 80 and 100 * 5 = 500; text that is no
        // number counts as 16.
        QCOMPARE(MarqueeInterval(QStringLiteral("16")), 80);
        QCOMPARE(MarqueeInterval(QStringLiteral("x")), 80);
        QCOMPARE(MarqueeInterval(QStringLiteral("100")), 500);
    }

    void wrapsTheSelection()
    {
        // The bars mark the ends of the selection and are not part of the text.
        TMDIChild *c = Document(QStringLiteral("a |News| b"));
        QStringList seen;
        DialogScript script;
        // The handler runs while the command below is still inside its modal dialog, so the
        // dialog's state has to be collected in seen and compared afterwards.
        script.modal([&seen](QDialog *D) {
            auto *m = qobject_cast<TMarqueeFrm *>(D);
            if (!m || m != MarqueeFrm || EventsFrm != m->Events())
                return int(mrNone);
            seen << QString::number(m->Timer1->isActive()) << QString::number(m->Timer1->interval());
            // The tick is called by hand so that the result does not depend on real time. It moves
            // the text from 640 to 634 and replaces the starting interval of 100 with the 80 that
            // follows from the delay.
            m->Timer1Timer(m->Timer1);
            seen << QString::number(m->Preview().Offset) << QString::number(m->Timer1->interval());
            m->ColorButton1->SetColor(QColor(0, 128, 0));
            // The refused 0 is emptied at once, which is why the markup below has no LOOP.
            m->EditTotal->SetText(QStringLiteral("0"));
            seen << m->EditTotal->Text();
            m->EditWidth->SetText(QStringLiteral("50"));
            m->LargeurCheck->click(); // pixels
            m->Button1->click();
            // Read after OK but before the dialog returns: accepting must already have stopped the
            // timer.
            seen << QString::number(m->Timer1->isActive());
            return m->result();
        });
        f->Item(QStringLiteral("Banderole1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(seen, (QStringList{"1", "100", "634", "80", "", "0"}));
        // The tags go around the selection, and the same word stays selected afterwards.
        QCOMPARE(Marked(c), QStringLiteral("a <FONT COLOR=\"#008000\"><MARQUEE WIDTH=50>|News|</MARQUEE></FONT> b"));
        // A single undo has to take back the begin and end tags together.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a News b"));
        // Both global pointers must be null once the command is over, or later code could reach a
        // destroyed form.
        QCOMPARE(MarqueeFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
    }

    void fromTheIconBarWithDefaults()
    {
        TMDIChild *c = Document(QStringLiteral("|x|"));
        TFlatButton *button = IconBarButton(f, QStringLiteral("Marquee (Explorer)"));
        QVERIFY(button && button->isEnabled());
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *m = qobject_cast<TMarqueeFrm *>(D);
            m->Button1->click();
            return m->result();
        });
        button->Click();
        QCOMPARE(script.unexpected(), 0);
        // With no field touched, the result is the bare tag of the "defaults" row, reached here
        // through the button.
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<MARQUEE>x</MARQUEE>"));
    }

    void controlsAndHelp()
    {
        TMarqueeFrm m;
        m.show();
        QCOMPARE(m.Fields(), TMarqueeFields());
        QCOMPARE(m.ComboBox1->count(), 5);
        // The sample text scrolls in from the right of the box.
        for (int i = 0; i < 60; ++i)
            m.Timer1Timer(m.Timer1);
        // Sixty ticks at the default amount of 6 move the label 360 to the left of its starting
        // point.
        QCOMPARE(m.Label12->x(), MarqueeRange - 60 * 6);
        QVERIFY2(m.Label12->isVisible() && m.ScrollBox1->rect().intersects(m.Label12->geometry()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(m.Label12->x()).arg(m.Label12->y()).arg(m.Label12->width()).arg(m.Label12->height())));
        // The width starts as a percentage, so 150 is emptied; after the switch to pixels the same
        // number stays.
        m.EditWidth->SetText(QStringLiteral("150"));
        QCOMPARE(m.EditWidth->Text(), QString());
        m.LargeurCheck->click();
        m.EditWidth->SetText(QStringLiteral("150"));
        QCOMPARE(m.EditWidth->Text(), QStringLiteral("150"));
        // Switching back to percent cuts the 150 already there down to 100, whereas typing it in
        // percent empties the field.
        m.LargeurCheck->click();
        QCOMPARE(m.EditWidth->Text(), QStringLiteral("100"));
        m.Edit1->SetText(QStringLiteral("0"));
        // Nothing moves the focus in this test, so the exit handler is called directly before the
        // field is checked.
        m.Edit1Exit(m.Edit1);
        QCOMPARE(m.Edit1->Text(), QString());
        m.ColorButton2->SetColor(QColor(255, 255, 0));
        QCOMPARE(m.ScrollBox1->palette().color(QPalette::Window), QColor(255, 255, 0));
        m.close();
        // Closing the window without OK must stop the timer as well.
        QVERIFY(!m.Timer1->isActive());
        // click() works on a button that is no longer visible, so help can be tested after the
        // close.
        m.BitBtn1->click();
        QVERIFY(MoravelTopicShown(18));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
TAVRION_TEST_MAIN(TestMarquee)
#include "tst_marquee.moc"
