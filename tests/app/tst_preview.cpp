// The preview panel, with a browser control of the test's own in place of
// the engine: the temporary page is written beside the document with the
// editor's text, shown, replaced when another document comes in front,
// emptied with the last document and deleted at the close; the engine is as
// wide as the size menu says; a control that is busy is made anew, one that
// fails gives the preview up; the panel shows, hides and is dragged within
// its bounds.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "QuietBrowser.h"
#include "app/Childwin.h"
#include "app/Prefer.h"
#include "app/PreviewPageWriter.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"
#include "renderer/HtmlSections.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>
#include <QSemaphore>
#include <QToolButton>

#include <stdexcept>

using namespace platform;

namespace {

// A browser control that records what it is asked.
class FakeBrowser : public testsupport::QuietBrowser
{
public:
    using testsupport::QuietBrowser::QuietBrowser;
    bool Busy() const override
    {
        if (broken)
            throw std::runtime_error("the engine is gone");
        return busy;
    }
    void Navigate(const QUrl &Url) override { navigated << Url; }
    void Stop() override
    {
        ++stops;
        busy = stuck;
    }
    QUrl LocationURL() const override { return navigated.value(navigated.size() - 1); }

    bool event(QEvent *E) override
    {
        if (E->type() == QEvent::Show)
            shownSizes << size();
        return testsupport::QuietBrowser::event(E);
    }

    bool busy = false;
    bool stuck = false; // still busy after a stop
    bool broken = false;
    int stops = 0;
    QList<QUrl> navigated;
    QList<QSize> shownSizes; // the size it had each time it came on the screen
};

int g_made = 0;

FakeBrowser *Fake(TMainForm *F) { return static_cast<FakeBrowser *>(F->WebBrowser); }

QString Page(const QString &Folder) { return Folder + QStringLiteral("/wexp0001.htm"); }

// The general preferences, closed with OK; Change sets what is to change.
bool PreferencesOk(TMainForm *F, const std::function<void(TPreferenceFrm *)> &Change)
{
    DialogScript script;
    script.modal([&Change](QDialog *D) {
        auto *p = static_cast<TPreferenceFrm *>(D);
        if (Change)
            Change(p);
        p->Button2Click(p->Button2);
        return p->result();
    });
    F->Prefer1Click(F->Item(QStringLiteral("Prefer1")));
    return script.pending() == 0 && script.unexpected() == 0;
}

// The built-in viewer's page holds Text (once it is read).
bool BuiltInShows(TMainForm *F, const QString &Text)
{
    if (F->HTML1->LoadPending() || F->HTML1->Processing() || !F->HTML1->ActiveViewer())
        return false;
    return F->HTML1->ActiveViewer()->Document().SearchText(0, Text, true) >= 0;
}

// The pictures the built-in viewer shows once its page is read: how many
// image objects hold their picture, and how many pixels of the viewer are
// the picture's colour Colour.
struct ShownPictures
{
    int pictures = 0;
    int frames = 0;
    int pixels = 0;
};
ShownPictures PicturesShown(TMainForm *F, QRgb Colour)
{
    ShownPictures r;
    renderer::TPageViewer *v = F->HTML1->ActiveViewer();
    if (!v)
        return r;
    v->ReadWhole();
    v->Document().ForEachTextSection([&r](renderer::TSection &S) {
        for (int i = 0; i < S.ImageObjs.Count(); ++i)
            ++(S.ImageObjs.At(i)->IsPlaceholder ? r.frames : r.pictures);
    });
    const QImage shown = v->PaintPanel->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            r.pixels += (shown.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF);
    return r;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pageFollowsTheDocumentInFront();
    void pageThatCannotBeWrittenShowsNothing();
    void lastDocumentEmptiesThePreview();
    void controlComesBackAtItsSize();
    void commandsDoNotWaitForThePage();
    void engineWidth_data();
    void engineWidth();
    void busyControlIsMadeAnew();
    void failingControlGivesThePreviewUp_data();
    void failingControlGivesThePreviewUp();
    void builtInChoiceShowsThePage();
    void builtInViewerReadsTheEditorsText();
    void builtInViewerReadsTheTextOfItsRefresh();
    void panelShowsAndHides();
    void dragIsHeldWithinBounds();
    void hiddenPreviewLeavesNoGap();
    void viewerChoiceTakesThePanelAtOnce_data();
    void viewerChoiceTakesThePanelAtOnce();
    void panelHiddenBySettingsShowsNothingOfIt();
    void preferencesKeepAMaximisedPreview();
    void picturesFollowTheSetting();

private:
    TMDIChild *Open(const QString &Folder, const QString &Name, const QByteArray &Bytes);
    TMainForm *f = nullptr;
    QString m_program;
    int m_slice = 0;
    qsizetype m_ahead = 0;
};

void TestPreview::init()
{
    // Past the first run, without the start-up boxes, in a window of a known
    // size.
    QFile::remove(TRegIniFile::StorageFile(TMainForm::RegistryKey));
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 22);
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("About"), false);
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false);
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Maximize"), false);
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenWidth"), 900);
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenHeight"), 700);
    }
    g_made = 0;
    // The built-in viewer reads a page whole at once, unless a test asks
    // for slices.
    m_slice = renderer::TPageViewer::SliceMilliseconds;
    m_ahead = renderer::TPageViewer::ReadAheadCharacters;
    renderer::TPageViewer::SliceMilliseconds = -1;
    SetWebBrowserFactory([](QWidget *Parent) -> WebBrowserControl * {
        ++g_made;
        return new FakeBrowser(Parent);
    });
    f = new TMainForm;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    m_program = testsupport::NewFolder(QStringLiteral("program"));
    f->ProgramFolder = m_program + u'/';
    QVERIFY(f->WebBrowser);
}

void TestPreview::cleanup()
{
    testsupport::CloseDocuments(f);
    delete f;
    f = nullptr;
    SetWebBrowserFactory(nullptr);
    renderer::TPageViewer::SliceMilliseconds = m_slice;
    renderer::TPageViewer::ReadAheadCharacters = m_ahead;
}

TMDIChild *TestPreview::Open(const QString &Folder, const QString &Name, const QByteArray &Bytes)
{
    return testsupport::OpenFile(f, Folder + u'/' + Name, Bytes);
}

void TestPreview::pageFollowsTheDocumentInFront()
{
    const QString one = testsupport::NewFolder(QStringLiteral("one"));
    const QString two = testsupport::NewFolder(QStringLiteral("two"));
    TMDIChild *a = Open(one, QStringLiteral("a.html"), "<P>caf\xe9</P>\n");
    QVERIFY(a);
    // Opening shows the panel and the page, once the page is written.
    testsupport::PreviewPagesWritten(f);
    QVERIFY(f->HTMLPnl->isVisible());
    QVERIFY(f->WebBrowser->isVisible());
    QCOMPARE(f->InternalPreviewFile, Page(one));
    QCOMPARE(Fake(f)->navigated.last(), QUrl::fromLocalFile(Page(one)));

    // The page holds what the editor holds, saved or not, in the document's
    // encoding and line ends.
    a->Memo1->SetSelStart(a->Memo1->TextLength());
    testsupport::Type(a, QStringLiteral("<B>x</B>"));
    f->SpeedButton1Click(f->RefreshBtn);
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(testsupport::ReadFile(Page(one)), QByteArray("<P>caf\xe9</P>\n<B>x</B>"));
    QVERIFY(f->RefreshBtn->isEnabled());
    QVERIFY(f->Item(QStringLiteral("LancerIntBtn"))->isEnabled());

    // Another document in front: its own page, the former one gone.
    TMDIChild *b = Open(two, QStringLiteral("b.html"), "<P>two</P>\r\n");
    QVERIFY(b);
    testsupport::PreviewPagesWritten(f);
    QVERIFY(!QFile::exists(Page(one)));
    QCOMPARE(testsupport::ReadFile(Page(two)), QByteArray("<P>two</P>\r\n"));
    QCOMPARE(Fake(f)->navigated.last(), QUrl::fromLocalFile(Page(two)));
    f->TabSet2->setCurrentIndex(a->Tag);
    f->TabSet2Change(f->TabSet2);
    testsupport::PreviewPagesWritten(f);
    QVERIFY(!QFile::exists(Page(two)));
    QVERIFY(QFile::exists(Page(one)));

    // An untitled document previews from the program folder.
    f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>new</P>"));
    f->SpeedButton1Click(f->RefreshBtn);
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(testsupport::ReadFile(Page(m_program)), QByteArray("<P>new</P>"));
    QVERIFY(!QFile::exists(Page(one)));

    // The close deletes the page.
    DialogScript script;
    script.answer(IDNO).answer(IDNO);
    f->close();
    QVERIFY(!QFile::exists(Page(m_program)));
    QVERIFY(f->InternalPreviewFile.isEmpty());
}

void TestPreview::pageThatCannotBeWrittenShowsNothing()
{
    const QString one = testsupport::NewFolder(QStringLiteral("shown"));
    QVERIFY(Open(one, QStringLiteral("a.html"), "<P>a</P>"));
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(Fake(f)->navigated.last(), QUrl::fromLocalFile(Page(one)));
    // A document whose folder is gone: not the former document's page.
    f->CreateDocumentWindow(one + QStringLiteral("/gone/b.html"), QStringLiteral("<P>b</P>"));
    f->SpeedButton1Click(f->RefreshBtn);
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(Fake(f)->navigated.last(), QUrl(QStringLiteral("about:blank")));
    QVERIFY(!QFile::exists(Page(one)));
}

void TestPreview::lastDocumentEmptiesThePreview()
{
    const QString one = testsupport::NewFolder(QStringLiteral("last"));
    QVERIFY(Open(one, QStringLiteral("a.html"), "<P>a</P>"));
    QVERIFY(f->CloseActiveDocument());
    QVERIFY(!f->BrowserPnl->isVisible());
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(testsupport::ReadFile(Page(one)), QByteArray("<HTML><BODY></BODY></HTML>"));
    QCOMPARE(Fake(f)->navigated.last(), QUrl::fromLocalFile(Page(one)));
    f->close();
    QVERIFY(!QFile::exists(Page(one)));
}

void TestPreview::controlComesBackAtItsSize()
{
    // The panels come back with the next document: the control comes on
    // the screen once, already at its size (a window shown at none and then
    // grown is put on the screen twice).
    const QString folder = testsupport::NewFolder(QStringLiteral("back"));
    QVERIFY(Open(folder, QStringLiteral("a.html"), "<P>a</P>"));
    QVERIFY(f->CloseActiveDocument());
    Fake(f)->shownSizes.clear();
    QVERIFY(Open(folder, QStringLiteral("b.html"), "<P>b</P>"));
    QVERIFY(f->WebBrowser->isVisible());
    QCOMPARE(Fake(f)->shownSizes.size(), 1);
    QCOMPARE(Fake(f)->shownSizes.first(), f->WebBrowser->size());
    QVERIFY(!f->WebBrowser->size().isEmpty());
}

void TestPreview::commandsDoNotWaitForThePage()
{
    const QString one = testsupport::NewFolder(QStringLiteral("later"));
    TMDIChild *a = Open(one, QStringLiteral("a.html"), "<P>a</P>");
    QVERIFY(a);
    testsupport::PreviewPagesWritten(f);
    const qsizetype shown = Fake(f)->navigated.size();
    // With the writing held up, a refresh, keys and a save all return, the
    // panel still on the page it had.
    QSemaphore held;
    f->PreviewWriter->Write(
        Page(one),
        [&held](const QString &) {
            held.acquire();
            return false;
        },
        f, [](bool) {});
    a->Memo1->SetSelStart(a->Memo1->TextLength());
    testsupport::Type(a, QStringLiteral("<B>1</B>"));
    f->SpeedButton1Click(f->RefreshBtn);
    testsupport::Type(a, QStringLiteral("<B>2</B>"));
    QVERIFY(f->SaveActiveDocument(false, a->Caption()));
    QCOMPARE(testsupport::ReadFile(one + QStringLiteral("/a.html")), QByteArray("<P>a</P><B>1</B><B>2</B>"));
    QCOMPARE(Fake(f)->navigated.size(), shown);
    // Then only the last refresh's page is shown, with the text of its time.
    held.release();
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(Fake(f)->navigated.size(), shown + 1);
    QCOMPARE(Fake(f)->navigated.last(), QUrl::fromLocalFile(Page(one)));
    QCOMPARE(testsupport::ReadFile(Page(one)), QByteArray("<P>a</P><B>1</B><B>2</B>"));
}

void TestPreview::engineWidth_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("wanted");
    QTest::newRow("640x480") << "N640" << 0 << 640;
    QTest::newRow("800x600") << "N800" << 1 << 800;
    QTest::newRow("1024x768, wider than the panel") << "N1024" << 2 << 1024;
    QTest::newRow("Maximum") << "NMax" << 3 << 100000;
}

void TestPreview::engineWidth()
{
    QFETCH(QString, item);
    QFETCH(int, resolution);
    QFETCH(int, wanted);
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("width")), QStringLiteral("a.html"), "<P>a</P>"));
    QAction *action = f->Item(item);
    action->setChecked(true);
    f->N640Click(action);
    QCOMPARE(f->PreviewResolution, resolution);
    QCOMPARE(f->LblRes->text(), u' ' + LoadStr(846 + resolution));
    for (const char *other : {"N640", "N800", "N1024", "NMax"})
        QCOMPARE(f->Item(QLatin1String(other))->isChecked(), item == QLatin1String(other));
    const QRect panel = f->HTMLPnl->rect();
    QVERIFY(panel.width() > 640 && panel.width() < 1024);
    const int width = std::min(wanted, panel.width());
    QCOMPARE(f->WebBrowser->geometry(), QRect((panel.width() - width) / 2, 0, width, panel.height()));
    // The engine keeps its size rule as the panel changes.
    f->resize(f->width() - 100, f->height() + 40);
    QTRY_COMPARE(f->WebBrowser->width(), std::min(wanted, f->HTMLPnl->width()));
    QCOMPARE(f->WebBrowser->height(), f->HTMLPnl->height());
}

void TestPreview::busyControlIsMadeAnew()
{
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("busy")), QStringLiteral("a.html"), "<P>a</P>"));
    QPointer<FakeBrowser> first = Fake(f);
    const int made = g_made;
    // Stopped and no longer busy: kept.
    first->busy = true;
    f->SpeedButton1Click(f->RefreshBtn);
    QCOMPARE(Fake(f), first.data());
    QCOMPARE(g_made, made);
    // Still busy after the stop: a new control shows the page.
    first->busy = first->stuck = true;
    f->SpeedButton1Click(f->RefreshBtn);
    QVERIFY(Fake(f) != first.data());
    QCOMPARE(g_made, made + 1);
    QCOMPARE(Fake(f)->parentWidget(), f->HTMLPnl);
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(Fake(f)->navigated.size(), 1);
    QTRY_VERIFY(!first);
}

void TestPreview::failingControlGivesThePreviewUp_data()
{
    QTest::addColumn<bool>("engineDies");
    QTest::addColumn<bool>("hiddenFirst");
    QTest::newRow("fails at a refresh") << false << false;
    QTest::newRow("its engine dies") << true << false;
    QTest::newRow("its engine dies, preview hidden") << true << true;
}

void TestPreview::failingControlGivesThePreviewUp()
{
    QFETCH(bool, engineDies);
    QFETCH(bool, hiddenFirst);
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("fail")), QStringLiteral("a.html"), "<P>a</P>"));
    QPointer<FakeBrowser> failing = Fake(f);
    if (hiddenFirst)
        f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
    DialogScript script;
    script.answer(IDOK);
    if (engineDies) {
        Q_EMIT failing->EngineFailed();
        QTRY_VERIFY(!f->WebBrowser);
    } else {
        failing->broken = true;
        f->SpeedButton1Click(f->RefreshBtn);
    }
    QCOMPARE(script.messages(), QStringList{LoadStr(116)});
    QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
    QCOMPARE(script.asked().at(0).caption, LoadStr(5000));
    QVERIFY(!f->WebBrowser);
    QTRY_VERIFY(!failing);
    QVERIFY(f->UseBuiltInViewer);
    QVERIFY(!f->ShowPreview);
    QVERIFY(!f->Item(QStringLiteral("Voirnavigateur1"))->isChecked());
    QVERIFY(f->HTMLPnl->isHidden());
    // Shown again, the preview is the built-in viewer's.
    f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
    QVERIFY(!f->WebBrowser);
    QVERIFY(f->HTMLPnl->isVisible());
    QVERIFY(f->HTML1->isVisible());
    QTRY_VERIFY(f->HTML1->ActiveViewer());
    QCOMPARE(script.messages().size(), 1);
}

void TestPreview::builtInChoiceShowsThePage()
{
    f->UseBuiltInViewer = true;
    QVERIFY(f->BuiltInViewerPreviews());
    const QString one = testsupport::NewFolder(QStringLiteral("builtin"));
    QByteArray text = "<HTML><HEAD><TITLE>first</TITLE></HEAD><BODY>\r\n";
    for (int i = 0; i < 200; ++i)
        text += "<P>line " + QByteArray::number(i) + "</P>\r\n";
    text += "</BODY></HTML>";
    TMDIChild *a = Open(one, QStringLiteral("a.html"), text);
    QVERIFY(a);
    // The page shows in the built-in viewer once the open has returned; the
    // control stays out of sight.
    QTRY_VERIFY(!f->HTML1->LoadPending());
    QVERIFY(f->HTML1->isVisible());
    QVERIFY(!f->WebBrowser->isVisible());
    QVERIFY(Fake(f)->navigated.isEmpty());
    renderer::TPageViewer *active = f->HTML1->ActiveViewer();
    QVERIFY(active);
    // It reads the editor's text, the document's folder as its base: no
    // temporary page is written for it.
    QVERIFY(active->LoadedFile.isEmpty());
    QCOMPARE(active->BaseName, QFileInfo(one + QStringLiteral("/a.html")).absoluteFilePath());
    QVERIFY(!QFile::exists(Page(one)));
    QVERIFY(f->InternalPreviewFile.isEmpty());
    QCOMPARE(active->PageTitle, QStringLiteral("first"));

    // A refresh asked for keeps the place, edits and all.
    active->ScrollTo(active->DocHeight / 2);
    const quint64 place = active->Position();
    QVERIFY(place != 0);
    a->Memo1->SetSelStart(0);
    testsupport::Type(a, QStringLiteral("<P>new</P>"));
    f->SpeedButton1Click(f->RefreshBtn);
    QTRY_VERIFY(!f->HTML1->Processing());
    QCOMPARE(f->HTML1->ActiveViewer()->Position(), place);
    f->SpeedButton1Click(f->Item(QStringLiteral("Lancerlenavigateurinterne1")));
    // Asked again before the page is read, the place is still the one kept.
    f->SpeedButton1Click(f->RefreshBtn);
    QTRY_VERIFY(!f->HTML1->Processing());
    QCOMPARE(f->HTML1->ActiveViewer()->Position(), place);
    QVERIFY(f->RefreshBtn->isEnabled());

    // A document coming to the front starts at the top, even in the same
    // folder.
    TMDIChild *b = Open(one, QStringLiteral("b.html"), text.replace("first", "second"));
    QVERIFY(b);
    QTRY_VERIFY(!f->HTML1->Processing());
    QCOMPARE(f->HTML1->ActiveViewer()->PageTitle, QStringLiteral("second"));
    f->HTML1->ActiveViewer()->ScrollTo(f->HTML1->ActiveViewer()->DocHeight / 2);
    f->TabSet2->setCurrentIndex(a->Tag);
    f->TabSet2Change(f->TabSet2);
    QTRY_VERIFY(!f->HTML1->Processing());
    QCOMPARE(f->HTML1->ActiveViewer()->PageTitle, QStringLiteral("first"));
    QCOMPARE(f->HTML1->ActiveViewer()->VScrollPosition(), 0);

    // Hiding the panel forgets the viewers that were loading.
    f->HTML1->ActiveViewer()->OnProcessing(f->HTML1->ActiveViewer(), true);
    QVERIFY(f->HTML1->Processing());
    f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
    QVERIFY(!f->HTML1->Processing());
    QVERIFY(f->HTML1->isHidden());
    // Shown again, it loads the page again.
    f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
    QVERIFY(f->HTML1->isVisible());
    QTRY_VERIFY(!f->HTML1->Processing());
    QCOMPARE(f->HTML1->ActiveViewer()->PageTitle, QStringLiteral("first"));

    // A frameset page shows its frames, found beside the document.
    testsupport::WriteFile(QFileInfo(one).fileName() + QStringLiteral("/left.htm"), "<TITLE>left</TITLE>left");
    QVERIFY(Open(one, QStringLiteral("set.html"),
                 "<FRAMESET COLS=\"30%,*\"><FRAME SRC=\"left.htm\"><FRAME SRC=\"a.html\"></FRAMESET>"));
    QTRY_VERIFY(!f->HTML1->Processing());
    QCOMPARE(int(f->HTML1->Viewers().size()), 2);
    QCOMPARE(f->HTML1->Viewers().at(0)->PageTitle, QStringLiteral("left"));
    QCOMPARE(f->HTML1->Viewers().at(1)->PageTitle, QStringLiteral("first"));
}

void TestPreview::builtInViewerReadsTheEditorsText()
{
    // A slice reads and lays out as little as it may: the commands return
    // with the page still being read, whatever the machine's speed.
    renderer::TPageViewer::SliceMilliseconds = 0;
    f->UseBuiltInViewer = true;
    const QString one = testsupport::NewFolder(QStringLiteral("text"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(one + QStringLiteral("/pic.png")));
    QByteArray text = "<HTML><HEAD><TITLE>mine</TITLE></HEAD><BODY><IMG SRC=\"pic.png\">\r\n";
    for (int i = 0; i < 300; ++i)
        text += "<P>line " + QByteArray::number(i) + " <INPUT NAME=n" + QByteArray::number(i) + "></P>\r\n";
    text += "</BODY></HTML>";
    TMDIChild *a = Open(one, QStringLiteral("a.html"), text);
    QVERIFY(a);
    // Open returns before the page is read; the first event after it reads
    // and lays out the part shown.
    QVERIFY(f->HTML1->LoadPending());
    QVERIFY(f->HTML1->Processing());
    f->HTML1->RunPendingLoad();
    renderer::TPageViewer *first = f->HTML1->ActiveViewer();
    QVERIFY(first);
    QVERIFY(first->Loading());
    QVERIFY(first->DocHeight > 0);
    QTRY_VERIFY(!f->HTML1->Processing());
    QCOMPARE(f->HTML1->Title(), QStringLiteral("mine"));
    renderer::TImageObj *image = nullptr;
    first->Document().ForEachTextSection([&](renderer::TSection &S) {
        if (!image && S.ImageObjs.Count())
            image = S.ImageObjs.At(0);
    });
    QVERIFY(image && !image->IsPlaceholder);

    // A save returns before the page is read again, and nothing but the
    // document (and its picture) is written in its folder.
    a->Memo1->SetSelStart(0);
    testsupport::Type(a, QStringLiteral("<P>saved first</P>"));
    QVERIFY(f->SaveActiveDocument(false, a->Caption()));
    // The save has not waited for the preview's layout: its page is to be
    // read after it, and the page shown before is no longer painted.
    QVERIFY(f->HTML1->LoadPending());
    QVERIFY(f->HTML1->Processing());
    QPointer<renderer::TPageViewer> replaced(first);
    QVERIFY(replaced && replaced->ContentHidden());
    f->HTML1->RunPendingLoad();
    renderer::TPageViewer *second = f->HTML1->ActiveViewer();
    QVERIFY(second->Loading());
    QVERIFY(!second->ContentHidden());
    // The viewer of the page replaced shows the new one.
    QCOMPARE(second, replaced.data());
    QCOMPARE(QDir(one).entryList(QDir::Files), (QStringList{QStringLiteral("a.html"), QStringLiteral("pic.png")}));
    // A refresh while it reads replaces it: nothing of the page replaced
    // is kept, its controls included. (What shows first comes within a
    // few slices.)
    for (int i = 0; i < 1000 && !second->ShownPartLaidOut(); ++i)
        QCoreApplication::processEvents();
    QVERIFY(second->Loading());
    QVERIFY(!second->Document().Forms.empty());
    QPointer<QWidget> control = second->Document().Forms.front()->Controls.front()->Control;
    QVERIFY(control);
    testsupport::Type(a, QStringLiteral("<P>then this</P>"));
    f->SpeedButton1Click(f->RefreshBtn);
    QVERIFY(control && control->isHidden());
    f->HTML1->RunPendingLoad();
    renderer::TPageViewer *third = f->HTML1->ActiveViewer();
    QVERIFY(third->Loading());
    QTRY_VERIFY(!f->HTML1->Processing());
    // (The page replaced goes a slice at a time between events.)
    QTRY_VERIFY(!control);
    QVERIFY(third->Document().SearchText(0, QStringLiteral("saved first"), true) >= 0);
    QVERIFY(third->Document().SearchText(0, QStringLiteral("then this"), true) >= 0);
    QCOMPARE(third->Document().Forms.front()->Controls.size(), size_t(300));
    QVERIFY(!QFile::exists(Page(one)));

    // Hidden while it reads, or before it starts, the panel stops it.
    f->SpeedButton1Click(f->RefreshBtn);
    f->HTML1->RunPendingLoad();
    QVERIFY(f->HTML1->ActiveViewer()->Loading());
    f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
    QVERIFY(!f->HTML1->ActiveViewer()->Loading());
    QVERIFY(!f->HTML1->Processing());
    f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
    QVERIFY(f->HTML1->LoadPending());
    f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
    QVERIFY(!f->HTML1->LoadPending());
    QVERIFY(!f->HTML1->Processing());
}

void TestPreview::builtInViewerReadsTheTextOfItsRefresh()
{
    // The page rests a few screens below the part shown, whatever its size.
    renderer::TPageViewer::SliceMilliseconds = 0;
    renderer::TPageViewer::ReadAheadCharacters = 0;
    f->UseBuiltInViewer = true;
    QByteArray text = "<HTML><BODY>\r\n";
    for (int i = 0; i < 400; ++i)
        text += "<P>line " + QByteArray::number(i) + "</P>\r\n";
    text += "<P>last words</P></BODY></HTML>";
    TMDIChild *a = Open(testsupport::NewFolder(QStringLiteral("rest")), QStringLiteral("a.html"), text);
    QVERIFY(a);
    QTRY_VERIFY(!f->HTML1->Processing());
    renderer::TPageViewer *v = f->HTML1->ActiveViewer();
    QVERIFY(v->Resting());
    // What is typed after the refresh is not in its page, even in the part
    // still to be read.
    a->Memo1->SetSelStart(a->Memo1->TextLength() - int(qstrlen("</BODY></HTML>")));
    testsupport::Type(a, QStringLiteral("<P>typed later</P>"));
    v->ReadWhole();
    QVERIFY(v->Document().SearchText(0, QStringLiteral("last words"), true) >= 0);
    QCOMPARE(v->Document().SearchText(0, QStringLiteral("typed later"), true), -1);
    // Saved, the preview shows the text saved.
    QVERIFY(f->SaveActiveDocument(false, a->Caption()));
    QTRY_VERIFY(!f->HTML1->Processing());
    v = f->HTML1->ActiveViewer();
    v->ReadWhole();
    QVERIFY(v->Document().SearchText(0, QStringLiteral("last words"), true) >= 0);
    QVERIFY(v->Document().SearchText(0, QStringLiteral("typed later"), true) >= 0);
}

void TestPreview::panelShowsAndHides()
{
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("panel")), QStringLiteral("a.html"), "<P>a</P>"));
    QAction *tick = f->Item(QStringLiteral("Voirnavigateur1"));
    QCOMPARE(f->BrowserPnl->height(), int(f->ViewerHeight));
    // Off: the status bar stays, alone.
    f->Voirnavigateur1Click(tick);
    QVERIFY(!tick->isChecked());
    QVERIFY(f->HTMLPnl->isHidden() && f->Panel5->isHidden());
    QVERIFY(f->StatusBar1->isVisible());
    QCOMPARE(f->BrowserPnl->height(), f->StatusBar1->height());
    // With the status bar off too, the panel goes.
    f->Barredestatus1Click(f->Item(QStringLiteral("Barredestatus1")));
    QVERIFY(f->BrowserPnl->isHidden());
    // On again: the preview alone.
    const int made = g_made;
    f->Voirnavigateur1Click(tick);
    QVERIFY(tick->isChecked() && f->ShowPreview);
    QVERIFY(f->HTMLPnl->isVisible() && f->Panel5->isVisible());
    QVERIFY(f->StatusBar1->isHidden());
    QCOMPARE(f->BrowserPnl->height(), f->ViewerHeight - f->StatusBar1->height());
    QCOMPARE(g_made, made);
    // The strip's close button hides it again.
    f->SpeedButton2->click();
    QVERIFY(!f->ShowPreview);
    QVERIFY(f->BrowserPnl->isHidden());
}

void TestPreview::dragIsHeldWithinBounds()
{
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("drag")), QStringLiteral("a.html"), "<P>a</P>"));
    QWidget *handle = f->Splitter->handle(1);
    const int lower = f->Panel5->height() + f->StatusBar1->height();
    const int upper = f->centralWidget()->height() - f->TabSet2->height() - f->Panel4->height()
                      - f->BarreIconesPnl->height();
    const int start = f->BrowserPnl->height();
    // Without the left button nothing moves.
    f->Panel9MouseMove(handle, Qt::NoButton, 0, -40);
    QCOMPARE(f->BrowserPnl->height(), start);
    f->Panel9MouseMove(handle, Qt::LeftButton, 0, -40);
    QCOMPARE(f->BrowserPnl->height(), start + 40);
    f->Panel9MouseMove(handle, Qt::LeftButton, 0, 5000);
    QCOMPARE(f->BrowserPnl->height(), lower);
    f->Panel9MouseMove(handle, Qt::LeftButton, 0, -5000);
    QVERIFY(f->BrowserPnl->height() > start && f->BrowserPnl->height() <= upper);
    // A drag within the bounds ends the maximised state.
    f->MinBtnMouseUp(f->MaxBtn);
    QVERIFY(f->SavedBrowserHeight != 0);
    f->Panel9MouseMove(handle, Qt::LeftButton, 0, 100);
    QCOMPARE(f->SavedBrowserHeight, 0);
    QCOMPARE(f->MaxBtn->property("glyph").toString(), QStringLiteral("BMP_MAXIMIZE"));
    // The user's drag of the splitter goes through the same bounds.
    const int before = f->BrowserPnl->height();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 1));
    QTest::mouseMove(handle, QPoint(2, 1 + 5000));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 1 + 5000));
    QVERIFY(before > lower);
    QCOMPARE(f->BrowserPnl->height(), lower);
    QCOMPARE(int(f->ViewerHeight), lower);
}

void TestPreview::hiddenPreviewLeavesNoGap()
{
    // With the preview hidden, the documents reach down to the status bar,
    // whatever moves the splitter: no grip to drag, and no height to take.
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("gap")), QStringLiteral("a.html"), "<P>a</P>"));
    QWidget *handle = f->Splitter->handle(1);
    const auto documentsBottom = [this] { return f->MDIClient->mapTo(f, QPoint(0, f->MDIClient->height())).y(); };
    const auto barsTop = [this] { return f->StatusBar1->mapTo(f, QPoint(0, 0)).y(); };
    // What is wrong, if anything.
    const auto gap = [&] {
        QCoreApplication::processEvents();
        if (!f->StatusBar1->isVisible())
            return QStringLiteral("no status bar");
        if (documentsBottom() != barsTop() || f->BrowserPnl->height() != f->StatusBar1->height())
            return QStringLiteral("documents end at %1, the status bar starts at %2, the panel is %3 high")
                .arg(documentsBottom())
                .arg(barsTop())
                .arg(f->BrowserPnl->height());
        return QString();
    };
    // Maximised, then hidden.
    f->MinBtnMouseUp(f->MaxBtn);
    QVERIFY(f->SavedBrowserHeight != 0);
    QAction *tick = f->Item(QStringLiteral("Voirnavigateur1"));
    f->Voirnavigateur1Click(tick);
    QVERIFY2(gap().isEmpty(), qPrintable(QStringLiteral("hidden: ") + gap()));
    // No grip shows: what the splitter keeps of it over its neighbours
    // shows them as they are without it.
    const QRect where = handle->geometry().adjusted(0, -4, 0, 4);
    const QImage withGrip = f->Splitter->grab(where).toImage();
    handle->hide();
    const QImage without = f->Splitter->grab(where).toImage();
    handle->show();
    QVERIFY2(withGrip == without, "the grip shows");
    QVERIFY(handle->cursor().shape() != Qt::SplitVCursor);
    // The user's drag of where the grip was.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 0));
    QTest::mouseMove(handle, QPoint(2, -200));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, -200));
    QVERIFY2(gap().isEmpty(), qPrintable(QStringLiteral("dragged: ") + gap()));
    // The drag's own routine, and the bars' changes that hold a maximised
    // panel to its bounds.
    f->Panel9MouseMove(handle, Qt::LeftButton, 0, -200);
    QVERIFY2(gap().isEmpty(), qPrintable(QStringLiteral("moved as a drag does: ") + gap()));
    f->Barredicone1Click(f->Item(QStringLiteral("Barredicone1")));
    f->Barredicone1Click(f->Item(QStringLiteral("Barredicone1")));
    QVERIFY2(gap().isEmpty(), qPrintable(QStringLiteral("icon bar off and on: ") + gap()));
    f->Barredestatus1Click(f->Item(QStringLiteral("Barredestatus1")));
    f->Barredestatus1Click(f->Item(QStringLiteral("Barredestatus1")));
    QVERIFY2(gap().isEmpty(), qPrintable(QStringLiteral("status bar off and on: ") + gap()));
    // A long colouring shows the gauge in the status bar's place.
    f->GaugePn->show();
    f->StatusBar1->hide();
    QCoreApplication::processEvents();
    QCOMPARE(f->MDIClient->mapTo(f, QPoint(0, f->MDIClient->height())).y(), f->GaugePn->mapTo(f, QPoint(0, 0)).y());
    f->StatusBar1->show();
    f->GaugePn->hide();
    QVERIFY2(gap().isEmpty(), qPrintable(QStringLiteral("after the gauge: ") + gap()));
    // Shown again, the preview comes back, and its edge can be dragged.
    f->Voirnavigateur1Click(tick);
    QVERIFY(f->HTMLPnl->isVisible());
    QVERIFY(f->BrowserPnl->height() > f->Panel5->height() + f->StatusBar1->height());
    QVERIFY(handle->height() > 0);
    QCOMPARE(handle->cursor().shape(), Qt::SplitVCursor);
    const int before = f->BrowserPnl->height();
    f->Panel9MouseMove(handle, Qt::LeftButton, 0, -30);
    QCOMPARE(f->BrowserPnl->height(), before + 30);
}

void TestPreview::viewerChoiceTakesThePanelAtOnce_data()
{
    QTest::addColumn<bool>("builtInFirst");
    QTest::newRow("started with the browser control") << false;
    QTest::newRow("started with the built-in viewer") << true;
}

void TestPreview::viewerChoiceTakesThePanelAtOnce()
{
    // Back and forth five times, a document or the other in front: the
    // engine chosen shows the document in front at once, the other one is
    // out of sight (the control emptied), and refreshes reach the one
    // chosen.
    QFETCH(bool, builtInFirst);
    f->UseBuiltInViewer = builtInFirst;
    const QString one = testsupport::NewFolder(QStringLiteral("choice"));
    const QString two = testsupport::NewFolder(QStringLiteral("choice"));
    TMDIChild *a = Open(one, QStringLiteral("a.html"), "<P>first page</P>");
    TMDIChild *b = Open(two, QStringLiteral("b.html"), "<P>second page</P>");
    QVERIFY(a && b);
    testsupport::PreviewPagesWritten(f);
    bool builtIn = builtInFirst;
    for (int round = 0; round < 10; ++round) {
        TMDIChild *front = round % 3 == 0 ? a : b;
        f->TabSet2->setCurrentIndex(front->Tag);
        f->TabSet2Change(f->TabSet2);
        builtIn = !builtIn;
        QVERIFY(PreferencesOk(f, [builtIn](TPreferenceFrm *P) {
            (builtIn ? P->RadioOrvanel : P->RadioExplorer)->setChecked(true);
        }));
        QCOMPARE(f->UseBuiltInViewer, builtIn);
        const QString folder = front == a ? one : two;
        const QString text = front == a ? QStringLiteral("first page") : QStringLiteral("second page");
        if (builtIn) {
            QVERIFY(f->HTML1->isVisible());
            QVERIFY(!f->WebBrowser->isVisible());
            QTRY_VERIFY(BuiltInShows(f, text));
            QCOMPARE(f->HTML1->ActiveViewer()->BaseName, QFileInfo(front->Caption()).absoluteFilePath());
            // The control shows nothing any more.
            QCOMPARE(Fake(f)->navigated.last(), QUrl(QStringLiteral("about:blank")));
            // An edit shows with the next refresh.
            front->Memo1->SetSelStart(front->Memo1->TextLength());
            const QString edit = QStringLiteral("edit %1").arg(round);
            testsupport::Type(front, QStringLiteral("<P>") + edit + QStringLiteral("</P>"));
            f->SpeedButton1Click(f->RefreshBtn);
            QTRY_VERIFY(BuiltInShows(f, edit));
            QVERIFY(!f->WebBrowser->isVisible());
        } else {
            QVERIFY(f->WebBrowser->isVisible());
            QVERIFY(!f->HTML1->isVisible());
            testsupport::PreviewPagesWritten(f);
            QCOMPARE(Fake(f)->navigated.last(), QUrl::fromLocalFile(Page(folder)));
            QCOMPARE(QString::fromUtf8(testsupport::ReadFile(Page(folder))), front->Memo1->Text());
            QCOMPARE(f->WebBrowser->size(), f->HTMLPnl->size());
        }
        // Hidden and shown again (F4 twice): the same engine.
        f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
        QVERIFY(!f->HTML1->isVisible() && !f->WebBrowser->isVisible());
        f->Voirnavigateur1Click(f->Item(QStringLiteral("Voirnavigateur1")));
        QCOMPARE(f->HTML1->isVisible(), builtIn);
        QCOMPARE(f->WebBrowser->isVisible(), !builtIn);
    }
}

void TestPreview::panelHiddenBySettingsShowsNothingOfIt()
{
    // The preview panel hidden by the settings of the last run: a document
    // shows the status bar alone, without the preview's title strip; shown
    // and hidden again from the menu, the same.
    delete f;
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("InternalViewer"), false);
    }
    f = new TMainForm;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(!f->ShowPreview);
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("hidden")), QStringLiteral("a.html"), "<P>a</P>"));
    QVERIFY(f->StatusBar1->isVisible());
    QVERIFY(!f->Panel5->isVisible());
    QVERIFY(!f->HTMLPnl->isVisible());
    QCOMPARE(f->BrowserPnl->height(), f->StatusBar1->height());
    QAction *tick = f->Item(QStringLiteral("Voirnavigateur1"));
    f->Voirnavigateur1Click(tick);
    QVERIFY(f->Panel5->isVisible() && f->HTMLPnl->isVisible());
    f->Voirnavigateur1Click(tick);
    QVERIFY(!f->Panel5->isVisible() && !f->HTMLPnl->isVisible());
    QCOMPARE(f->BrowserPnl->height(), f->StatusBar1->height());
}

void TestPreview::preferencesKeepAMaximisedPreview()
{
    QVERIFY(Open(testsupport::NewFolder(QStringLiteral("max")), QStringLiteral("a.html"), "<P>a</P>"));
    const int before = f->BrowserPnl->height();
    f->MinBtnMouseUp(f->MaxBtn);
    const int maximised = f->BrowserPnl->height();
    QVERIFY(maximised > before);
    QCOMPARE(f->SavedBrowserHeight, before);
    // OK changes nothing of it.
    QVERIFY(PreferencesOk(f, nullptr));
    QCOMPARE(f->BrowserPnl->height(), maximised);
    QCOMPARE(f->SavedBrowserHeight, before);
    QCOMPARE(f->MaxBtn->property("glyph").toString(), QStringLiteral("BMP_RESTORE"));
    // Nor does a change of the appearance.
    QVERIFY(PreferencesOk(f, [](TPreferenceFrm *P) { P->CheckBox1->setChecked(!P->CheckBox1->isChecked()); }));
    QCOMPARE(f->BrowserPnl->height(), maximised);
    QCOMPARE(f->MaxBtn->property("glyph").toString(), QStringLiteral("BMP_RESTORE"));
    // The button still puts it back where it was.
    f->MinBtnMouseUp(f->MaxBtn);
    QCOMPARE(f->BrowserPnl->height(), before);
    QCOMPARE(f->SavedBrowserHeight, 0);
}

void TestPreview::picturesFollowTheSetting()
{
    // "Display graphic images" off: the built-in viewer draws the page's
    // picture as the frame with its ALT text; on again, the picture. Also
    // when the setting comes from the last run, and when it changes while
    // the page is still being read.
    f->UseBuiltInViewer = true;
    const QString folder = testsupport::NewFolder(QStringLiteral("pictures"));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    QVERIFY(picture.save(folder + QStringLiteral("/pic.png")));
    const QRgb blue = qRgb(0, 0, 255);
    QByteArray text = "<HTML><BODY><P>Before the picture</P>\r\n"
                      "<IMG SRC=\"pic.png\" ALT=\"A blue box\" WIDTH=\"120\" HEIGHT=\"80\">\r\n";
    for (int i = 0; i < 300; ++i)
        text += "<P>line " + QByteArray::number(i) + "</P>\r\n";
    text += "</BODY></HTML>";
    QVERIFY(Open(folder, QStringLiteral("a.html"), text));
    const auto read = [this] { return !f->HTML1->LoadPending() && !f->HTML1->Processing() && f->HTML1->ActiveViewer(); };
    QTRY_VERIFY(read());
    ShownPictures shown = PicturesShown(f, blue);
    QCOMPARE(shown.pictures, 1);
    QVERIFY(shown.pixels >= 100 * 60);

    QVERIFY(PreferencesOk(f, [](TPreferenceFrm *P) { P->ImagesCB->setChecked(false); }));
    QVERIFY(!f->ViewImages);
    QTRY_VERIFY(read());
    shown = PicturesShown(f, blue);
    QCOMPARE(shown.pictures, 0);
    QCOMPARE(shown.frames, 1);
    QCOMPARE(shown.pixels, 0);
    QVERIFY(f->HTML1->ActiveViewer()->Document().SearchText(0, QStringLiteral("Before the picture"), true) >= 0);

    QVERIFY(PreferencesOk(f, [](TPreferenceFrm *P) { P->ImagesCB->setChecked(true); }));
    QTRY_VERIFY(read());
    shown = PicturesShown(f, blue);
    QCOMPARE(shown.pictures, 1);
    QVERIFY(shown.pixels >= 100 * 60);

    // Changed while the page is read a slice at a time: the page read
    // again after the change has it.
    renderer::TPageViewer::SliceMilliseconds = 0;
    renderer::TPageViewer::ReadAheadCharacters = 0;
    f->SpeedButton1Click(f->RefreshBtn);
    f->HTML1->RunPendingLoad();
    QVERIFY(f->HTML1->Processing());
    QVERIFY(PreferencesOk(f, [](TPreferenceFrm *P) { P->ImagesCB->setChecked(false); }));
    QTRY_VERIFY(read());
    shown = PicturesShown(f, blue);
    QCOMPARE(shown.pictures, 0);
    QCOMPARE(shown.pixels, 0);
    renderer::TPageViewer::SliceMilliseconds = -1;

    // The setting of the last run.
    testsupport::CloseDocuments(f);
    delete f;
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("ViewImages"), false);
        reg.WriteBool(QStringLiteral("Navigator"), QStringLiteral("TypeViewer"), true);
    }
    f = new TMainForm;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(!f->ViewImages);
    QVERIFY(Open(folder, QStringLiteral("a.html"), text));
    QTRY_VERIFY(read());
    shown = PicturesShown(f, blue);
    QCOMPARE(shown.pictures, 0);
    QCOMPARE(shown.frames, 1);
    QCOMPARE(shown.pixels, 0);
}

TAVRION_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
