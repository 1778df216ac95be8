// The list dialog: the markup its fields make, the fields a hand-written
// list gives back, lists re-edited through the list commands and the
// pop-up edit command in one undo step, and the rules of its controls.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/page/liste.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

using namespace platform;
using namespace testsupport;

namespace {

// Checks the list dialog in three ways: the functions that write and read list markup are called
// on plain text, the dialog is run through the main window's commands on a document, and its
// controls are tried on a dialog built directly. The small builders here make the field records
// that serve both as input for writing and as the expected result of reading. RunDialog carries
// the command tests: it queues a handler, starts the command, lets the test change the controls
// and presses OK, after which the test compares the document and often undoes the change.
TListFields List(int Page, const QStringList &Items, int Count = -1)
{
    TListFields f;
    f.Page = Page;
    f.Items = Items;
    // Count is the number of items to write and may differ from the rows given; a negative value
    // means as many as there are items.
    f.Count = Count < 0 ? int(Items.size()) : Count;
    return f;
}

// In the expected markup Bullet 0 is CIRCLE, 1 is DISC, 2 is SQUARE and 3 makes a MENU instead of
// a UL.
TListFields Bullets(int Bullet, const QStringList &Items, bool Compact = false)
{
    TListFields f = List(TListFields::BulletPage, Items);
    f.Bullet = Bullet;
    f.Compact = Compact;
    return f;
}

// Numbering 0 writes no TYPE; 1 to 4 write a, A, i and I. Start is text, as in its edit field, so
// a row can also hold something that is no number.
TListFields Numbers(int Numbering, const char *Start, const QStringList &Items)
{
    TListFields f = List(TListFields::NumberPage, Items);
    f.Numbering = Numbering;
    f.Start = QLatin1String(Start);
    return f;
}

// Items and Definitions run in parallel: definition i belongs to term i, and a term without one
// needs an empty string to keep the two in step.
TListFields Terms(const QStringList &Items, const QStringList &Definitions, bool Compact = false)
{
    TListFields f = List(TListFields::DefinitionPage, Items);
    f.Definitions = Definitions;
    f.Compact = Compact;
    return f;
}

// Items "1" .. "N".
QStringList Many(int N)
{
    QStringList items;
    for (int i = 1; i <= N; ++i)
        items.append(QString::number(i));
    return items;
}

} // namespace

// The data tables can carry a TListFields only if the type is known to Qt's meta-type system.
Q_DECLARE_METATYPE(TListFields)

class TestListe : public MainWindowTest
{
    Q_OBJECT

    // Runs the list command Item (or the pop-up edit command for "") with
    // a script that checks the dialog and presses OK.
    void RunDialog(const QString &Item, const std::function<void(TListeFrm *)> &Fill = nullptr)
    {
        // The handler runs inside the trigger or click call below, so it may hold Fill by
        // reference. The script has to exist before that call.
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *l = static_cast<TListeFrm *>(D);
            // While the dialog is open the two global pointers must name it and its own events
            // form; after closing, both must be null again, as checked at the end.
            if (l != ListeFrm || EventsFrm != l->Events())
                return int(mrNone);
            // Fill returns nothing so that it can use QVERIFY and QCOMPARE. A failure there leaves
            // Fill alone: the test is marked as failed, but OK is still pressed and the dialog
            // closes.
            if (Fill)
                Fill(l);
            l->Button2->click();
            return l->result();
        });
        if (Item.isEmpty()) {
            // The pop-up handler runs first, as it would before a user could pick the command, and
            // the command must then be enabled.
            f->PopupMenu1Popup(nullptr);
            QVERIFY(f->Item(QStringLiteral("Commande1"))->isEnabled());
            f->Commande1Click(nullptr);
        } else {
            f->Item(Item)->trigger();
        }
        QCOMPARE(script.unexpected(), 0);
        // Nothing pending means the dialog really opened; without this check a command that did
        // nothing would go unnoticed here.
        QCOMPARE(script.pending(), 0);
        QCOMPARE(ListeFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
    }

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<TListFields>("fields");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("markup");
        const QStringList three{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        QTest::newRow("the example: filled circles")
            << Bullets(1, three) << "" << "<UL TYPE=DISC>\r\n  <LI>one\r\n  <LI>two\r\n  <LI>three\r\n</UL>";
        QTest::newRow("empty circles, compact") << Bullets(0, {"a"}, true) << ""
                                                << "<UL COMPACT TYPE=CIRCLE>\r\n  <LI>a\r\n</UL>";
        QTest::newRow("squares") << Bullets(2, {"a"}) << "" << "<UL TYPE=SQUARE>\r\n  <LI>a\r\n</UL>";
        // A MENU is written with neither COMPACT nor TYPE, even when the field is set.
        QTest::newRow("menu drops compact") << Bullets(3, {"a", "b"}, true) << ""
                                            << "<MENU>\r\n  <LI>a\r\n  <LI>b\r\n</MENU>";
        QTest::newRow("numbers") << Numbers(0, "1", {"a"}) << "" << "<OL>\r\n  <LI>a\r\n</OL>";
        QTest::newRow("lower letters") << Numbers(1, "1", {"a"}) << "" << "<OL TYPE=a>\r\n  <LI>a\r\n</OL>";
        QTest::newRow("upper letters") << Numbers(2, "1", {"a"}) << "" << "<OL TYPE=A>\r\n  <LI>a\r\n</OL>";
        QTest::newRow("lower roman") << Numbers(3, "1", {"a"}) << "" << "<OL TYPE=i>\r\n  <LI>a\r\n</OL>";
        // START is written for -5 but left out for 1, the value a list starts with anyway.
        QTest::newRow("upper roman, start -5") << Numbers(4, "-5", {"a"}) << ""
                                               << "<OL TYPE=I START=-5>\r\n  <LI>a\r\n</OL>";
        QTest::newRow("start not a number") << Numbers(0, "x", {"a"}) << "" << "<OL>\r\n  <LI>a\r\n</OL>";
        // Numbers() has no argument for Compact, so the record is made by a function called on the
        // spot.
        QTest::newRow("compact is not for numbers") << [] {
            TListFields f = Numbers(0, "1", {"a"});
            f.Compact = true;
            return f;
        }() << "" << "<OL>\r\n  <LI>a\r\n</OL>";
        QTest::newRow("definition pairs")
            << Terms({"t1", "t2"}, {"d1", "d2"}, true) << ""
            << "<DL COMPACT>\r\n  <DT>t1<DD>d1\r\n  <DT>t2<DD>d2\r\n</DL>";
        // With Count 3 and one row typed, two empty items fill up the list. In the next row Count
        // 1 drops the second item, so Count decides in both directions.
        QTest::newRow("more items than rows typed") << List(TListFields::BulletPage, {"a"}, 3) << ""
                                                    << "<UL TYPE=DISC>\r\n  <LI>a\r\n  <LI>\r\n  <LI>\r\n</UL>";
        QTest::newRow("fewer items than rows typed") << List(TListFields::BulletPage, {"a", "b"}, 1) << ""
                                                     << "<UL TYPE=DISC>\r\n  <LI>a\r\n</UL>";
        // The events string brings its own leading blank, since it is put straight behind the tag
        // name.
        QTest::newRow("handlers") << Bullets(3, {"a"}) << " onClick=\"f()\""
                                  << "<MENU onClick=\"f()\">\r\n  <LI>a\r\n</MENU>";
    }

    void build()
    {
        QFETCH(TListFields, fields);
        QFETCH(QString, events);
        QFETCH(QString, markup);
        const TListMarkup m = BuildList(fields, events);
        QCOMPARE(m.All(), markup);
        // The items rely on Begin ending with a line break, and End has to start with the closing
        // tag itself. Checking All() alone would not show where the three parts are divided.
        QVERIFY(m.Begin.endsWith(QLatin1String(">\r\n")));
        QVERIFY(m.End.startsWith(QLatin1String("</")));
    }

    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TListFields>("fields");
        const QStringList three{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        QTest::newRow("the dialog's own") << "<UL TYPE=DISC>\r\n  <LI>one\r\n  <LI>two\r\n  <LI>three\r\n</UL>"
                                          << Bullets(1, three);
        // Attribute names match in any case, but the value must keep its own: "a" is numbering 1
        // while "A" would be 2.
        QTest::newRow("type in any case, quoted, its value's case kept")
            << "<ol Type=\"a\" start=3><li>x</ol>" << Numbers(1, "3", {"x"});
        QTest::newRow("upper roman with blanks") << "<OL TYPE = I><LI>x</OL>" << Numbers(4, "1", {"x"});
        QTest::newRow("unknown type keeps numbers") << "<OL TYPE=1><LI>x</OL>" << Numbers(0, "1", {"x"});
        QTest::newRow("negative start") << "<OL START=-5><LI>x</OL>" << Numbers(0, "-5", {"x"});
        QTest::newRow("bullets in lower case") << "<ul type=square compact><li>x</ul>" << Bullets(2, {"x"}, true);
        QTest::newRow("circle") << "<UL TYPE=\"circle\"><LI>x</UL>" << Bullets(0, {"x"});
        // The words compact, type and start occur here inside a quoted value. Reading them as
        // attributes would give a compact list of squares instead of the plain default, Bullet 1.
        QTest::newRow("names inside a handler's code do not count")
            << "<UL onClick=\"compact(); type = 'square'; start=3\"><LI>x</UL>" << Bullets(1, {"x"});
        QTest::newRow("menu") << "<MENU>\r\n<LI>a\r\n<LI>b\r\n</MENU>" << Bullets(3, {"a", "b"});
        QTest::newRow("a line break inside an item is one blank")
            << "<UL><LI>first\r\nline\r\n<LI>second\nline  \r\n</UL>"
            << Bullets(1, {"first line", "second line"});
        // Two things are checked: the inner LI tags do not split the outer item, and the line
        // break before the nested list turns into one blank.
        QTest::newRow("a nested list stays in its item")
            << "<UL><LI>a\r\n<OL><LI>x<LI>y</OL>\r\n<LI>b</UL>"
            << Bullets(1, {"a <OL><LI>x<LI>y</OL>", "b"});
        QTest::newRow("a UL holding an OL is a UL") << "<UL><LI>a<OL><LI>x</OL><LI>b</UL>"
                                                    << Bullets(1, {"a<OL><LI>x</OL>", "b"});
        QTest::newRow("a nested list with attributes stays in its item")
            << "<UL><LI>a<OL TYPE=a><LI>x</OL><LI>b</UL>" << Bullets(1, {"a<OL TYPE=a><LI>x</OL>", "b"});
        QTest::newRow("items with attributes, any case") << "<UL><LI CLASS=x>a<li\r\nid=\"y\">b<Li>c</UL>"
                                                         << Bullets(1, {"a", "b", "c"});
        QTest::newRow("end tags of items are not shown") << "<ul>\r\n<li class=\"t\">a</li>\r\n<li>b</LI >\r\n</ul>"
                                                         << Bullets(1, {"a", "b"});
        // The end tag of an outer item is dropped from the shown text, while those of the nested
        // list's items belong to the item's content and stay.
        QTest::newRow("a table of contents") << "<ul>\r\n<li class=\"toctree-l1\"><a href=\"a.html\">A</a><ul>\r\n"
                                                "<li class=\"toctree-l2\"><a href=\"a.html#x\">X</a></li>\r\n</ul>\r\n</li>\r\n"
                                                "<li class=\"toctree-l1\"><a href=\"b.html\">B</a></li>\r\n</ul>"
                                             << Bullets(1, {"<a href=\"a.html\">A</a><ul> <li class=\"toctree-l2\">"
                                                            "<a href=\"a.html#x\">X</a></li> </ul>",
                                                            "<a href=\"b.html\">B</a>"});
        QTest::newRow("items in a comment are none") << "<UL><!-- <LI>old --><LI>new</UL>" << Bullets(1, {"new"});
        // An empty list gives no items but a Count of 1, so that the dialog still has a row to
        // type in.
        QTest::newRow("no items") << "<UL></UL>" << List(TListFields::BulletPage, {}, 1);
        QTest::newRow("no closing tag") << "<UL><LI>a<LI>b" << Bullets(1, {"a", "b"});
        QTest::newRow("left open, its nested list whole") << "<UL><LI>a<UL><LI>x</UL><LI>b"
                                                          << Bullets(1, {"a<UL><LI>x</UL>", "b"});
        // There is one closing tag for two open lists. It is taken as the end of the outer one, so
        // the inner list stays open inside the single item "a<OL><LI>x".
        QTest::newRow("a nested list never closed") << "<OL><LI>a<OL><LI>x</OL>"
                                                    << Numbers(0, "1", {"a<OL><LI>x"});
        QTest::newRow("definitions") << "<DL COMPACT>\r\n  <DT>t1<DD>d1\r\n  <DT>t2<DD>d2\r\n</DL>"
                                     << Terms({"t1", "t2"}, {"d1", "d2"}, true);
        // The missing definition is kept as an empty string; otherwise "c" would move up to the
        // term "a".
        QTest::newRow("a term without definition") << "<DL><DT>a<DT>b<DD>c</DL>" << Terms({"a", "b"}, {"", "c"});
        QTest::newRow("terms with attributes and end tags")
            << "<dl class=\"section note\"><dt>Note</dt><dd class=x>Some <code>code</code>.</dd></dl>"
            << Terms({"Note"}, {"Some <code>code</code>."});
        QTest::newRow("a definition alone") << "<DL><DD>only</DL>" << Terms({""}, {"only"});
        QTest::newRow("a list inside never closed, as the launcher takes it")
            << "<dl><dt>a<dd>b<dl><dt>c<dd>d</dl>" << Terms({"a"}, {"b<dl><dt>c<dd>d"});
        // An empty DD in front of the first term must not become a row of its own.
        QTest::newRow("the line command's definitions") << "<DL>\r\n  <DD><DT>t\r\n</DL>" << Terms({"t"}, {""});
        // join() puts the tag between the numbers only, so the one before the first item is added
        // in front.
        QTest::newRow("1200 items") << "<OL>" + QStringList(Many(1200)).join(QStringLiteral("<LI>")).prepend("<LI>")
                                           + "</OL>"
                                    << List(TListFields::NumberPage, Many(1200));
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(TListFields, fields);
        const TListFields r = ReadList(text);
        // Comparing field by field makes a failure name the field that differs. Events are not
        // compared here; they have their own test below.
        QCOMPARE(r.Page, fields.Page);
        QCOMPARE(r.Bullet, fields.Bullet);
        QCOMPARE(r.Numbering, fields.Numbering);
        QCOMPARE(r.Compact, fields.Compact);
        QCOMPARE(r.Start, fields.Start);
        QCOMPARE(r.Items, fields.Items);
        QCOMPARE(r.Definitions, fields.Definitions);
        QCOMPARE(r.Count, fields.Count);
    }

    void rowsAsWritten_data()
    {
        // A list read and written again: the rows left alone as they were
        // written, an edited one with its own tags.
        QTest::addColumn<QString>("list");
        // The index of the row to edit, or -1 to write the list back without a change.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("items");
        const QString toc = QStringLiteral("<ul>\r\n<li class=\"l1\"><a href=\"a.html\">A</a><ul>\r\n"
                                           "<li class=\"l2\">x</li>\r\n</ul>\r\n</li>\r\n<li class=\"l1\">B</li>\r\n</ul>");
        // The outer items are set on new lines with two blanks in front, but the nested list keeps
        // its line breaks, although the item's text as read shows them as blanks.
        QTest::newRow("unchanged") << toc << -1
                                   << "  <li class=\"l1\"><a href=\"a.html\">A</a><ul>\r\n<li class=\"l2\">x</li>\r\n"
                                      "</ul>\r\n</li>\r\n  <li class=\"l1\">B</li>\r\n";
        // Row 1 is the second item. Its text is replaced, yet its class attribute and end tag
        // remain, and the first item is not touched.
        QTest::newRow("one item edited") << toc << 1
                                         << "  <li class=\"l1\"><a href=\"a.html\">A</a><ul>\r\n<li class=\"l2\">x</li>\r\n"
                                            "</ul>\r\n</li>\r\n  <li class=\"l1\">edited</li>\r\n";
        // Inside PRE a line break has meaning, so the original text must be written and not the
        // one-line form shown in the grid.
        QTest::newRow("preformatted lines kept") << "<UL><LI><PRE>a\r\n  b</PRE>\r\n<LI>c</UL>" << -1
                                                 << "  <LI><PRE>a\r\n  b</PRE>\r\n  <LI>c\r\n";
        QTest::newRow("what stands before the first item") << "<ul><!-- generated --><li>a</ul>" << -1
                                                           << "<!-- generated -->\r\n  <li>a\r\n";
        // Reading gives Count 1 for an empty list, as shown above, but writing it back unedited
        // must not add an empty item.
        QTest::newRow("an empty list stays empty") << "<UL class=\"simple\"></UL>" << -1 << "";
        // An end tag cut off at the end of the selection is text before the
        // items; the list's own end tag written after it does not end it.
        QTest::newRow("an end tag cut off") << "<OL>a<DT>u</DL" << -1 << "a<DT>u</DL\r\n";
        QTest::newRow("an end tag cut off before an item") << "<UL>a</DL\r\n<LI>b</UL>" << -1 << "a</DL\r\n  <LI>b\r\n";
        // A stray quote in a nested list's tag: where that tag ends does not
        // hang on the quotes of what follows the list, which is not written
        // back.
        QTest::newRow("a stray quote in a nested list's tag")
            << "<UL>\r\n<LI>a\r\n<MENU x\">\r\n<LI>b\r\n</MENU>\r\n<LI>c\r\n</UL>\r\n<p title=t\"" << -1
            << "  <LI>a\r\n<MENU x\">\r\n<LI>b\r\n</MENU>\r\n  <LI>c\r\n";
        // Only the term changes; the definition beside it keeps its paragraph tags, and both keep
        // their own end tags.
        QTest::newRow("terms edited keep their tags") << "<dl class=x><dt id=\"a\">a</dt><dd><p>b</p></dd></dl>" << 0
                                                      << "  <dt id=\"a\">edited</dt><dd><p>b</p></dd>\r\n";
    }

    void rowsAsWritten()
    {
        QFETCH(QString, list);
        QFETCH(int, edit);
        QFETCH(QString, items);
        TListFields r = ReadList(list);
        if (edit >= 0)
            r.Items[edit] = QStringLiteral("edited");
        QCOMPARE(BuildList(r, QString()).Items, items);
        // Read from what was written, the list is the same again.
        if (edit < 0)
            QCOMPARE(BuildList(ReadList(BuildList(r, QString()).All()), QString()).Items, items);
    }

    void enterAddsItems()
    {
        // Three lines typed, each ended by Enter, make three items; the
        // current cell always has its editor open, and opening it says
        // nothing on the terminal.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("edit")));
        TMDIChild *c = Document(QStringLiteral("a|b"));
        RunDialog(QStringLiteral("Listenonordonne1"), [](TListeFrm *L) {
            // The editor is looked up anew for every line, because Enter moves on to a cell of the
            // next row.
            for (const char *line : {"one", "two", "three"}) {
                QWidget *editor = L->StringGrid1->focusWidget();
                QVERIFY(editor && editor != L->StringGrid1);
                QTest::keyClicks(editor, QLatin1String(line));
                QTest::keyClick(editor, Qt::Key_Return);
                QCoreApplication::processEvents();
                // Enter must add a row here and not press the dialog's OK button.
                QVERIFY(L->isVisible());
            }
            // The line for the next item is there, but no item yet.
            QCOMPARE(L->StringGrid1->rowCount(), 4);
            QCOMPARE(L->StringGrid1->currentRow(), 3);
            // Four rows but a count of 3: the waiting last row is not counted, which is why the
            // markup below ends after "three".
            QCOMPARE(L->EditRepete->Text(), QStringLiteral("3"));
            // A click on another item edits it.
            const QRect first = L->StringGrid1->visualItemRect(L->StringGrid1->item(0, 0));
            // The rectangle of an item is given in the coordinates of the viewport, so the click
            // has to go there and not to the grid itself.
            QTest::mouseClick(L->StringGrid1->viewport(), Qt::LeftButton, {}, first.center());
            QCOMPARE(L->StringGrid1->currentRow(), 0);
            QWidget *editor = L->StringGrid1->focusWidget();
            QVERIFY(editor && editor != L->StringGrid1);
            QCOMPARE(static_cast<QLineEdit *>(editor)->text(), QStringLiteral("one"));
        });
        QCOMPARE(Marked(c), QStringLiteral("a<UL TYPE=DISC>\r\n  <LI>one\r\n  <LI>two\r\n  <LI>three\r\n</UL>|b"));
    }

    void counterFollowsTheTypedItems()
    {
        // The line Enter adds counts once the user types in it, or ends it
        // with Enter too (an empty item); the counter set by hand decides.
        TMDIChild *c = Document(QStringLiteral("|"));
        RunDialog(QStringLiteral("Listeordonne1"), [](TListeFrm *L) {
            const auto type = [L](const QString &Keys, bool Enter) {
                QWidget *editor = L->StringGrid1->focusWidget();
                QVERIFY(editor && editor != L->StringGrid1);
                QTest::keyClicks(editor, Keys);
                if (Enter)
                    QTest::keyClick(editor, Qt::Key_Return);
                QCoreApplication::processEvents();
            };
            // The count goes 1, 2, 2, 3 through these steps: Enter after "one" adds a row that
            // does not count, the "t" makes it count, Enter after "wo" adds another uncounted row,
            // and Enter on that empty row counts it. With the row this adds, the grid has four.
            type(QStringLiteral("one"), true);
            QCOMPARE(L->EditRepete->Text(), QStringLiteral("1"));
            type(QStringLiteral("t"), false);
            QCOMPARE(L->EditRepete->Text(), QStringLiteral("2"));
            type(QStringLiteral("wo"), true);
            QCOMPARE(L->EditRepete->Text(), QStringLiteral("2"));
            type(QString(), true);
            QCOMPARE(L->EditRepete->Text(), QStringLiteral("3"));
            QCOMPARE(L->StringGrid1->rowCount(), 4);
            // Set by hand, the counter drops the line not yet counted.
            L->EditRepete->SetText(QStringLiteral("3"));
            // Going down to 2 removes the third row, and going back to 3 adds it again as an empty
            // item.
            L->EditRepete->SetText(QStringLiteral("2"));
            QCOMPARE(L->StringGrid1->rowCount(), 2);
            L->EditRepete->SetText(QStringLiteral("3"));
            QCOMPARE(L->StringGrid1->rowCount(), 3);
        });
        // The item ended by Enter without text is written as an empty LI, since the count includes
        // it.
        QCOMPARE(Marked(c), QStringLiteral("<OL>\r\n  <LI>one\r\n  <LI>two\r\n  <LI>\r\n</OL>|"));
    }

    void eventsComeFromTheListTag()
    {
        const TListFields r =
            ReadList(QStringLiteral("<UL onMouseOver=\"o()\"><LI><A HREF=x onclick=\"a()\">x</A></UL>"));
        // The handler of the link inside the item is part of the item's text. Taken as the list's
        // own, it would be written a second time, into the list tag.
        QCOMPARE(r.Events[evMouseOver], QStringLiteral("o()"));
        QCOMPARE(r.Events[evClick], QString());
        QCOMPARE(r.Items, QStringList{QStringLiteral("<A HREF=x onclick=\"a()\">x</A>")});
    }

    void nestedListHelpers()
    {
        // The next item after a nested list's closing tag.
        const QString t = QStringLiteral("a<UL><LI>x</UL>b<LI>c");
        // The search starts at the LI inside the nested list, position 5, and has to move on to
        // position 16, the LI behind the closing tag.
        QCOMPARE(SkipNestedList(t, t.indexOf(QLatin1String("<LI>"))), t.lastIndexOf(QLatin1String("<LI>")));
        // A nested list after the next item does not count.
        const QString u = QStringLiteral("a<LI>b<UL><LI>x</UL><LI>c");
        // The next item at position 1 comes before the nested list opens, so the position is
        // returned unchanged.
        QCOMPARE(SkipNestedList(u, 1), 1);
        // A nested list never closed leaves the next item where it is.
        const QString v = QStringLiteral("a<OL><LI>x<LI>y");
        QCOMPARE(SkipNestedList(v, 5), 5);
        QStringList terms;
        QStringList definitions;
        // The closing tag of the nested list stays in the first definition, while the last one,
        // which ends the outer list, is cut off the second.
        ParseDefinitions(QStringLiteral("<DT>a<DD>b<DL><DT>x<DD>y</DL><DT>c<DD>d</DL>"), terms, definitions);
        QCOMPARE(terms, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(definitions, (QStringList{QStringLiteral("b<DL><DT>x<DD>y</DL>"), QStringLiteral("d")}));
        // The list's name is passed in upper case and must still match the lower case closing tag.
        QCOMPARE(ParseItems(QStringLiteral("<MENU><li>a</menu>"), QStringLiteral("MENU")),
                 QStringList{QStringLiteral("a")});
    }

    void roundTripThroughTheCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("back");
        // The list's name comes back in upper case, but its attributes and the item tags keep the
        // case and quotes they were written with.
        QTest::newRow("ordered, letters") << "Listenonordonne1" << "<ol type=\"a\" start=3>\r\n<li>a\r\n<li>b</ol>"
                                          << "<OL type=\"a\" start=3>\r\n  <li>a\r\n  <li>b\r\n</OL>";
        QTest::newRow("bullets") << "Listeordonne1" << "<UL TYPE=SQUARE COMPACT><LI>x<LI>y</UL>"
                                 << "<UL COMPACT TYPE=SQUARE>\r\n  <LI>x\r\n  <LI>y\r\n</UL>";
        QTest::newRow("menu") << "Dfinitiondeliste1" << "<menu><li>m</menu>" << "<MENU>\r\n  <li>m\r\n</MENU>";
        // The second term has no DD and must not gain one just by passing through the dialog.
        QTest::newRow("definitions") << "Listemenu1" << "<DL><DT>t<DD>d<DT>u</DL>"
                                     << "<DL>\r\n  <DT>t<DD>d\r\n  <DT>u\r\n</DL>";
        // TYPE=DISC is added because the list had no type, and the list's handler follows it; the
        // link's handler stays where it was, in the item.
        QTest::newRow("handlers of the list") << "Listenonordonne1"
                                              << "<UL onClick=\"go(1)\"><LI><A onclick=\"no()\">a</A></UL>"
                                              << "<UL TYPE=DISC onClick=\"go(1)\">\r\n  <LI><A onclick=\"no()\">a</A>\r\n</UL>";
        QTest::newRow("the dialog's own") << "Listemenu1" << "<OL TYPE=I START=-5>\r\n  <LI>a\r\n</OL>"
                                          << "<OL TYPE=I START=-5>\r\n  <LI>a\r\n</OL>";
    }

    void roundTripThroughTheCommands()
    {
        // Whatever the command, the list selected decides the dialog's page.
        QFETCH(QString, command);
        QFETCH(QString, list);
        QFETCH(QString, back);
        // The selection takes in some text on both sides of the list. That text must survive, so
        // only the list itself may be replaced.
        const QString page = QLatin1String("<P>a</P>\r\n|x ") + list + QLatin1String(" y|\r\n<P>b</P>");
        TMDIChild *c = Document(page);
        RunDialog(command);
        // Afterwards nothing is selected and the caret stands directly behind the new list.
        QCOMPARE(Marked(c), QLatin1String("<P>a</P>\r\nx ") + back + QLatin1String("| y\r\n<P>b</P>"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        // One undo step brings the old list back.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        // No further undo may be left; a second step would mean that the replacement was made in
        // several edits.
        QVERIFY(!f->CanUndo());
    }

    void roundTripThroughThePopup()
    {
        // The caret stands inside the opening tag with nothing selected, so the command has to
        // find the extent of the list by itself. The empty MENU behind it shows that it stops at
        // the right closing tag.
        const QString page = QStringLiteral("<P>x</P>\r\n<me|nu compact>\r\n<LI>a\r\n<LI>b\r\n</MENU>\r\n<MENU></MENU>");
        TMDIChild *c = Document(page);
        RunDialog(QString(), [](TListeFrm *L) {
            QVERIFY(L->MenuShape->Chosen());
            QCOMPARE(L->ListePageCtl->ActivePage(), L->TabSheet1);
            QCOMPARE(L->StringGrid1->rowCount(), 2);
            QCOMPARE(L->StringGrid1->item(1, 0)->text(), QStringLiteral("b"));
            // Change an item and the kind.
            L->StringGrid1->item(1, 0)->setText(QStringLiteral("c"));
            // The list was read with compact set. A MENU would not write it, but after the change
            // to squares COMPACT appears in the markup, so the field must outlive the change of
            // kind.
            L->CarreShape->MouseDown();
        });
        QCOMPARE(Marked(c), QStringLiteral("<P>x</P>\r\n<UL COMPACT TYPE=SQUARE>\r\n  <LI>a\r\n  <LI>c\r\n</UL>|\r\n<MENU></MENU>"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
    }

    // With no list at the caret, the command alone decides which page opens.
    void newListOnTheCommandsPage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("markup");
        QTest::newRow("unordered") << "Listenonordonne1" << "<UL TYPE=DISC>\r\n  <LI>typed\r\n</UL>";
        QTest::newRow("ordered") << "Listeordonne1" << "<OL>\r\n  <LI>typed\r\n</OL>";
        // A term typed into a new list gets an empty DD, unlike a term read without one, which is
        // written back as it was.
        QTest::newRow("definition") << "Dfinitiondeliste1" << "<DL>\r\n  <DT>typed<DD>\r\n</DL>";
        QTest::newRow("menu") << "Listemenu1" << "<MENU>\r\n  <LI>typed\r\n</MENU>";
    }

    void newListOnTheCommandsPage()
    {
        QFETCH(QString, command);
        QFETCH(QString, markup);
        TMDIChild *c = Document(QStringLiteral("a|b"));
        RunDialog(command, [](TListeFrm *L) {
            // The grid's editor is open on the first cell: type into it.
            QWidget *editor = L->StringGrid1->focusWidget();
            QVERIFY(editor && editor != L->StringGrid1);
            // No Enter follows, so OK itself has to take over the text still standing in the open
            // editor.
            QTest::keyClicks(editor, QStringLiteral("typed"));
        });
        QCOMPARE(Marked(c), QLatin1String("a") + markup + QLatin1String("|b"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("ab"));
    }

    void controlRules()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        Q_UNUSED(c);
        TListeFrm l;
        l.show();
        // Item count: below 1 becomes 1; the grid follows.
        l.EditRepete->SetText(QStringLiteral("0"));
        QCOMPARE(l.EditRepete->Text(), QStringLiteral("1"));
        l.EditRepete->SetText(QStringLiteral("4"));
        QCOMPARE(l.StringGrid1->rowCount(), 4);
        // Text that is no number is treated like a count below 1.
        l.EditRepete->SetText(QStringLiteral("many"));
        QCOMPARE(l.EditRepete->Text(), QStringLiteral("1"));
        // Start: 0 or not a number becomes 1; a lone minus waits.
        l.Edit1->SetText(QStringLiteral("-"));
        // Correcting the lone minus at once would make it impossible to type a negative start such
        // as -5.
        QCOMPARE(l.Edit1->Text(), QStringLiteral("-"));
        l.Edit1->SetText(QStringLiteral("x"));
        QCOMPARE(l.Edit1->Text(), QStringLiteral("1"));
        // Pages: captions, columns and what is enabled.
        l.ListePageCtl->SetActivePage(l.TabSheet2);
        QCOMPARE(l.windowTitle(), LoadStr(276));
        QCOMPARE(l.Label2->text(), LoadStr(271));
        // The start value belongs to numbered lists and is enabled on this page alone; the compact
        // box is the reverse, off here and on for definitions.
        QVERIFY(l.Edit1->isEnabled());
        QVERIFY(!l.CheckBox1->isEnabled());
        l.ListePageCtl->SetActivePage(l.TabSheet3);
        QCOMPARE(l.StringGrid1->columnCount(), 2);
        QVERIFY(!l.Edit1->isEnabled());
        QVERIFY(l.CheckBox1->isEnabled());
        l.ListePageCtl->SetActivePage(l.TabSheet1);
        QCOMPARE(l.StringGrid1->columnCount(), 1);
        QCOMPARE(l.Label2->text(), LoadStr(272));
        // One sample chosen per page.
        QVERIFY(l.CercleShape->Chosen());
        QTest::mouseClick(l.CercleVideShape, Qt::LeftButton);
        QVERIFY(l.CercleVideShape->Chosen());
        QVERIFY(!l.CercleShape->Chosen());
        // A sample that is no longer chosen gets a white outline.
        QCOMPARE(l.CercleShape->PenColor(), QColor(Qt::white));
        QVERIFY(l.NumeroShape->Chosen());
        QTest::mouseClick(l.IIShape, Qt::LeftButton);
        QVERIFY(l.IIShape->Chosen() && !l.NumeroShape->Chosen());
        // Choosing a numbering must leave the bullet chosen before as it was; the samples of the
        // two pages are separate groups.
        QVERIFY(l.CercleVideShape->Chosen());
        // A long list widens the counter.
        TListFields many = List(TListFields::BulletPage, Many(1200));
        l.SetFields(many);
        // The counter has to accept 1200; a lower limit would cut the list when the dialog writes
        // it back.
        QCOMPARE(l.EditRepete->Position(), 1200);
        QCOMPARE(l.StringGrid1->rowCount(), 1200);
        QCOMPARE(l.Fields().Count, 1200);
    }

    void help_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("topic");
        QTest::newRow("bullets") << 0 << false << 97;
        // Bullets and menu share page 0, so the help topic depends on the chosen sample as well as
        // on the page.
        QTest::newRow("menu") << 0 << true << 101;
        QTest::newRow("numbers") << 1 << false << 95;
        QTest::newRow("definitions") << 2 << false << 99;
    }

    void help()
    {
        QFETCH(int, page);
        QFETCH(bool, menu);
        QFETCH(int, topic);
        TListeFrm l;
        l.ListePageCtl->setCurrentIndex(page);
        // The handler is shared by the samples: the one passed in is chosen, here the menu,
        // whatever the handler's name says.
        if (menu)
            l.CercleVideShapeMouseDown(l.MenuShape);
        l.BitBtn1->click();
        QVERIFY(MoravelTopicShown(topic));
    }
};

TAVRION_TEST_MAIN(TestListe)
#include "tst_liste.moc"
