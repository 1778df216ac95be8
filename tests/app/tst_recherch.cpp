// The find and replace window: its two modes, searches from the caret with
// and without the wrap, the options, the search through open documents,
// replacing one occurrence at a time or all of them, Replace in the find
// form, and find next.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/Recherch.h"
#include "app/main.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace platform;
using namespace testsupport;

class TestRecherch : public MainWindowTest
{
    Q_OBJECT

    TMDIChild *Open(const QString &Caption, const QString &Text)
    {
        return f->CreateDocumentWindow(Caption, Text);
    }

    // The find window as the Find (or Replace) command opens it.
    TRechercheFrm *Window(bool Replace)
    {
        f->SpeedButton22Click(f->Item(QLatin1String(Replace ? "remplacermenu" : "RechercherMenu")));
        return RechercheFrm;
    }

    // Clicks Find until "Search complete." and gives the start of each
    // selection found, or -1 for the message.
    QList<int> FindAll(TRechercheFrm *W, int Clicks)
    {
        QList<int> found;
        DialogScript script;
        for (int i = 0; i < Clicks; ++i)
            script.answer(IDOK);
        for (int i = 0; i < Clicks; ++i) {
            const int before = int(script.messages().size());
            W->Button1Click(W->Button1);
            found << (script.messages().size() > before ? -1 : f->ActiveMDIChild()->Memo1->SelStart());
        }
        for (const QString &m : script.messages())
            if (m != QLatin1String("Search complete."))
                qWarning() << "unexpected message" << m;
        return found;
    }

private slots:
    void modes()
    {
        Open(QStringLiteral("NoName.html"), QStringLiteral("text"));
        TRechercheFrm *w = Window(false);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Search for"));
        QCOMPARE(w->PageRecherche->tabText(0), QStringLiteral("Search for"));
        QCOMPARE(w->PageRecherche->tabText(1), QStringLiteral("Find in files"));
        QVERIFY(!w->ComboBox2->isVisibleTo(w) && !w->Label2->isVisibleTo(w) && !w->Button5->isVisibleTo(w));
        QVERIFY(w->Button1->isDefault() && !w->Button4->isDefault());
        QCOMPARE(w->ItemIndex(w->RadioGroup1), 0);
        QCOMPARE(w->ItemIndex(w->RadioEtendue), 0);
        QCOMPARE(w->ComboBox1->lineEdit()->maxLength(), 256);
        // Enter in the text to find is the Find button.
        QTest::keyClicks(w->ComboBox1->lineEdit(), QStringLiteral("ex"));
        QTest::keyClick(w->ComboBox1->lineEdit(), Qt::Key_Return);
        QCOMPARE(f->ActiveMDIChild()->Memo1->SelText(), QStringLiteral("ex"));
        QCOMPARE(w->ComboBox1->count(), 1);

        // The same window, in replace mode.
        QCOMPARE(Window(true), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Replace"));
        QCOMPARE(w->PageRecherche->tabText(1), QStringLiteral("Replace in files"));
        QVERIFY(!w->ComboBox2->isHidden() && !w->Button5->isHidden() && !w->ComboBox4->isHidden());
        QVERIFY(w->Button4->isDefault());

        // Closing hides it and ends the match; the last document closing
        // closes it too.
        w->MatchShown = true;
        w->Button2Click(w->Button2);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->MatchShown);
        Window(false);
        CloseDocuments(f);
        f->UpdateCommandStates();
        QVERIFY(!RechercheFrm->isVisible());
    }

    void findFromTheCaret_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("found");
        // "cat" at 4, 13 and 24; the caret starts at 10. After "Search
        // complete." the next click starts again from the caret.
        QTest::newRow("globally: to the end, then from the start to the caret")
            << 0 << QList<int>{13, 24, 4, -1, 13};
        QTest::newRow("forward: to the end only") << 1 << QList<int>{13, 24, -1, -1};
    }

    void findFromTheCaret()
    {
        QFETCH(int, direction);
        QFETCH(QList<int>, found);
        TMDIChild *c = Open(QStringLiteral("NoName.html"), QStringLiteral("one cat two; cat three, cat."));
        c->Memo1->SetSelStart(10);
        TRechercheFrm *w = Window(false);
        w->ComboBox1->setEditText(QStringLiteral("CAT"));
        w->SetItemIndex(w->RadioGroup1, direction);
        QCOMPARE(FindAll(w, int(found.size())), found);
        QCOMPARE(c->Memo1->SelLength(), found.last() < 0 ? 0 : 3);
        // The text found went into the history.
        QCOMPARE(w->ComboBox1->itemText(0), QStringLiteral("CAT"));
    }

    void findOptions_data()
    {
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QList<int>>("found");
        // "Cat scat cat cats CAT": every search from the start, forward.
        QTest::newRow("any case, any part") << false << false << QList<int>{0, 5, 9, 13, 18, -1};
        QTest::newRow("case sensitive") << true << false << QList<int>{5, 9, 13, -1};
        QTest::newRow("whole words") << false << true << QList<int>{0, 9, 18, -1};
        QTest::newRow("both") << true << true << QList<int>{9, -1};
    }

    void findOptions()
    {
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWord);
        QFETCH(QList<int>, found);
        TMDIChild *c = Open(QStringLiteral("NoName.html"), QStringLiteral("Cat scat cat cats CAT"));
        c->Memo1->SetSelStart(0);
        TRechercheFrm *w = Window(false);
        w->ComboBox1->setEditText(QStringLiteral("cat"));
        w->CheckBox1->setChecked(caseSensitive);
        w->CheckBox2->setChecked(wholeWord);
        w->SetItemIndex(w->RadioGroup1, 1);
        QCOMPARE(FindAll(w, int(found.size())), found);
    }

    void findInTheSelection()
    {
        TMDIChild *c = Open(QStringLiteral("NoName.html"), QStringLiteral("cat <B>a cat</B> cat"));
        TRechercheFrm *w = Window(false);
        w->ComboBox1->setEditText(QStringLiteral("cat"));
        w->SetItemIndex(w->RadioEtendue, 1);
        DialogScript script;
        script.answer(IDOK);
        c->Memo1->SetSelStart(2);
        w->Button1Click(w->Button1);
        QCOMPARE(script.messages(), QStringList{"No text selected."});
        c->Memo1->SetSel(5, 11);
        w->Button1Click(w->Button1);
        QCOMPARE(c->Memo1->SelStart(), 9);
        QCOMPARE(c->Memo1->SelLength(), 3);
        // An empty text to find does nothing.
        w->ComboBox1->setEditText(QString());
        w->Button1Click(w->Button1);
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(script.unexpected(), 0);
    }

    void editingTheTextStartsANewSearch()
    {
        TMDIChild *c = Open(QStringLiteral("NoName.html"), QStringLiteral("ab ab ab"));
        TRechercheFrm *w = Window(false);
        w->ComboBox1->setEditText(QStringLiteral("ab"));
        c->Memo1->SetSelStart(4);
        QCOMPARE(FindAll(w, 1), QList<int>{6});
        QCOMPARE(w->SearchStart, 4);
        QVERIFY(w->MatchShown);
        // Adding the found text to the history did not end the search; the
        // user's typing does.
        QTest::keyClicks(w->ComboBox1->lineEdit(), QStringLiteral("x"));
        QCOMPARE(w->SearchStart, -1);
        QVERIFY(!w->MatchShown);
    }

    void findInOpenFiles()
    {
        TMDIChild *a = Open(QStringLiteral("/a.html"), QStringLiteral("x dog x"));
        TMDIChild *b = Open(QStringLiteral("/b.html"), QStringLiteral("no animal"));
        TMDIChild *c = Open(QStringLiteral("/c.html"), QStringLiteral("dog, dog"));
        f->TabSet2->setCurrentIndex(a->Tag);
        f->ActivateTabDocument();
        a->Memo1->SetSelStart(0);
        TRechercheFrm *w = Window(false);
        w->PageRecherche->setCurrentIndex(1);
        w->ComboBox3->setEditText(QStringLiteral("dog"));
        DialogScript script;
        script.answer(IDOK);
        QList<QPair<TMDIChild *, int>> found;
        for (int i = 0; i < 4; ++i) {
            w->Button1Click(w->Button1);
            found << qMakePair(f->ActiveMDIChild(), f->ActiveMDIChild()->Memo1->SelStart());
        }
        QCOMPARE(found.at(0), qMakePair(a, 2));
        QCOMPARE(found.at(1), qMakePair(c, 0)); // b holds none
        QCOMPARE(found.at(2), qMakePair(c, 5));
        QCOMPARE(script.messages(), QStringList{"Search complete."});
        QCOMPARE(w->SearchStart, -1);
        Q_UNUSED(b);

        // With no project open, the project's files cannot be searched.
        w->SetItemIndex(w->RadioTypeRecherche, 1);
        script.answer(IDOK);
        w->Button1Click(w->Button1);
        QCOMPARE(script.messages().last(), QStringLiteral("No project open."));
        QCOMPARE(script.unexpected(), 0);
    }

    void replaceOneAtATime()
    {
        TMDIChild *c = Open(QStringLiteral("NoName.html"), QStringLiteral("cat Cat cat"));
        c->Memo1->SetSelStart(0);
        TRechercheFrm *w = Window(true);
        w->ComboBox1->setEditText(QStringLiteral("cat"));
        w->ComboBox2->setEditText(QStringLiteral("dog"));
        w->CheckBox1->setChecked(true);
        w->SetItemIndex(w->RadioGroup1, 1);
        DialogScript script;
        script.answer(IDOK);
        // Nothing selected yet: the first click only finds.
        w->Button4Click(w->Button4);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("cat Cat cat"));
        QCOMPARE(c->Memo1->SelStart(), 0);
        // Then each click replaces the match and finds the next one; "Cat"
        // does not match with case sensitivity.
        w->Button4Click(w->Button4);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("dog Cat cat"));
        QCOMPARE(c->Memo1->SelStart(), 8);
        w->Button4Click(w->Button4);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("dog Cat dog"));
        QCOMPARE(script.messages(), QStringList{"Search complete."});
        QCOMPARE(w->ComboBox2->itemText(0), QStringLiteral("dog"));
        // Each replacement is one undo step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("dog Cat cat"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("cat Cat cat"));
        QCOMPARE(script.unexpected(), 0);
    }

    void replaceInTheFindForm_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("replacement"); // left from an earlier replace
        QTest::newRow("current file, no replacement") << 0 << "";
        QTest::newRow("current file, a hidden replacement") << 0 << "dog";
        QTest::newRow("open files, no replacement") << 1 << "";
        QTest::newRow("open files, a hidden replacement") << 1 << "dog";
    }

    void replaceInTheFindForm()
    {
        // Replace pressed in the find form, a match selected: the page stays
        // as it is, and the window shows its replace form with the
        // replacement; only the next press replaces, with what it shows.
        QFETCH(int, page);
        QFETCH(QString, replacement);
        TMDIChild *c = Open(QStringLiteral("NoName.html"), QStringLiteral("cat cat"));
        c->Memo1->SetSelStart(0);
        TRechercheFrm *w = Window(false);
        w->PageRecherche->setCurrentIndex(page);
        QComboBox *find = page ? w->ComboBox3 : w->ComboBox1;
        QComboBox *with = page ? w->ComboBox4 : w->ComboBox2;
        find->setEditText(QStringLiteral("cat"));
        with->setEditText(replacement);
        DialogScript script;
        w->Button1->click();
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("cat"));
        QVERIFY(!with->isVisibleTo(w));
        const int bottom = w->frameGeometry().bottom();
        w->Button4->click();
        QCOMPARE(c->Memo1->Text(), QStringLiteral("cat cat"));
        QCOMPARE(c->Memo1->SelStart(), 0);
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("cat"));
        QVERIFY(!f->CanUndo());
        QVERIFY(w->ReplaceMode());
        QCOMPARE(w->windowTitle(), QStringLiteral("Replace"));
        QVERIFY(with->isVisibleTo(w));
        QCOMPARE(with->currentText(), replacement);
        QVERIFY(w->Button4->isDefault());
        // Grown by the replacement's row, it keeps its bottom edge.
        QCOMPARE(w->frameGeometry().bottom(), bottom);
        with->setEditText(QStringLiteral("dog"));
        w->Button4->click();
        QCOMPARE(c->Memo1->Text(), QStringLiteral("dog cat"));
        QCOMPARE(script.unexpected(), 0);
    }

    void replaceAllInTheDocument_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        // The caret stands after the first line.
        QTest::newRow("globally") << 0 << false << "<P>a dog</P>\r\n<!-- dog -->\r\n<P>dog dogs</P>" << 4;
        QTest::newRow("forward") << 1 << false << "<P>a cat</P>\r\n<!-- dog -->\r\n<P>dog dogs</P>" << 3;
        QTest::newRow("whole words, forward") << 1 << true << "<P>a cat</P>\r\n<!-- dog -->\r\n<P>dog cats</P>" << 2;
    }

    void replaceAllInTheDocument()
    {
        QFETCH(int, direction);
        QFETCH(bool, wholeWord);
        const QString text = QStringLiteral("<P>a cat</P>\r\n<!-- Cat -->\r\n<P>cat cats</P>");
        TMDIChild *c = Open(QStringLiteral("NoName.html"), text);
        c->Memo1->SetSelStart(14);
        TRechercheFrm *w = Window(true);
        w->ComboBox1->setEditText(QStringLiteral("cat"));
        w->ComboBox2->setEditText(QStringLiteral("dog"));
        w->CheckBox2->setChecked(wholeWord);
        w->SetItemIndex(w->RadioGroup1, direction);
        DialogScript script;
        script.answer(IDOK);
        w->Button5Click(w->Button5);
        QFETCH(int, count);
        QCOMPARE(script.messages(), QStringList{QStringLiteral("Search complete. %1 replacement(s) were made.").arg(count)});
        QFETCH(QString, result);
        QCOMPARE(c->Memo1->Text(), result);
        QCOMPARE(States(f, c), FreshStates(f, result));
        QVERIFY(c->Memo1->Modified());
        QCOMPARE(f->TabSet2->GetTabImage(c->Tag), 0);
        QVERIFY(!f->GaugePn->isVisible());
        QVERIFY(c->Memo1->isEnabled());
        // One undo brings the whole text back, one redo the replacements.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), text);
        QCOMPARE(States(f, c), FreshStates(f, text));
        f->RefaireBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), result);
        QCOMPARE(script.unexpected(), 0);
    }

    void replaceAllInOpenFiles()
    {
        TMDIChild *a = Open(QStringLiteral("/a.html"), QStringLiteral("red, Red"));
        TMDIChild *b = Open(QStringLiteral("/b.html"), QStringLiteral("blue"));
        TMDIChild *c = Open(QStringLiteral("/c.html"), QStringLiteral("<FONT COLOR=red>"));
        c->Memo1->SetSelStart(16);
        TRechercheFrm *w = Window(true);
        w->PageRecherche->setCurrentIndex(1);
        w->ComboBox3->setEditText(QStringLiteral("red"));
        w->ComboBox4->setEditText(QStringLiteral("green"));
        DialogScript script;
        script.answer(IDOK);
        w->Button5Click(w->Button5);
        QCOMPARE(script.messages().last(), QStringLiteral("Search complete. 3 replacement(s) were made."));
        QCOMPARE(a->Memo1->Text(), QStringLiteral("green, green"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<FONT COLOR=green>"));
        QVERIFY(a->Memo1->Modified() && c->Memo1->Modified());
        QCOMPARE(f->TabSet2->GetTabImage(a->Tag), 0);
        // A document with nothing replaced is left as it was.
        QCOMPARE(b->Memo1->Text(), QStringLiteral("blue"));
        QVERIFY(!b->Memo1->Modified());
        QVERIFY(!b->CanUndo());
        QCOMPARE(f->TabSet2->GetTabImage(b->Tag), -1);
        // Every document changed has its own undo step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<FONT COLOR=red>"));
        QCOMPARE(a->Memo1->Text(), QStringLiteral("green, green"));
        QVERIFY(a->CanUndo());

        // The project's documents: no project is open, nothing is replaced.
        w->SetItemIndex(w->RadioTypeRecherche, 1);
        w->ComboBox3->setEditText(QStringLiteral("blue"));
        script.answer(IDOK);
        w->Button5Click(w->Button5);
        QCOMPARE(script.messages().last(), QStringLiteral("Search complete. 0 replacement(s) were made."));
        QCOMPARE(b->Memo1->Text(), QStringLiteral("blue"));
        QCOMPARE(script.unexpected(), 0);
    }

    void interruptedReplaceLeavesTheDocument()
    {
        const QString text = QStringLiteral("a cat\r\n").repeated(50);
        TMDIChild *c = Open(QStringLiteral("NoName.html"), text);
        DialogScript script;
        script.answer(IDOK);
        f->CancelRequested = true; // the user asked to interrupt
        f->ReplaceAll(QStringLiteral("cat"), QStringLiteral("dog"), 0, false, false, true);
        QCOMPARE(c->Memo1->Text(), text);
        QVERIFY(!c->CanUndo());
        QVERIFY(!f->CancelRequested);
        QCOMPARE(script.messages(), QStringList{"Search complete. 0 replacement(s) were made."});
    }

    void findNext()
    {
        TMDIChild *c = Open(QStringLiteral("NoName.html"), QStringLiteral("ab cd ab"));
        DialogScript script;
        // Without the find window F3 does nothing.
        f->RpterEncore1Click(nullptr);
        QVERIFY(!RechercheFrm);
        TRechercheFrm *w = Window(false);
        // Nothing typed: nothing happens.
        f->RpterEncore1Click(nullptr);
        QCOMPARE(c->Memo1->SelLength(), 0);
        f->PopupMenu1Popup(nullptr);
        QVERIFY(!f->Item(QStringLiteral("RpterEncore1"))->isEnabled());
        w->ComboBox1->setEditText(QStringLiteral("ab"));
        f->PopupMenu1Popup(nullptr);
        QVERIFY(f->Item(QStringLiteral("RpterEncore1"))->isEnabled());
        // Forward from the caret, without the wrap.
        c->Memo1->SetSelStart(1);
        f->RpterEncore1Click(nullptr);
        QCOMPARE(c->Memo1->SelStart(), 6);
        script.answer(IDOK);
        f->RpterEncore1Click(nullptr);
        QCOMPARE(script.messages(), QStringList{"Search complete."});
        // In replace mode it replaces, once both texts are there.
        Window(true);
        w->ComboBox2->setEditText(QString());
        c->Memo1->SetSel(0, 2);
        f->RpterEncore1Click(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("ab cd ab"));
        w->ComboBox2->setEditText(QStringLiteral("xy"));
        f->RpterEncore1Click(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("xy cd ab"));
        QCOMPARE(c->Memo1->SelStart(), 6);
        QCOMPARE(script.unexpected(), 0);
    }
};

TAVRION_TEST_MAIN(TestRecherch)
#include "tst_recherch.moc"
