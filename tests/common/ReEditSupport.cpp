/*
 * Drives the main window through re-edits of one element and reports what the document holds
 * afterwards. The entry points differ in how they select the element and launch the command; all
 * of them end in Run, which opens a document, scripts the modal dialog and closes the document
 * again. Repeated re-editing feeds the text of one run into the next. The remaining functions read
 * fixture cases and list the additions a comparison may allow.
 */
#include "ReEditSupport.h"

#include "app/Childwin.h"
#include "app/ElementSelection.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QPushButton>

using namespace platform;

namespace testsupport {

namespace {

// Opens Page, places the caret or selection with Place, runs Launch (which
// tells whether the command was offered), presses OK after Change, and
// compares the text around the element.
ReEditResult Run(TMainForm *Form, const QString &Page, int Begin, int Length,
                 const std::function<void(TMDIChild *)> &Place, const std::function<bool()> &Offered,
                 const std::function<void()> &Launch, const std::function<void(QDialog *)> &Change)
{
    ReEditResult r;
    TMDIChild *child = Form->CreateDocumentWindow(QStringLiteral("NoName.html"), Page);
    Place(child);
    r.offered = Offered();
    if (r.offered) {
        DialogScript script;
        // Set up before Launch, because the dialog is modal inside that call and this callback is
        // what works it.
        script.modal([&](QDialog *D) {
            r.dialog = QString::fromLatin1(D->metaObject()->className());
            if (Change)
                Change(D);
            // OK is recognised by its caption, string 2001, and has to be visible; the first match
            // is clicked.
            const QString ok = LoadStr(2001);
            for (QPushButton *b : D->findChildren<QPushButton *>())
                if (b->text() == ok && b->isVisible()) {
                    b->click();
                    break;
                }
            // A result still 0 after the click, as when no button matched, is handed back as a
            // cancel.
            return D->result() == 0 ? int(mrCancel) : D->result();
        });
        for (int i = 0; i < 8; ++i)
            script.answer(IDYES);
        Launch();
        r.messages = script.messages();
    }
    r.document = child->Memo1->Text();
    const QString before = Page.left(Begin);
    const QString after = Page.mid(Begin + Length);
    // The size test keeps the two ends from overlapping: with "ab" before and "bc" after, the
    // document "abc" passes both other tests, yet the length taken below would be -1, which mid()
    // reads as "to the end".
    r.outsideKept = r.document.size() >= before.size() + after.size() && r.document.startsWith(before)
                    && r.document.endsWith(after);
    if (r.outsideKept)
        r.written = r.document.mid(before.size(), r.document.size() - before.size() - after.size());
    // The tab goes first, while the child's Tag can still be read. Deleting the parent widget
    // destroys the child with it, so child must not be used afterwards.
    Form->RemoveDocumentTab(child->Tag);
    child->AllowClose();
    delete child->parentWidget();
    return r;
}

} // namespace

ReEditResult ReEditIn(TMainForm *Form, const QString &Page, int Begin, int Length,
                      const std::function<void(QDialog *)> &Change)
{
    return Run(
        Form, Page, Begin, Length,
        [&](TMDIChild *C) {
            C->Memo1->SetSel(Begin + 2, 0);
            // Called by hand since no menu is really opened; it has to come before the check of
            // Commande1 below.
            Form->PopupMenu1Popup(nullptr);
        },
        [&]() {
            QAction *command = Form->Item(QStringLiteral("Commande1"));
            return command && command->isVisible() && command->isEnabled();
        },
        [&]() { Form->Commande1Click(nullptr); }, Change);
}

ReEditResult ReEditByCommand(TMainForm *Form, const QString &Page, int Begin, int Length, const QString &Handler,
                             const QString &Item, const std::function<void(QDialog *)> &Change)
{
    // Offered here means just that the menu item exists; whether it is visible or enabled is not
    // looked at.
    return Run(
        Form, Page, Begin, Length, [&](TMDIChild *C) { C->Memo1->SetSel(Begin, Length); },
        [&]() { return Form->Item(Item) != nullptr; },
        [&]() { Form->RunHandler(Handler, Form->Item(Item)); }, Change);
}

ReEditResult ReEdit(TMainForm *Form, const QString &Element, const std::function<void(QDialog *)> &Change,
                    const QString &Before, const QString &After)
{
    // Text ahead of the first "<" counts as outside the element: for "x<B>" the element begins one
    // further on and is 3 long. Element must contain a "<".
    return ReEditIn(Form, Before + Element + After, int(Before.size() + Element.indexOf(u'<')),
                    int(Element.size() - Element.indexOf(u'<')), Change);
}

QStringList ReEditRepeatedly(TMainForm *Form, QString Page, int Begin, int Times, bool FormImage)
{
    QStringList pages;
    for (int i = 0; i < Times; ++i) {
        // A form image is measured anew in each round, since the last OK may have changed its
        // length. The pop-up way can pass the rest of the page, because the length affects just
        // outsideKept and written, which are not used here.
        const ReEditResult r =
            FormImage ? ReEditByCommand(Form, Page, Begin,
                                        app::FindElement(app::ElementKind::FormImage, Page.mid(Begin)).length,
                                        QStringLiteral("ImgClick"), QStringLiteral("Imagedeformulaire1"))
                      : ReEditIn(Form, Page, Begin, int(Page.size()) - Begin);
        Page = r.document;
        pages << Page;
    }
    return pages;
}

QList<FixtureCase> ReadFixture(const QString &Name)
{
    QList<FixtureCase> cases;
    QFile file(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/dialogs/data/") + Name);
    if (!file.open(QIODevice::ReadOnly))
        return cases;
    // Reduced to LF so the split works for either kind of line break; flush joins the lines again
    // with CR LF.
    const QString text = QString::fromUtf8(file.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FixtureCase current;
    QStringList lines;
    // Ends a case: blank lines at both ends are dropped, those inside stay. A case without markup
    // is not added and its note is discarded, so doubled separators make no empty cases.
    auto flush = [&]() {
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        if (!lines.isEmpty()) {
            current.markup = lines.join(QLatin1String("\r\n"));
            cases << current;
        }
        current = FixtureCase();
        lines.clear();
    };
    for (const QString &line : text.split(u'\n')) {
        if (line == QLatin1String("%%")) {
            flush();
            continue;
        }
        if (line.startsWith(QLatin1String("##"))) {
            // Notes add up with a blank between them, "## a" and "## b" giving "a b", even when
            // markup stands between the two.
            current.note += (current.note.isEmpty() ? QString() : QStringLiteral(" ")) + line.mid(2).trimmed();
            continue;
        }
        lines << line;
    }
    // The last case needs no "%%" after it.
    flush();
    return cases;
}

markup::Allowance DesignedAdditions()
{
    markup::Allowance a;
    a.add(QStringLiteral("IMG BORDER=0")).add(QStringLiteral("UL TYPE=DISC")).add(QStringLiteral("INPUT BORDER=0"));
    for (const char *c : {"BGCOLOR", "TEXT", "LINK", "VLINK", "ALINK"})
        a.add(QStringLiteral("BODY ") + QLatin1String(c));
    return a;
}

} // namespace testsupport
