#include "ReEditSupport.h"

#include "app/Childwin.h"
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

ReEditResult ReEditIn(TMainForm *Form, const QString &Page, int Begin, int Length,
                      const std::function<void(QDialog *)> &Change)
{
    ReEditResult r;
    TMDIChild *child = Form->CreateDocumentWindow(QStringLiteral("NoName.html"), Page);
    child->Memo1->SetSel(Begin + 2, 0);
    Form->PopupMenu1Popup(nullptr);
    QAction *command = Form->Item(QStringLiteral("Commande1"));
    r.offered = command && command->isVisible() && command->isEnabled();
    if (r.offered) {
        DialogScript script;
        script.modal([&](QDialog *D) {
            r.dialog = QString::fromLatin1(D->metaObject()->className());
            if (Change)
                Change(D);
            const QString ok = LoadStr(2001);
            for (QPushButton *b : D->findChildren<QPushButton *>())
                if (b->text() == ok && b->isVisible()) {
                    b->click();
                    break;
                }
            return D->result() == 0 ? int(mrCancel) : D->result();
        });
        for (int i = 0; i < 8; ++i)
            script.answer(IDYES);
        Form->Commande1Click(nullptr);
        r.messages = script.messages();
    }
    r.document = child->Memo1->Text();
    const QString before = Page.left(Begin);
    const QString after = Page.mid(Begin + Length);
    r.outsideKept = r.document.size() >= before.size() + after.size() && r.document.startsWith(before)
                    && r.document.endsWith(after);
    if (r.outsideKept)
        r.written = r.document.mid(before.size(), r.document.size() - before.size() - after.size());
    Form->RemoveDocumentTab(child->Tag);
    child->AllowClose();
    delete child->parentWidget();
    return r;
}

ReEditResult ReEdit(TMainForm *Form, const QString &Element, const std::function<void(QDialog *)> &Change,
                    const QString &Before, const QString &After)
{
    return ReEditIn(Form, Before + Element + After, int(Before.size() + Element.indexOf(u'<')),
                    int(Element.size() - Element.indexOf(u'<')), Change);
}

QList<FixtureCase> ReadFixture(const QString &Name)
{
    QList<FixtureCase> cases;
    QFile file(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/dialogs/data/") + Name);
    if (!file.open(QIODevice::ReadOnly))
        return cases;
    const QString text = QString::fromUtf8(file.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FixtureCase current;
    QStringList lines;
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
            current.note += (current.note.isEmpty() ? QString() : QStringLiteral(" ")) + line.mid(2).trimmed();
            continue;
        }
        lines << line;
    }
    flush();
    return cases;
}

} // namespace testsupport
