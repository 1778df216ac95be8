// The document window's editor under the mouse: the whole editor takes it,
// the strips beside the text area included (the wheel scrolls, a press puts
// the caret on the line beside it, a drag selects); a press in the left
// strip selects the line there, which shows the margin cursor.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"

#include <QMenu>
#include <QScreen>
#include <QScrollBar>

using namespace platform;
using namespace testsupport;

class TestChildwin : public MainWindowTest
{
    Q_OBJECT

    TMDIChild *c = nullptr;

    // The part of the editor the window system gives the mouse at P (in the
    // editor's coordinates): the viewport over the text area, the editor
    // itself over the strips beside it. P becomes a point of that part.
    TRichEdit *Memo() const { return c->Memo1; }
    QWidget *Under(QPoint &P) const
    {
        QWidget *w = Memo()->childAt(P);
        if (!w)
            w = Memo();
        P = w->mapFrom(Memo(), P);
        return w;
    }

    // The middle of display line Line, in the editor's coordinates (the
    // caret goes there and back, which leaves nothing selected).
    int LineY(int Line) const
    {
        const int saved = Memo()->SelStart();
        Memo()->SetSelStart(Memo()->LineIndex(Line));
        const int y = Memo()->cursorRect().center().y() + Memo()->viewport()->y();
        Memo()->SetSelStart(saved);
        return y;
    }

    // The margins in use, where the ruler's markers show them.
    int LeftMargin() const { return f->FirstInd->x() + f->FirstInd->width() / 2; }
    int RightMargin() const { return f->RightInd->x() + f->RightInd->width() / 2; }

    int LineEnd(int Line) const { return Memo()->LineIndex(Line) + Memo()->LineLength(Memo()->LineIndex(Line)); }

    void Press(QPoint P, Qt::MouseButton Button = Qt::LeftButton)
    {
        QWidget *w = Under(P);
        QTest::mousePress(w, Button, {}, P);
    }
    void Release(QPoint P, Qt::MouseButton Button = Qt::LeftButton)
    {
        QWidget *w = Under(P);
        QTest::mouseRelease(w, Button, {}, P);
    }
    // A move with no button held (the pointer passing over).
    void Hover(QPoint P)
    {
        QWidget *w = Under(P);
        QMouseEvent e(QEvent::MouseMove, P, w->mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

private slots:
    void init()
    {
        MainWindowTest::init();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // The window has the size it is maximised to.
        QTRY_COMPARE(f->frameGeometry().width(), f->screen()->availableGeometry().width());
        QString page;
        for (int i = 0; i < 80; ++i)
            page += QStringLiteral("Line %1 of the page\r\n").arg(i, 2, 10, QLatin1Char('0'));
        c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), page);
        // A right margin well inside the editor, with a wide strip beyond it.
        f->RightMargin = 300;
        f->UpdateRuler();
        f->ApplyMargins();
        QCOMPARE(RightMargin(), 300);
        QVERIFY(Memo()->width() > 500);
        Memo()->SetSelStart(0);
        Memo()->SetScrollPosition(QPoint(0, 0));
        QVERIFY(Memo()->verticalScrollBar()->maximum() > 0);
    }

    void cleanup()
    {
        c = nullptr;
        MainWindowTest::cleanup();
    }

    void theWholeEditorTakesTheMouse_data()
    {
        QTest::addColumn<QString>("action"); // wheel, press, double, drag, drag in (to the text) or menu
        QTest::addColumn<QString>("zone");   // left strip, text, right strip
        QTest::addColumn<QString>("result");
        // result: "scrolled" (nothing else changes), "line" (line 5 selected),
        // "caret" (the caret in line 5's text), "end" (the caret at line 5's
        // end), "word" (a word of line 5 selected), "text span" (from line
        // 5's text to line 7's), "end span" (from line 5's end to line 7's),
        // "end to text" (from line 5's end into line 7's text), "menu" (the
        // editor's pop-up menu shows)
        const char *zones[] = {"left strip", "text", "right strip"};
        for (const char *zone : zones)
            QTest::addRow("wheel, %s", zone) << "wheel" << zone << "scrolled";
        QTest::newRow("press, left strip") << "press" << "left strip" << "line";
        QTest::newRow("press, text") << "press" << "text" << "caret";
        QTest::newRow("press, right strip") << "press" << "right strip" << "end";
        QTest::newRow("double, left strip") << "double" << "left strip" << "line";
        QTest::newRow("double, text") << "double" << "text" << "word";
        QTest::newRow("double, right strip") << "double" << "right strip" << "end";
        // A press in the left strip selects the line and ends there, as a
        // click would.
        QTest::newRow("drag, left strip") << "drag" << "left strip" << "line";
        QTest::newRow("drag, text") << "drag" << "text" << "text span";
        QTest::newRow("drag, right strip") << "drag" << "right strip" << "end span";
        // The part pressed keeps the mouse over the rest of the editor.
        QTest::newRow("drag from the right strip into the text") << "drag in" << "right strip" << "end to text";
        for (const char *zone : zones)
            QTest::addRow("menu, %s", zone) << "menu" << zone << "menu";
    }

    void theWholeEditorTakesTheMouse()
    {
        QFETCH(QString, action);
        QFETCH(QString, zone);
        QFETCH(QString, result);
        const int x = zone == QLatin1String("left strip") ? LeftMargin() - 10
                      : zone == QLatin1String("text")     ? LeftMargin() + 12
                                                          : RightMargin() + 100;
        const QPoint at(x, LineY(5));
        const int toX = action == QLatin1String("drag in") ? LeftMargin() + 12 : x;
        const QPoint between(toX, LineY(6));
        const QPoint below(toX, LineY(7));
        QCOMPARE(Memo()->ScrollPosition().y(), 0);
        // The strips lie outside the viewport, the text inside it.
        QCOMPARE(Memo()->viewport()->geometry().contains(at), zone == QLatin1String("text"));

        if (action == QLatin1String("wheel")) {
            QPoint p = at;
            QWidget *w = Under(p);
            QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        } else if (action == QLatin1String("press")) {
            Press(at);
            Release(at);
        } else if (action == QLatin1String("double")) {
            Press(at);
            Release(at);
            QPoint p = at;
            QWidget *w = Under(p);
            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
            Release(at);
        } else if (action.startsWith(QLatin1String("drag"))) {
            Press(at);
            QPoint p = at;
            QWidget *w = Under(p); // the part pressed keeps the mouse
            QTest::mouseMove(w, w->mapFrom(Memo(), between));
            QTest::mouseMove(w, w->mapFrom(Memo(), below));
            QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFrom(Memo(), below));
        } else {
            QPoint p = at;
            QWidget *w = Under(p);
            QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
            QApplication::sendEvent(w, &e);
        }

        const int s = Memo()->SelStart();
        const int l = Memo()->SelLength();
        const int scroll = Memo()->ScrollPosition().y();
        if (result == QLatin1String("scrolled")) {
            QVERIFY2(scroll > 0, "the editor did not scroll");
            QCOMPARE(s, 0);
            QCOMPARE(l, 0);
            return;
        }
        QCOMPARE(scroll, 0);
        if (result == QLatin1String("menu")) {
            QTRY_VERIFY(f->PopupMenu1->isVisible());
            f->PopupMenu1->hide();
            QCOMPARE(l, 0);
        } else if (result == QLatin1String("line")) {
            QCOMPARE(Memo()->SelText(), QStringLiteral("Line 05 of the page"));
        } else if (result == QLatin1String("caret")) {
            QCOMPARE(l, 0);
            QCOMPARE(Memo()->LineFromChar(s), 5);
            QVERIFY(s > Memo()->LineIndex(5) && s < LineEnd(5));
        } else if (result == QLatin1String("end")) {
            QCOMPARE(l, 0);
            QCOMPARE(s, LineEnd(5));
        } else if (result == QLatin1String("word")) {
            QCOMPARE(Memo()->LineFromChar(s), 5);
            QVERIFY(l > 0);
            QVERIFY(!Memo()->SelText().contains(u' '));
        } else if (result == QLatin1String("text span")) {
            QCOMPARE(Memo()->LineFromChar(s), 5);
            QCOMPARE(Memo()->LineFromChar(s + l), 7);
            QVERIFY(s > Memo()->LineIndex(5) && s + l < LineEnd(7));
        } else if (result == QLatin1String("end span")) {
            QCOMPARE(s, LineEnd(5));
            QCOMPARE(s + l, LineEnd(7));
        } else if (result == QLatin1String("end to text")) {
            QCOMPARE(s, LineEnd(5));
            QCOMPARE(Memo()->LineFromChar(s + l), 7);
            QVERIFY(s + l > Memo()->LineIndex(7) && s + l < LineEnd(7));
        } else {
            QFAIL("unknown result");
        }
    }

    void marginCursorOverTheLeftStrip()
    {
        const int y = LineY(3);
        const int left = LeftMargin();
        const auto shape = [this] { return Memo()->cursor().shape(); };
        // X + 6 <= LeftMargin: the margin cursor; the rest of the strip and
        // the text show the editor's own.
        Hover(QPoint(left - 6, y));
        QCOMPARE(shape(), Qt::BitmapCursor);
        Hover(QPoint(left - 5, y));
        QCOMPARE(shape(), Qt::IBeamCursor);
        Hover(QPoint(2, y));
        QCOMPARE(shape(), Qt::BitmapCursor);
        Hover(QPoint(RightMargin() + 100, y));
        QCOMPARE(shape(), Qt::IBeamCursor);
        QCOMPARE(Memo()->viewport()->cursor().shape(), Qt::IBeamCursor);
        // Without margins there is no strip.
        f->Barredesmarges1Click(nullptr);
        QVERIFY(!f->MarginOn);
        QCOMPARE(Memo()->viewport()->geometry().left(), 0);
    }
};

TAVRION_TEST_MAIN(TestChildwin)
#include "tst_childwin.moc"
