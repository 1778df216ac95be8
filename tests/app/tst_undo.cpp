// The undo ring: its 32 records, the runs of typing that extend one record,
// and every kind undone and redone as the replay table says.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"

#include <QClipboard>
#include <QRandomGenerator>

using namespace platform;
using namespace testsupport;

namespace {

// An expected caret and selection. A start of -1 means the table has no entry for that kind, and
// the random test then skips the check.
struct Where
{
    int start;
    int length;
};

// Where the replay table leaves the caret and selection after undoing (or
// redoing) record R.
Where AfterUndo(const TUndo &R)
{
    const int t = int(R.Text.size());
    const int t2 = int(R.Text2.size());
    switch (R.Kind) {
    case 1:
        // Text2 is what the step replaced. If there was any, undo puts it back selected at
        // Position2; otherwise only the caret returns.
        return R.Text2.isEmpty() ? Where{R.Position, 0} : Where{R.Position2, t2};
    case 2:
        // Position2 counts the opening tag, so it must be taken off again. With "<B>" put at 10
        // around five characters, Position2 is 18, and 18 - 10 - 3 selects the five.
        return {R.Position, R.Position2 - R.Position - t};
    case 4:
    case 7:
        return {R.Position, 0};
    case 5:
        return R.Text2.isEmpty() ? Where{R.Position, 0} : Where{R.Position2, t2};
    case 6:
        // Text holds a count in digits here, not the deleted characters. Joining "one" and "two"
        // stores "2", and undo puts the caret at 3 + 2 = 5, behind the restored break.
        return {R.Position + R.Text.toInt(), 0};
    case 8:
        // A non-empty Text is only a mark that the deletion was made without a selection, so
        // nothing is selected after undo. With Text empty, the restored Text2 is selected.
        return {R.Position2, R.Text.isEmpty() ? t2 : 0};
    case 9:
    case 10:
    case 12:
        return {R.Position2, t2};
    default:
        return {-1, -1};
    }
}

// The counterpart for redo. It is given the record that is current after the redo, whereas
// AfterUndo needs a copy taken before the undo.
Where AfterRedo(const TUndo &R)
{
    const int t = int(R.Text.size());
    const int t2 = int(R.Text2.size());
    switch (R.Kind) {
    case 1:
        return {R.Position + t, 0};
    case 2:
        return {R.Position + t, R.Position2 - R.Position - t};
    case 4:
        // Position is where the caret stood before the Backspaces. Taking "bc" from "abcd" with
        // the caret at 3 leaves it at 3 - 2 = 1.
        return {R.Position - t, 0};
    case 5:
        // Text is the number of Enters in digits, and each one put in two characters, CR and LF.
        // Three Enters at 1 leave the caret at 1 + 2 * 3 = 7.
        return {R.Position + 2 * R.Text.toInt(), 0};
    case 6:
    case 7:
    case 8:
        return {R.Position, 0};
    case 9:
    case 10:
        // The same t2 characters are selected after undo and redo alike; only the place differs,
        // Position2 after undo and Position after redo.
        return {R.Position, t2};
    case 12:
        return {R.Position2 + t, 0};
    default:
        return {-1, -1};
    }
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

    TMainForm *f = nullptr;

    TMDIChild *Open(const QString &Text)
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), Text);
        c->Memo1->setFocus();
        return c;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no undo record or typing
    // mode carries over from one case to the next.
    void init()
    {
        f = new TMainForm;
        f->show();
        f->InsertMode = true;
    }

    void cleanup()
    {
        // The document windows are closed while the form still exists, since CloseDocuments works
        // through it.
        CloseDocuments(f);
        delete f;
    }

    void runsOfTypingAreOneStep_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");

        QTest::newRow("three characters") << "ab" << 1 << "xyz" << "axyzb" << 1 << "xyz";
        // A run of Enters is stored as its count, hence the text "3" and not three line breaks.
        QTest::newRow("three Enters") << "ab" << 1 << "\r\r\r" << "a\r\n\r\n\r\nb" << 5 << "3";
        // The Backspaces take c first and then b, but the record keeps them in document order, so
        // each new character goes in front.
        QTest::newRow("Backspaces") << "abcd" << 3 << "\b\b" << "ad" << 4 << "bc";
        // One Delete takes a whole CR LF pair, so two keys remove four characters.
        QTest::newRow("Deletes of line breaks") << "a\r\n\r\nb" << 1 << "\x7f\x7f" << "ab" << 7 << "\r\n\r\n";
    }

    void runsOfTypingAreOneStep()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        TMDIChild *c = Open(start);
        c->Memo1->SetSelStart(caret);
        Type(c, keys);
        QTEST(c->Memo1->Text(), "typed");
        // However many keys were typed, a single record must hold them all; the one undo below
        // then restores the start text and leaves nothing more to undo.
        QCOMPARE(int(c->UndoCount), 1);
        QTEST(int(c->UndoCurrent->Kind), "kind");
        QTEST(c->UndoCurrent->Text, "text");
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), start);
        QVERIFY(!c->CanUndo());
        f->RefaireBtnClick(nullptr);
        QTEST(c->Memo1->Text(), "typed");
    }

    void stepsThatEndARun()
    {
        TMDIChild *c = Open(QStringLiteral("abc"));
        c->Memo1->SetSelStart(3);
        Type(c, QStringLiteral("de"));
        // After "de" the caret is at 5, so moving it to 1 breaks the run.
        c->Memo1->SetSelStart(1); // typing elsewhere starts a new step
        Type(c, QStringLiteral("x"));
        Type(c, QStringLiteral("\t")); // a Tab is a step of its own
        Type(c, QStringLiteral("y"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("ax\tybcde"));
        // The four steps are "de", "x", the Tab and "y". The "y" follows the Tab directly and
        // still does not join it or the "x" before it.
        QCOMPARE(int(c->UndoCount), 4);
        // A single Delete of a character is a step with a one-character mark.
        c->Memo1->SetSelStart(0);
        Type(c, QStringLiteral("\x7f"));
        QCOMPARE(c->UndoCurrent->Kind, quint8(8));
        QCOMPARE(c->UndoCurrent->Text, QStringLiteral("x"));
        QCOMPARE(c->UndoCurrent->Text2, QStringLiteral("a"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("ax\tybcde"));
        QCOMPARE(c->Memo1->SelLength(), 0);
        // Delete at the very end deletes and records nothing.
        c->Memo1->SetSelStart(c->Memo1->TextLength());
        const int steps = c->UndoCount;
        Type(c, QStringLiteral("\x7f"));
        QCOMPARE(int(c->UndoCount), steps);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("ax\tybcde"));
    }

    void theRingHoldsThirtyTwoSteps()
    {
        TMDIChild *c = Open(QString());
        for (int i = 0; i < 33; ++i) {
            // Typing leaves the caret at 1. Without this line the letters would form one run and
            // fill only one record.
            c->Memo1->SetSelStart(0); // each a step of its own
            Type(c, QString(QChar(u'A' + i % 26)));
        }
        QCOMPARE(int(c->UndoCount), 32);
        int undone = 0;
        while (c->CanUndo()) {
            f->AnnulerBtnClick(nullptr);
            ++undone;
        }
        QCOMPARE(undone, 32);
        // The 33rd step pushed out the record of the first "A", so 32 undos cannot take that
        // letter away.
        QCOMPARE(c->Memo1->Text(), QStringLiteral("A")); // the first step is gone for good
        QVERIFY(!f->Item(QStringLiteral("AnnulerBtn"))->isEnabled());
        QVERIFY(f->Item(QStringLiteral("RefaireBtn"))->isEnabled());
        // A new step after undoing drops what could be redone.
        f->RefaireBtnClick(nullptr);
        // The two redos bring back B and C, giving "CBA" with the caret behind the C. Typing z
        // there gives "CzBA" and leaves three records: B, C and z.
        f->RefaireBtnClick(nullptr);
        Type(c, QStringLiteral("z"));
        QVERIFY(!c->CanRedo());
        QCOMPARE(int(c->UndoCount), 3);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("CzBA"));
    }

    void backspaceAtALineStart()
    {
        TMDIChild *c = Open(QStringLiteral("one\r\ntwo"));
        // Position 5 is just behind the break, which takes up 3 and 4.
        c->Memo1->SetSelStart(5);
        Type(c, QStringLiteral("\b"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("onetwo"));
        QCOMPARE(c->UndoCurrent->Kind, quint8(6));
        QCOMPARE(c->UndoCurrent->Text, QStringLiteral("2"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("one\r\ntwo"));
        QCOMPARE(c->Memo1->SelStart(), 5);
        // At the very start nothing is deleted or recorded.
        c->Memo1->SetSelStart(0);
        const int steps = c->UndoCount;
        Type(c, QStringLiteral("\b"));
        QCOMPARE(int(c->UndoCount), steps);
    }

    void backspaceAtAWrappedLineStart()
    {
        // Forty times 17 characters make 680 without a line break, so a second display line can
        // come only from wrapping.
        QString words;
        for (int i = 0; i < 40; ++i)
            words += QStringLiteral("alpha beta gamma ");
        TMDIChild *c = Open(QString());
        QVERIFY(c->Memo1->WordWrap());
        // Where the text wraps depends on the width of the editor, so the window has to be on
        // screen before the line starts are asked for.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        c->Memo1->ReplaceSel(words);
        // The start of the second display line follows the blank at which
        // the first one wraps.
        const int second = c->Memo1->LineIndex(1);
        QVERIFY(second > 0);
        QCOMPARE(c->Memo1->CharAt(second - 1), QChar(u' '));
        c->Memo1->SetSelStart(second);
        Type(c, QStringLiteral("\b"));
        QCOMPARE(c->UndoCurrent->Kind, quint8(6));
        // Only the blank before the wrap is deleted, so the count is "1", against "2" for a real
        // line break.
        QCOMPARE(c->UndoCurrent->Text, QStringLiteral("1"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), words);
    }

    void wholeTextSteps()
    {
        TMDIChild *c = Open(QStringLiteral("<b>x</b> cat"));
        const QString old = c->Memo1->Text();
        // A step of this kind holds two whole texts. The record is added with the old one, and
        // Text2 gets the new one through UndoCurrent before that text is loaded.
        c->AddUndoRecord(old, QString(), 13);
        // The comment left open at the end makes the colours depend on more than the words, so a
        // wrong state after redo shows up.
        const QString changed = QStringLiteral("<i>dog</i> <!-- x");
        c->UndoCurrent->Text2 = changed;
        f->LoadColouredText(c, changed, false);
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), old);
        // Restoring the characters is not enough: the colour states must equal those of the same
        // text loaded afresh.
        QCOMPARE(States(f, c), FreshStates(f, old));
        f->RefaireBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), changed);
        QCOMPARE(States(f, c), FreshStates(f, changed));
    }

    void wordDeletes()
    {
        TMDIChild *c = Open(QStringLiteral("one two three"));
        // Position 7 is the end of "two". Only the word goes, and the blanks on both sides of it
        // stay.
        c->Memo1->SetSelStart(7);
        c->Memo1->TypeKey(VK_BACK, ssCtrl, QChar(u'\b'));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("one  three"));
        QCOMPARE(c->UndoCurrent->Kind, quint8(8));
        // Ctrl+Delete deletes on the key's release (its press belongs to the
        // menu's Clear command, or does nothing when that leaves it to the
        // editor): one word, one step.
        c->Memo1->SetSelStart(4);
        const int steps = c->UndoCount;
        c->Memo1->TypeKey(VK_DELETE, ssCtrl);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("one three"));
        QCOMPARE(int(c->UndoCount), steps + 1);
        f->AnnulerBtnClick(nullptr);
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("one two three"));
    }

    // Random editing with undo and redo at random moments: every undo gives
    // back a text the document had before, every redo the text it had after,
    // caret and selection are where the replay table puts them, and the
    // colours are those of a load. A wrap keeps the colour of the text it
    // wraps, as a load might not: the colours are loaded afresh after one.
    void randomEditingAgainstAModel()
    {
        // QVERIFY2 returns from the lambda alone when it fails, so the test runs on and later
        // steps may report failures of their own.
        auto coloursAsALoad = [this](TMDIChild *C, const char *What) {
            QVERIFY2(States(f, C) == FreshStates(f, C->Memo1->Text()),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(What), C->Memo1->Text())));
        };
        // An unset variable reads as 0, so a plain run always uses seed 8888 and repeats the same
        // edits. UNDO_SEED picks another sequence, and UNDO_ROUNDS adds rounds to the six.
        QRandomGenerator rng(qEnvironmentVariableIntValue("UNDO_SEED") + 8888);
        for (int round = 0; round < qEnvironmentVariableIntValue("UNDO_ROUNDS") + 6; ++round) {
            CloseDocuments(f);
            TMDIChild *c = Open(QStringLiteral("<p>start <b>bold</b> text</p>\r\n<!-- note -->\r\nend"));
            QStringList history{c->Memo1->Text()}; // texts along the current branch
            int at = 0;                            // the state the text is in
            QList<int> redo;                       // states an undo came from
            // After each edit: a new state on the branch, when the text
            // changed.
            auto record = [&] {
                const QString now = c->Memo1->Text();
                // An edit that changes nothing adds no state, so calling this twice in a row does
                // no harm.
                if (now == history.at(at))
                    return;
                // Editing after an undo starts a new branch: the states behind the current one go,
                // as do the redo entries that point at them.
                while (history.size() > at + 1)
                    history.removeLast();
                redo.clear();
                history.append(now);
                at = int(history.size()) - 1;
                QVERIFY(!c->CanRedo());
            };
            // Keys typed one by one, each an edit of its own.
            auto typeKeys = [&](const QString &Keys) {
                for (QChar k : Keys) {
                    Type(c, QString(k));
                    record();
                }
            };
            for (int step = 0; step < 120; ++step) {
                const int op = rng.bounded(16);
                TMDIChild *d = c;
                TRichEdit *m = d->Memo1;
                const int length = m->TextLength();
                if (op <= 2 && d->CanUndo()) {
                    // This must be a copy taken now, because the undo moves UndoCurrent away from
                    // the record whose positions are checked below.
                    const TUndo rec = *d->UndoCurrent;
                    const QString was = m->Text();
                    f->AnnulerBtnClick(nullptr);
                    const QString now = m->Text();
                    // A step may leave the text as it was (a character typed
                    // over the same one): its undo then does too.
                    int j = at;
                    // One undo can pass several states, since typeKeys records each key but a run
                    // is one step. After "a" and "b" typed in a run, at is 2 and the undo lands on
                    // 0. Searching backwards finds the nearest match.
                    while (j >= 0 && history.at(j) != now)
                        --j;
                    QVERIFY2(j >= 0, qPrintable(QStringLiteral("undo of kind %1 (%2 '%3' %4 '%5') turned '%6' into '%7', not '%8'")
                                                    .arg(rec.Kind)
                                                    .arg(rec.Position)
                                                    .arg(rec.Text)
                                                    .arg(rec.Position2)
                                                    .arg(rec.Text2)
                                                    .arg(QString(was).replace(QLatin1String("\r\n"), QLatin1String("|")),
                                                         QString(now).replace(QLatin1String("\r\n"), QLatin1String("|")),
                                                         at > 0 ? QString(history.at(at - 1)).replace(QLatin1String("\r\n"), QLatin1String("|")) : QString())));
                    // The state left behind is pushed before at moves, so that the matching redo
                    // can return straight to it, even over several states.
                    redo.append(at);
                    at = j;
                    coloursAsALoad(c, "undo");
                    const Where w = AfterUndo(rec);
                    if (w.start >= 0) {
                        QCOMPARE(m->SelStart(), w.start);
                        QCOMPARE(m->SelLength(), w.length);
                    }
                    continue;
                }
                if (op == 3 && d->CanRedo()) {
                    f->RefaireBtnClick(nullptr);
                    QVERIFY(!redo.isEmpty());
                    at = redo.takeLast();
                    QCOMPARE(m->Text(), history.at(at));
                    // A redone wrap keeps the old colours, as the edit itself does, so they are
                    // loaded afresh instead of compared.
                    if (d->UndoCurrent->Kind == 2)
                        f->BitBtn1Click(nullptr);
                    else
                        coloursAsALoad(c, "redo");
                    const Where w = AfterRedo(*d->UndoCurrent);
                    if (w.start >= 0) {
                        QCOMPARE(m->SelStart(), w.start);
                        QCOMPARE(m->SelLength(), w.length);
                    }
                    continue;
                }
                // An edit.
                const int pos = rng.bounded(length + 1);
                bool wrap = false;
                switch (op) {
                case 4:
                case 5:
                    // Half the time the caret stays where the last step left it, which lets runs
                    // go on across steps.
                    if (rng.bounded(2))
                        m->SetSelStart(pos);
                    // One time in four the keys overwrite instead of insert. The mode is set back
                    // afterwards so that the other operations start from inserting.
                    f->InsertMode = rng.bounded(4) != 0;
                    // One or two neighbouring characters are taken, and only "!" when the start is
                    // 6. They can open, close or break tags and comments.
                    typeKeys(QStringLiteral("ab<>- !").mid(rng.bounded(7), 1 + rng.bounded(2)));
                    f->InsertMode = true;
                    break;
                case 6:
                    if (rng.bounded(2))
                        m->SetSelStart(pos);
                    typeKeys(QString(1 + rng.bounded(3), u'\r'));
                    break;
                case 7:
                    if (rng.bounded(2))
                        m->SetSelStart(pos);
                    typeKeys(QString(1 + rng.bounded(3), u'\b'));
                    break;
                case 8:
                    if (rng.bounded(2))
                        m->SetSelStart(pos);
                    typeKeys(QString(1 + rng.bounded(3), QChar(0x7F)));
                    break;
                case 9:
                    m->SetSel(pos, rng.bounded(8));
                    // One key out of Backspace, Delete and q meets the selection, so it is either
                    // deleted or typed over.
                    typeKeys(QStringLiteral("\b\x7fq").mid(rng.bounded(3), 1));
                    break;
                case 10:
                    m->SetSelStart(pos);
                    m->TypeKey(VK_BACK, ssCtrl, QChar(u'\b'));
                    break;
                case 11: {
                    m->SetSel(pos, 1 + rng.bounded(6));
                    // No mouse button is pressed here, so the start of the drag is set by hand,
                    // read back from the editor's own selection.
                    d->MouseDownPos = m->SelStart();
                    m->MoveSelectionTo(rng.bounded(length + 1), rng.bounded(3) == 0);
                    break;
                }
                case 12:
                    m->SetSel(pos, rng.bounded(2) ? rng.bounded(6) : 0);
                    wrap = true;
                    f->InsertTagAroundSelection(QStringLiteral("<B>"), QStringLiteral("</B>"), 2, true, true);
                    break;
                case 13:
                    m->SetSel(pos, rng.bounded(2) ? 1 + rng.bounded(6) : 0);
                    // There is no end tag, so this is no wrap and the colours are compared
                    // directly.
                    f->InsertTagAroundSelection(QStringLiteral("<HR>"), QString(),
                                                m->SelLength() > 0 ? 12 : 1, true, true);
                    break;
                case 14:
                    m->SetSel(pos, rng.bounded(2) ? rng.bounded(6) : 0);
                    // The pasted text has a lone line feed and a tag, so both line breaks and
                    // colours are put to the test.
                    QApplication::clipboard()->setText(QStringLiteral("p\nq<i>"));
                    f->PasteBtnClick(nullptr);
                    break;
                // Besides 15, this takes the draws 0 to 3 when there is nothing to undo or redo.
                // The last tag command is repeated, and it counts as a wrap only if it had an end
                // tag.
                default:
                    if (!f->LastBeginTags.isEmpty()) {
                        m->SetSel(pos, rng.bounded(4));
                        wrap = !f->LastEndTags.join(QString()).isEmpty();
                        f->Rpterdernirecommande1Click(nullptr);
                    }
                    break;
                }
                // The typing cases have recorded each key already and add nothing here; for the
                // other edits this is the only record.
                record();
                if (wrap)
                    f->BitBtn1Click(nullptr);
                else
                    coloursAsALoad(c, "edit");
            }
            // Undo to the oldest step the ring holds, then redo all of it, to
            // the newest state of the branch.
            QList<QString> back;
            while (c->CanUndo()) {
                f->AnnulerBtnClick(nullptr);
                // The oldest text ends up last in the list, so the redos can work through it from
                // the back.
                back << c->Memo1->Text();
            }
            while (c->CanRedo()) {
                f->RefaireBtnClick(nullptr);
                // With undone texts s2, s1, s0 the first redo must give s1, so s0 is dropped
                // before comparing. The list runs out before the newest state, which is compared
                // after the loop.
                if (!back.isEmpty())
                    back.removeLast();
                if (!back.isEmpty())
                    QCOMPARE(c->Memo1->Text(), back.last());
            }
            // The redos run to the end of the branch, so the last state counts here, even if the
            // steps above stopped at an earlier one.
            QCOMPARE(c->Memo1->Text(), history.last());
        }
    }
};

TAVRION_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
