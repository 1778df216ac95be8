// TAVRION_TEST_NEEDS_WEBENGINE
// What a browser makes of the written sheet: the STYLE block, the inline
// SPAN and a saved style-sheet file imported by a page give the computed
// styles they were meant to.

#include "TestSupport.h"

#include "scripting/StyleWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>

namespace {

// Gives the index of a tag's record, or -1 for a name not in the table. The match is exact, case
// included. As -1 is itself the index of the inline style's record, names must be spelled as in
// the table.
int Tag(const char *Name)
{
    for (int i = 0; i < CssTagCount; ++i)
        if (qstrcmp(CssTagNames()[size_t(i)], Name) == 0)
            return i;
    return -1;
}

} // namespace

// Two files are written, a saved sheet and a page that imports it; the page is loaded and a script
// hands back the computed styles in one JSON string. What is compared is the engine's reading of
// the CSS, not its spelling.
class TestStyleComputed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void browserReadsTheSheet()
    {
        // A saved sheet, imported by the page's sheet.
        TBalises saved;
        // The page's own sheet says nothing about B, so a red B can only come from the import.
        saved[Tag("B")].Color = QColor(255, 0, 0);
        // The Save caller gives bare rules without a STYLE element, as a .css file needs them.
        const QString savedText = BuildStyleSheet(TStyleSheetSource{&saved, false, QString(), QString()}, TStyleCaller::Save);
        const QString folder = QFileInfo(testsupport::WriteFile(QStringLiteral("computed/saved.css"), savedText.toUtf8())).absolutePath();

        TBalises b;
        b[Tag("P")].Box[0] = TCssText{QStringLiteral("10"), false, 0};
        b[Tag("UL")].ListStylePosition = 0;
        // Despite its name this is the record of DIV, the element the background values are read
        // from.
        RBalise &body = b[Tag("DIV")];
        body.BackgroundAttachment = 1;
        body.BackgroundRepeat = 3;
        body.BackgroundX = 5;
        // Both flags must be cleared: a position is written only when x and y are both set.
        body.BackgroundXUnset = false;
        body.BackgroundY = 7;
        body.BackgroundYUnset = false;
        const QString sheet = BuildStyleSheet(TStyleSheetSource{&b, false, QString(), QStringLiteral("saved.css")}, TStyleCaller::Ok);
        TBalises inlineRecords;
        // Record -1 holds the inline style. With Inline set in the source below, it is the one
        // record used.
        inlineRecords[-1].FontStyle = 1;
        const QString span = InlineSpanBegin(QString(), BuildStyleSheet(TStyleSheetSource{&inlineRecords, true, QString(), QString()},
                                                                         TStyleCaller::Ok));
        const QString page = QStringLiteral("<HTML><HEAD>") + sheet
                             + QStringLiteral("</HEAD><BODY><P id=\"p\">x</P><UL id=\"u\"><LI>a</UL><DIV id=\"d\">d</DIV>"
                                              "<B id=\"b\">b</B>")
                             + span + QStringLiteral("<I id=\"i\">i</I></SPAN></BODY></HTML>");
        const QString file = testsupport::WriteFile(QStringLiteral("computed/page.html"), page.toUtf8());
        // The import names saved.css without a folder, so it is found only beside the page.
        QCOMPARE(QFileInfo(file).absolutePath(), folder);

        QWebEnginePage web;
        bool loaded = false;
        connect(&web, &QWebEnginePage::loadFinished, this, [&](bool) { loaded = true; });
        web.load(QUrl::fromLocalFile(file));
        QTRY_VERIFY_WITH_TIMEOUT(loaded, 60000);
        QString json;
        bool done = false;
        const QString script = QStringLiteral(
            "(function(){function s(id){return getComputedStyle(document.getElementById(id));}"
            "var d=s('d');return JSON.stringify({margin:s('p').marginTop,list:s('u').listStylePosition,"
            "attach:d.backgroundAttachment,repeat:d.backgroundRepeat,pos:d.backgroundPosition,"
            "imported:s('b').color,inline:getComputedStyle(document.getElementById('i').parentNode).fontStyle});})()");
        // The imported sheet may arrive after the page.
        QElapsedTimer clock;
        clock.start();
        // The string starts empty, so the script runs at least once. No other value asked for is a
        // colour, so this text can only be the imported one. If it never comes, the loop ends
        // after 60 seconds and the comparison below shows the colour found.
        while (!json.contains(QLatin1String("rgb(255, 0, 0)")) && clock.elapsed() < 60000) {
            // Without this reset the wait below would pass at once on the previous round's answer.
            done = false;
            web.runJavaScript(script, [&](const QVariant &v) {
                json = v.toString();
                done = true;
            });
            QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
            if (!json.contains(QLatin1String("rgb(255, 0, 0)")))
                QTest::qWait(100);
        }
        const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
        // 10pt is 10 * 96 / 72 = 13.333 pixels; five characters are compared to leave the engine's
        // rounding and the unit out of it.
        QCOMPARE(o.value(QStringLiteral("margin")).toString().left(5), QStringLiteral("13.33")); // 10pt
        QCOMPARE(o.value(QStringLiteral("list")).toString(), QStringLiteral("inside"));
        QCOMPARE(o.value(QStringLiteral("attach")).toString(), QStringLiteral("fixed"));
        QCOMPARE(o.value(QStringLiteral("repeat")).toString(), QStringLiteral("no-repeat"));
        QCOMPARE(o.value(QStringLiteral("pos")).toString(), QStringLiteral("5px 7px"));
        QCOMPARE(o.value(QStringLiteral("imported")).toString(), QStringLiteral("rgb(255, 0, 0)"));
        QCOMPARE(o.value(QStringLiteral("inline")).toString(), QStringLiteral("italic"));
    }
};

TAVRION_TEST_MAIN(TestStyleComputed)
#include "tst_stylecomputed.moc"
