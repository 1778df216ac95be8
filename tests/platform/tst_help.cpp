/*
 * Checks how topics, keywords and contents are found and shown, using small help files written to
 * the scratch folder. A path such as Sample.hlp stands for the folder sample beside it, with
 * numbered pages, index.html and keywords.txt; the .hlp itself is never created here. The slots
 * share one Help instance and its window, run in the order declared and depend on initTestCase
 * having run first. Those that switch the current file set it back for the next slot.
 */
#include "TestSupport.h"

#include "platform/Help.h"
#include "platform/HelpWindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>

using platform::Help;

class TestHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pagesByTopicNumber();
    void missingTopicShowsContentsWithNote();
    void keywordSearch_data();
    void keywordSearch();
    void contextPopupText();
    void missingHelpFile();
    void theWindowKeepsTheIndexOfItsPage();
    void keywordInAnotherFile();
    void contentsAndLinksBetweenFiles();

private:
    // Path of the sample help file, set once in initTestCase; slots that make another file current
    // return to it.
    QString m_file;
};

void TestHelp::initTestCase()
{
    testsupport::WriteFile(QStringLiteral("prog/help/sample/index.html"), "<h1>Sample contents</h1>");
    testsupport::WriteFile(QStringLiteral("prog/help/sample/5.html"), "<h1>Tables</h1><p>Build a table.</p>");
    testsupport::WriteFile(QStringLiteral("prog/help/sample/6.html"), "<h1>Table cells</h1>");
    // Holds markup and a line break inside the sentence, for the plain text that contextPopupText
    // expects.
    testsupport::WriteFile(QStringLiteral("prog/help/sample/7.html"), "<p>Press <b>OK</b> to insert\nthe tag.</p>");
    // Each entry is a keyword, a tab and a topic number. The last two lines are malformed, one
    // without a tab and one without a number, and the entries before them must still be found.
    testsupport::WriteFile(QStringLiteral("prog/help/sample/keywords.txt"),
                           "TABLE\t5\r\nTable cells\t6\r\nBODY\t7\r\nbroken line\r\nTD\tx\r\n");
    // A second file, with a keyword of its own.
    testsupport::WriteFile(QStringLiteral("prog/help/other/keywords.txt"), "Other\t1\n");
    // The name has a capital S while the folder is in lower case, so on a case-sensitive file
    // system the lookup has to lower the name.
    m_file = testsupport::ScratchFolder() + QStringLiteral("/prog/help/Sample.hlp");
    Help::Instance().SetHelpFile(m_file);
}

void TestHelp::pagesByTopicNumber()
{
    QVERIFY(Help::Instance().Context(5));
    QVERIFY(Help::Instance().LastShown().endsWith(QLatin1String("/help/sample/5.html")));
    platform::HelpWindow *w = Help::Instance().Window();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->Browser()->toPlainText().contains(QLatin1String("Build a table.")));
    QVERIFY(Help::Instance().Contents());
    QVERIFY(w->Browser()->toPlainText().contains(QLatin1String("Sample contents")));
    Help::Instance().Quit();
    // The window pointer is used after Quit(), which therefore has to hide the window and not
    // delete it.
    QVERIFY(!w->isVisible());
}

void TestHelp::missingTopicShowsContentsWithNote()
{
    // The result is false although a page is shown: it tells whether the topic was found, not
    // whether the window opened.
    QVERIFY(!Help::Instance().Context(404));
    QVERIFY(Help::Instance().LastShown().endsWith(QLatin1String("index.html")));
}

void TestHelp::keywordSearch_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("single");
    // The end of LastShown(): a page's file name when the search settles on one topic, or "index:"
    // and the typed text when the index is shown instead.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("listed");
    // "table" begins both keywords, but it equals TABLE apart from case, so topic 5 opens without
    // asking.
    QTest::newRow("exact wins over prefix") << "table" << true << "5.html" << QStringList{"TABLE", "Table cells"};
    QTest::newRow("unique prefix") << "bo" << true << "7.html" << QStringList{"BODY"};
    QTest::newRow("ambiguous prefix") << "ta" << false << "index:ta" << QStringList{"TABLE", "Table cells"};
    QTest::newRow("no match") << "zz" << false << "index:zz" << QStringList{};
}

void TestHelp::keywordSearch()
{
    QFETCH(QString, keyword);
    QFETCH(bool, single);
    QFETCH(QString, shown);
    QFETCH(QStringList, listed);
    QCOMPARE(Help::Instance().Keyword(keyword), single);
    QVERIFY2(Help::Instance().LastShown().endsWith(shown), qPrintable(Help::Instance().LastShown()));
    QStringList keys;
    for (const auto &k : Help::Instance().Keywords(keyword))
        keys << k.first;
    // The order counts as well as the content.
    QCOMPARE(keys, listed);
    if (!single) {
        QListWidget *list = Help::Instance().Window()->IndexList();
        QCOMPARE(list->count(), listed.size());
    }
}

void TestHelp::contextPopupText()
{
    // The tags are dropped and the line break in the page's source becomes a single blank.
    QCOMPARE(Help::Instance().TopicText(7), QStringLiteral("Press OK to insert the tag."));
    QVERIFY(Help::Instance().ContextPopup(7, QPoint(10, 10)));
    QCOMPARE(Help::Instance().LastShown(), QStringLiteral("popup:7"));
    // Topic 8 has no page yet; contentsAndLinksBetweenFiles writes 8.html later, so this slot has
    // to run before it.
    QVERIFY(!Help::Instance().ContextPopup(8, QPoint(10, 10)));
}

void TestHelp::missingHelpFile()
{
    const QString saved = Help::Instance().HelpFile();
    Help::Instance().SetHelpFile(testsupport::ScratchFolder() + QStringLiteral("/nowhere/none.hlp"));
    // Without a folder there is not even a contents page to fall back on, so every request answers
    // false.
    QVERIFY(!Help::Instance().Contents());
    QVERIFY(!Help::Instance().Context(1));
    QVERIFY(!Help::Instance().Keyword(QStringLiteral("x")));
    Help::Instance().SetHelpFile(saved);
}

void TestHelp::theWindowKeepsTheIndexOfItsPage()
{
    // A dialog's help button shows a topic of another file and makes the
    // usual file current again: the window's index stays the shown file's.
    Help::Instance().SetHelpFile(m_file);
    QVERIFY(Help::Instance().Context(6));
    Help::Instance().SetHelpFile(testsupport::ScratchFolder() + QStringLiteral("/prog/help/other.hlp"));
    platform::HelpWindow *w = Help::Instance().Window();
    w->SearchEdit()->setText(QStringLiteral("ta"));
    // The two matches come from the sample file; the other file, current by now, has only the
    // keyword "Other" and would list none.
    QCOMPARE(w->IndexList()->count(), 2);
    w->IndexList()->setCurrentRow(0);
    // The signal is emitted directly, since which mouse action activates an item depends on the
    // platform's style. Row 0 is TABLE, topic 5.
    emit w->IndexList()->itemActivated(w->IndexList()->item(0));
    QVERIFY(w->CurrentPage().endsWith(QLatin1String("/help/sample/5.html")));
    w->SearchEdit()->clear();
    Help::Instance().SetHelpFile(m_file);
}

void TestHelp::keywordInAnotherFile()
{
    const QString other = testsupport::ScratchFolder() + QStringLiteral("/prog/help/other.hlp");
    Help::Instance().SetHelpFile(other);
    QVERIFY(Help::Instance().KeywordIn(m_file, QStringLiteral("body")));
    QVERIFY(Help::Instance().LastShown().endsWith(QLatin1String("/help/sample/7.html")));
    QCOMPARE(Help::Instance().HelpFile(), other);
    // An ambiguous keyword takes the path through the index, and the current file has to be
    // restored there too.
    QVERIFY(!Help::Instance().KeywordIn(m_file, QStringLiteral("ta")));
    QCOMPARE(Help::Instance().Window()->IndexList()->count(), 2);
    QCOMPARE(Help::Instance().HelpFile(), other);
    Help::Instance().SetHelpFile(m_file);
}

void TestHelp::contentsAndLinksBetweenFiles()
{
    testsupport::WriteFile(QStringLiteral("prog/help/sample/8.html"),
                           "<p>See <a href=\"../other/1.html\">the other file</a>.</p>");
    testsupport::WriteFile(QStringLiteral("prog/help/other/1.html"), "<h1>Other topic</h1>");
    QVERIFY(Help::Instance().Context(8));
    platform::HelpWindow *w = Help::Instance().Window();
    // The window outlives the slots, and a search text left in it, such as "ta", would keep
    // "Other" out of the count below.
    w->SearchEdit()->clear();
    // Opens the target of the link in page 8 directly in place of clicking it.
    w->Browser()->setSource(QUrl::fromLocalFile(testsupport::ScratchFolder() + QStringLiteral("/prog/help/other/1.html")));
    QVERIFY(w->Browser()->toPlainText().contains(QLatin1String("Other topic")));
    // The index follows into the other file, and Contents opens its contents.
    QVERIFY(w->Folder().endsWith(QLatin1String("/help/other/")));
    QCOMPARE(w->IndexList()->count(), 1);
    testsupport::WriteFile(QStringLiteral("prog/help/other/index.html"), "<h1>Other contents</h1>");
    // Help's current file is still the sample; the button has to go by the page the window shows.
    w->ContentsButton()->click();
    QVERIFY(w->Browser()->toPlainText().contains(QLatin1String("Other contents")));
    // The contents page must have entered the browser's history for this step to lead back to the
    // topic.
    w->Browser()->backward();
    QVERIFY(w->Browser()->toPlainText().contains(QLatin1String("Other topic")));
}

TAVRION_TEST_MAIN(TestHelp)
#include "tst_help.moc"
