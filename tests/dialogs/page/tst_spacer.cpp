// The spacer dialog: the element its fields make around the selection, the
// refusal of a space of nothing, and its sample.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/page/spacer.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace platform;
using namespace testsupport;

// Drives the spacer form by two routes. build() triggers the menu command, and a scripted modal
// step fills and confirms the form while it is open; nothingToSpace() and sample() create the form
// themselves and read its widgets directly. Document texts use | for the caret, or a pair of them
// for the ends of the selection: Document() sets the editor up from such a string and Marked()
// gives it back in the same notation. Script steps are queued before the click or command that
// needs them, because the dialog comes up inside that call.
class TestSpacer : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The align column is an index into the form's combo box, here 3 for left. A size of 0
        // drops its attribute, so 20 and 0 give WIDTH=20 and no HEIGHT.
        QTest::newRow("the example, around the selection")
            << "20" << "0" << 3 << "a |word| b" << "a <SPACER TYPE=block WIDTH=20 ALIGN=left>|word|</SPACER> b";
        QTest::newRow("no selection: the caret between the tags")
            << "0" << "15" << 0 << "a|b" << "a<SPACER TYPE=block HEIGHT=15 ALIGN=bottom>|</SPACER>b";
        QTest::newRow("both, in the middle") << "5" << "7" << 1 << "|" << "<SPACER TYPE=block WIDTH=5 HEIGHT=7 ALIGN=middle>|</SPACER>";
        QTest::newRow("based on line") << "1" << "0" << 8 << "|" << "<SPACER TYPE=block WIDTH=1 ALIGN=baseline>|</SPACER>";
        QTest::newRow("abs at the bottom") << "1" << "0" << 7 << "|" << "<SPACER TYPE=block WIDTH=1 ALIGN=absbottom>|</SPACER>";
        // "abc" counts as 0 and WIDTH is dropped; the height of 3 still makes a space, so the tag
        // is built.
        QTest::newRow("not a number is no width") << "abc" << "3" << 2 << "|" << "<SPACER TYPE=block HEIGHT=3 ALIGN=top>|</SPACER>";
    }

    void build()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, align);
        QFETCH(QString, before);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *s = static_cast<TSpacerFrm *>(D);
            // QCOMPARE cannot be used in a lambda that returns int, so a wrong start state returns
            // mrNone without filling anything and shows up in the text comparison below.
            if (s != SpacerFrm || s->ComboBox1->currentIndex() != 0 || s->ComboBox1->count() != 9)
                return int(mrNone);
            s->Edit1->SetText(width);
            s->Edit2->SetText(height);
            s->ComboBox1->setCurrentIndex(align);
            s->Button1->click();
            return s->result();
        });
        f->Item(QStringLiteral("Spacer1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(SpacerFrm, nullptr);
        QCOMPARE(Marked(c), after);
        // One undo must take out both tags, so the pair counts as a single edit.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    void nothingToSpace()
    {
        TMDIChild *c = Document(QStringLiteral("a|b"));
        TSpacerFrm s;
        s.show();
        DialogScript script;
        script.answer(IDOK);
        s.Button1->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(93)});
        QCOMPARE(script.asked().at(0).caption, LoadStr(5000));
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
        // mrNone means the refusal left the form open for another try.
        QCOMPARE(s.result(), int(mrNone));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("ab"));
        // An alignment of -1, nothing chosen, leaves ALIGN out, just as the width of 0 leaves out
        // WIDTH.
        QCOMPARE(BuildSpacerTag(0, 9, -1), QStringLiteral("<SPACER TYPE=block HEIGHT=9>"));
    }

    void sample()
    {
        TSpacerFrm s;
        s.show();
        // Measured before any field is set, because the labels move as soon as the values change.
        const int left = s.Haut->x();
        const int b = s.Haut->y() + s.Haut->height();
        s.Edit1->SetText(QStringLiteral("30"));
        s.Edit2->SetText(QStringLiteral("10"));
        // At the bottom: the space before the word, below it the next line.
        QCOMPARE(s.Texte->x(), 30 + s.Gauche->x() + s.Gauche->width() + 4);
        QCOMPARE(s.Texte->y(), b);
        QCOMPARE(s.Bas->y(), 10 + s.Texte->y() + s.Texte->height());
        QCOMPARE(s.Droite->x(), s.Texte->x() + s.Texte->width() + 4);
        // To the left: the next line moves right.
        s.ComboBox1->setCurrentIndex(3);
        // With 30 on the left, the word returns to its place beside Gauche and only Bas shifts by
        // 30; the height of 10 no longer counts.
        QCOMPARE(s.Bas->x(), left + 30);
        QCOMPARE(s.Texte->x(), left + s.Gauche->width() + 4);
        QCOMPARE(s.Bas->y(), s.Texte->y() + s.Texte->height());
        // In the middle: half the height above the word.
        s.ComboBox1->setCurrentIndex(1);
        // Half of the 10 typed above gives the 5.
        QCOMPARE(s.Texte->y(), 5 + b);
        QCOMPARE(s.Gauche->y(), s.Texte->y());
        QCOMPARE(s.Droite->y(), s.Texte->y());
        // At the top: the whole height above.
        s.ComboBox1->setCurrentIndex(2);
        QCOMPARE(s.Texte->y(), 10 + b);
        s.BitBtn2->click();
        QVERIFY(MoravelTopicShown(301));
    }
};

TAVRION_TEST_MAIN(TestSpacer)
#include "tst_spacer.moc"
