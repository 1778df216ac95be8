// Re-editing every tag of real pages, run by hand: each A, IMG, BODY, FONT,
// HR, UL, OL, MENU, DL, MAP (with its AREA tags), TABLE, APPLET and OBJECT
// (with their PARAM tags) of the pages listed in the file that
// TAVRION_REEDIT_PAGES names goes through its dialog as the user opens it
// (the pop-up's "&Edit " command with the caret in the tag; a form image,
// which the pop-up does not offer, selected and the form-image command
// run), and OK is pressed without a change. The row "on*" counts the
// elements among them whose tags carry event handlers (the event dialog's
// part), kept when every handler came back. The table tells, per kind, how
// many came back equal, equal but for the designed additions, or with
// something lost, and whether anything was written outside the element. Without the
// variable the test is skipped. TAVRION_REEDIT_KINDS (names apart by
// blanks) takes only those kinds. TAVRION_REEDIT_CAP bounds the tags of a kind
// taken from one page; TAVRION_REEDIT_REPORT names a file for the table and
// every tag that lost something.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "MarkupCompare.h"
#include "ReEditSupport.h"
#include "app/ElementSelection.h"
#include "app/main.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QRegularExpression>

using namespace testsupport;

namespace {

struct Tally
{
    int total = 0;
    int equal = 0;
    int designed = 0;
    int lost = 0;
    int outside = 0;
    int notOffered = 0;
    int unchanged = 0; // the page unchanged (the same text, or OK refused)
};

// The places of the comments, scripts and styles of a page, where tags are
// no tags.
QList<QPair<qsizetype, qsizetype>> Hidden(const QString &Page)
{
    QList<QPair<qsizetype, qsizetype>> r;
    static const QRegularExpression re(QStringLiteral("<!--.*?-->|<script\\b.*?</script>|<style\\b.*?</style>"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = re.globalMatch(Page); it.hasNext();) {
        const auto m = it.next();
        r.append({m.capturedStart(), m.capturedEnd()});
    }
    return r;
}

} // namespace

class TestReeditPages : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void realPages()
    {
        const QString list = qEnvironmentVariable("TAVRION_REEDIT_PAGES");
        if (list.isEmpty())
            QSKIP("TAVRION_REEDIT_PAGES names no list of pages");
        QFile listFile(list);
        QVERIFY(listFile.open(QIODevice::ReadOnly));
        const QStringList pages = QString::fromUtf8(listFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const struct
        {
            const char *name;
            app::ElementKind kind;
        } kinds[] = {{"A", app::ElementKind::Link}, {"IMG", app::ElementKind::Image}, {"BODY", app::ElementKind::Body},
                     {"FONT", app::ElementKind::Font}, {"HR", app::ElementKind::Rule},   {"UL", app::ElementKind::List},
                     {"OL", app::ElementKind::List},   {"DL", app::ElementKind::List},   {"MAP", app::ElementKind::Map},
                     {"MENU", app::ElementKind::List}, {"TABLE", app::ElementKind::Table},
                     {"APPLET", app::ElementKind::Applet}, {"OBJECT", app::ElementKind::Object},
                     {"INPUT", app::ElementKind::FormImage}};
        QMap<QString, Tally> tally;
        QStringList report;
        const QString out = qEnvironmentVariable("TAVRION_REEDIT_REPORT");
        // Tables re-read may get empty cells where a row was short.
        const markup::Allowance allowed = DesignedAdditions().addEmpty(QStringLiteral("TD"));
        for (const QString &path : pages) {
            QFile file(path.trimmed());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QString page = platform::DecodeText(file.readAll());
            page.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            page.replace(u'\r', u'\n');
            page.replace(u'\n', QLatin1String("\r\n"));
            const auto hidden = Hidden(page);
            auto isHidden = [&hidden](qsizetype P) {
                for (const auto &h : hidden)
                    if (P >= h.first && P < h.second)
                        return true;
                return false;
            };
            const QStringList only = qEnvironmentVariable("TAVRION_REEDIT_KINDS").split(u' ', Qt::SkipEmptyParts);
            for (const auto &k : kinds) {
                if (!only.isEmpty() && !only.contains(QLatin1String(k.name)))
                    continue;
                const bool formImage = k.kind == app::ElementKind::FormImage;
                // INPUT: the form images only.
                const QRegularExpression tag(QStringLiteral("<") + QLatin1String(k.name)
                                                 + (formImage ? QStringLiteral("(?=[^>]*\\btype\\s*=\\s*[\"']?image\\b)")
                                                              : QStringLiteral("(?=[\\s>/])")),
                                             QRegularExpression::CaseInsensitiveOption);
                QList<qsizetype> places;
                for (auto it = tag.globalMatch(page); it.hasNext();) {
                    const qsizetype p = it.next().capturedStart();
                    if (!isHidden(p))
                        places << p;
                }
                // The body dialog edits the page's first BODY, whatever the
                // caret: a page (or a file of cases) has one.
                if (k.kind == app::ElementKind::Body && places.size() > 1)
                    places.resize(1);
                // TAVRION_REEDIT_CAP: at most that many tags of a kind per
                // page, spread over the page.
                const int cap = qEnvironmentVariableIntValue("TAVRION_REEDIT_CAP");
                if (cap > 0 && places.size() > cap) {
                    QList<qsizetype> spread;
                    for (int i = 0; i < cap; ++i)
                        spread << places.at(qsizetype(i) * places.size() / cap);
                    places = spread;
                }
                for (const qsizetype p : std::as_const(places)) {
                    Tally &t = tally[QLatin1String(k.name)];
                    ++t.total;
                    const app::ElementMatch m = app::FindElement(k.kind, page.mid(p));
                    int length = 0;
                    if (m.outcome == app::ElementMatch::Taken && m.begin == 0) {
                        length = m.length;
                    } else {
                        const qsizetype e = app::TagEnd(page, p);
                        length = int(e < 0 ? 0 : e + 1 - p);
                    }
                    const ReEditResult r =
                        formImage ? ReEditByCommand(f, page, int(p), length, QStringLiteral("ImgClick"),
                                                    QStringLiteral("Imagedeformulaire1"))
                                  : ReEditIn(f, page, int(p), length);
                    const QString element = page.mid(p, length);
                    QString verdict;
                    // The event handlers of its tags.
                    static const QRegularExpression handler(QStringLiteral("<[a-z][^>]*\\son[a-z]+\\s*="),
                                                            QRegularExpression::CaseInsensitiveOption);
                    const bool hasHandlers = element.contains(handler);
                    bool handlersLost = false;
                    if (!r.offered) {
                        ++t.notOffered;
                        verdict = QStringLiteral("not offered");
                    } else if (!r.outsideKept) {
                        ++t.outside;
                        verdict = QStringLiteral("written outside the element");
                    } else if (r.document == page) {
                        ++t.unchanged;
                        ++t.equal;
                    } else {
                        const markup::Comparison c = markup::Compare(element, r.written, allowed);
                        for (const markup::Difference &d : c.differences)
                            handlersLost = handlersLost || d.attribute.startsWith(QLatin1String("on"));
                        if (c.equal()) {
                            ++t.equal;
                        } else if (c.kept()) {
                            ++t.designed;
                        } else {
                            ++t.lost;
                            verdict = c.report();
                        }
                        // The zones of a map and the parameters of an applet
                        // or object, one by one.
                        const QString inner = QLatin1String(k.name) == QLatin1String("MAP") ? QStringLiteral("AREA")
                                              : QLatin1String(k.name) == QLatin1String("APPLET")
                                                      || QLatin1String(k.name) == QLatin1String("OBJECT")
                                                  ? QStringLiteral("PARAM")
                                                  : QString();
                        if (!inner.isEmpty()) {
                            const QRegularExpression innerTag(QStringLiteral("<") + inner + QStringLiteral("(?=[\\s>/])"),
                                                              QRegularExpression::CaseInsensitiveOption);
                            const int count = int(element.count(innerTag));
                            int lostInner = 0;
                            for (const markup::Difference &d : c.differences)
                                lostInner += d.element == inner ? 1 : 0;
                            Tally &a = tally[inner];
                            a.total += count;
                            a.lost += std::min(count, lostInner);
                            a.equal += count - std::min(count, lostInner);
                        }
                    }
                    if (hasHandlers) {
                        Tally &e = tally[QStringLiteral("on*")];
                        ++e.total;
                        if (!r.offered)
                            ++e.notOffered;
                        else if (!r.outsideKept)
                            ++e.outside;
                        else if (handlersLost)
                            ++e.lost;
                        else
                            ++e.equal;
                    }
                    if (!verdict.isEmpty())
                        report << QStringLiteral("== %1 %2 at %3\n%4\n-- written:\n%5\n-- verdict:\n%6\n")
                                      .arg(QLatin1String(k.name), path.trimmed())
                                      .arg(p)
                                      .arg(element.left(2000), r.written.left(2000), verdict);
                }
            }
        }
        QStringList table;
        table << QStringLiteral("kind   tags  equal  designed  lost  outside  not-offered  unchanged  kept%");
        for (auto it = tally.cbegin(); it != tally.cend(); ++it) {
            const Tally &t = it.value();
            const double kept = t.total ? 100.0 * (t.equal + t.designed) / t.total : 100.0;
            table << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(it.key(), -5)
                         .arg(t.total, 5)
                         .arg(t.equal, 6)
                         .arg(t.designed, 9)
                         .arg(t.lost, 5)
                         .arg(t.outside, 8)
                         .arg(t.notOffered, 12)
                         .arg(t.unchanged, 10)
                         .arg(kept, 6, 'f', 2);
        }
        qInfo().noquote() << table.join(u'\n');
        if (!out.isEmpty()) {
            QFile o(out);
            if (o.open(QIODevice::WriteOnly))
                o.write((table.join(u'\n') + QStringLiteral("\n\n") + report.join(u'\n')).toUtf8());
        }
    }
};

TAVRION_TEST_MAIN(TestReeditPages)
#include "tst_reeditpages.moc"
