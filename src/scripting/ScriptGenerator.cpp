// The library's writer: each page's markup at the caret, its template in the
// head, its calls in the BODY tag's handlers.

#include "scripting/ScriptGenerator.h"

#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "platform/TextCodec.h"
#include "platform/UpdateLock.h"

#include <QApplication>
#include <QFile>

using namespace platform;

namespace scripting {

// The hourglass for the length of a scope, or until Release().
class Hourglass
{
public:
    // Qt keeps override cursors on a stack, so this push has to be matched by exactly one restore.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { Release(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
    // May be called before the scope ends and is called again by the destructor. m_held makes the
    // second call do nothing, so no cursor pushed elsewhere gets popped. Copying is deleted
    // because two copies would both restore.
    void Release()
    {
        if (m_held)
            QApplication::restoreOverrideCursor();
        m_held = false;
    }

private:
    bool m_held = true;
};

// These signatures are searched for as plain text by Present() to decide whether a template still
// has to be inserted, so a changed parameter name in a template must be changed here too. Spelling
// out the parameters also keeps a call apart from the declaration: Gradation() writes its
// gradation('...') call before it searches, and that call must not count as the function.
const char *const GradationSignature = "gradation(text, size, face, color)";
const char *const VersionSignature = "browserAtLeast(netscape, explorer)";
const char *const NoteSignature = "showNote(message, backColor, backImage, textColor, fontFace, fontSize)";
const char *const FlashSignature = "fade(red1, green1, blue1, red2, green2, blue2, steps)";

namespace {

const QString ScriptCrLf = QStringLiteral("\r\n");

// Templates are small scripts; anything larger is not one.
constexpr qint64 MaxTemplateBytes = 4 * 1024 * 1024;

QString ScriptNum(int N) { return QString::number(N); }

// The hourglass for the length of a scope.
// Values quoted one by one and joined by commas, for MakeArray.
QString QuotedList(const QStringList &Items)
{
    // The items a.gif and b.gif give 'a.gif','b.gif'; an empty list gives an empty string.
    // JsPathText also encodes double quotes, because the result ends up inside a double-quoted
    // handler attribute.
    QStringList quoted;
    for (const QString &s : Items)
        quoted << u'\'' + JsPathText(s) + u'\'';
    return quoted.join(u',');
}

} // namespace

// Makes text fit for a single-quoted JavaScript string inside a double-quoted attribute. The order
// matters: double quotes first become single ones, so that the second replacement escapes them as
// well. Both "hi" and 'hi' come out as \'hi\'.
QString EscapeQuotes(const QString &S)
{
    QString r = S;
    r.replace(u'"', u'\'');
    r.replace(QLatin1String("'"), QLatin1String("\\'"));
    return r;
}

// A JavaScript string literal cannot run over a line end, so messages pass through here before
// they go into a call. A CR LF pair leaves one blank, because the CR is dropped: "a\r\nb" gives "a
// b".
QString FlattenLineBreaks(const QString &S)
{
    QString r = S;
    r.replace(u'\n', u' ');
    r.remove(u'\r');
    return r;
}

// For a single-quoted JavaScript string within a double-quoted attribute. Unlike EscapeQuotes it
// preserves double quotes: the browser turns &quot; back into a quote before the script runs,
// while a bare one would end the attribute early.
QString JsPathText(const QString &S)
{
    QString r = S;
    r.replace(QLatin1String("'"), QLatin1String("\\'"));
    r.replace(QLatin1String("\""), QLatin1String("&quot;"));
    return r;
}

// For a plain double-quoted attribute value, where an apostrophe needs no escape. Ampersands pass
// through unchanged, so entities already in the text stay entities.
QString AttributeText(const QString &S)
{
    QString r = S;
    r.replace(QLatin1String("\""), QLatin1String("&quot;"));
    return r;
}

int BannerDigit(int Display, int Behaviour)
{
    const int b = qBound(0, Behaviour, 2);
    return Display == 1 ? b + 4 : b + 1;
}

// Each handler is treated separately: where the tag already has one, the Inside text goes right
// after its opening quote and runs before the old code, so it must end its own statement; where
// there is none, the whole Attribute text is added before the closing ">". The Attribute text
// therefore has to begin with a blank.
QString MergeBodyEvents(const QString &Tag, const QString &StartInside, const QString &StartAttribute,
                        const QString &StopInside, const QString &StopAttribute)
{
    // Everything but the closing ">". Both handlers are looked for in the tag
    // as it was, so that a call merged in cannot be taken for a handler.
    QString b = Tag.endsWith(u'>') ? Tag.left(Tag.size() - 1) : Tag;
    // The opening quote is part of the search text, so that adding its length to the position
    // found lands on the first character of the handler's code. The search for ONLOAD=" cannot hit
    // inside ONUNLOAD=", where the letter before NLOAD is a U.
    const QString load = QStringLiteral("ONLOAD=\"");
    const QString unload = QStringLiteral("ONUNLOAD=\"");
    const qsizetype l = b.indexOf(load, 0, Qt::CaseInsensitive);
    const qsizetype u = b.indexOf(unload, 0, Qt::CaseInsensitive);
    // Whatever is missing is collected here and added at the end, after the insertions, so it does
    // not disturb the positions l and u.
    QString appended;
    appended += l < 0 ? StartAttribute : QString();
    appended += u < 0 ? StopAttribute : QString();
    // The later insertion first, so that the earlier place stays where it is.
    if (u >= 0 && u > l)
        b.insert(u + unload.size(), StopInside);
    // In <BODY onLoad="a()" onUnload="b()"> l is 6 and u is 19. The stop call goes in at 29 first,
    // then the start call at 14; the other way round, 29 would no longer point into the unload
    // handler. When unload comes first in the tag, this insertion is the later place and the stop
    // call follows below.
    if (l >= 0)
        b.insert(l + load.size(), StartInside);
    if (u >= 0 && u < l)
        b.insert(u + unload.size(), StopInside);
    return b + appended + u'>';
}

// False means the bytes are refused as a template, being too large or holding a NUL byte. An empty
// file is accepted and leaves Text empty, which InsertTemplate handles separately.
bool TemplateText(const QByteArray &Bytes, QString &Text)
{
    Text.clear();
    if (Bytes.size() > MaxTemplateBytes || Bytes.contains('\0'))
        return false;
    QString t = DecodeText(Bytes);
    if (t.isEmpty())
        return true;
    // All line ends are brought to LF before they become CR LF. The pairs must go first, or the CR
    // and the LF of one pair would count as two line ends. "a\r\nb\rc" ends up as
    // "a\r\nb\r\nc\r\n", with the last line end supplied if absent.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    if (!t.endsWith(u'\n'))
        t += u'\n';
    t.replace(QLatin1String("\n"), ScriptCrLf);
    Text = t;
    return true;
}

// ----- The services ---------------------------------------------------------------------------

void TScriptGenerator::Insert(const QString &Begin, const QString &End, quint8 Kind, bool NewStep)
{
    m_form->InsertTagAroundSelection(Begin, End, Kind, true, NewStep);
}

// Looks on both sides of the caret, so the answer covers text before and after it and does not
// require moving it.
bool TScriptGenerator::Present(const QString &Text)
{
    return m_form->FindTextAfter(Text) != 0 || m_form->FindTextBefore(Text) != 0;
}

// Takes the lowest free number: with urlMenu1 and urlMenu3 in the document, the prefix urlMenu
// gives urlMenu2. The search stops at 32767, which is returned without being tested.
QString TScriptGenerator::FreeName(const QString &Prefix)
{
    int n = 1;
    while (n < 32767 && Present(Prefix + ScriptNum(n)))
        ++n;
    return Prefix + ScriptNum(n);
}

// Moves the caret to the end of the head, so callers must write their markup at the user's caret
// before calling this. False means nothing was inserted; after a failure m_stopped also keeps
// later template and BODY work of the same run from happening, so the user sees one message.
bool TScriptGenerator::InsertTemplate(const QString &Name, bool JoinEmptyStep)
{
    if (m_stopped)
        return false;
    m_form->MoveCaretToText(QStringLiteral("</HEAD>"), true);
    const QString path = m_form->ProgramFolder + QStringLiteral("EScripts/jscript/") + Name;
    QFile file(path);
    QString text;
    bool ok = file.open(QIODevice::ReadOnly) && file.size() <= MaxTemplateBytes;
    // Asks for one byte more than the limit, so that a file which grew after the size check is
    // still recognised as too large by TemplateText.
    if (ok)
        ok = TemplateText(file.read(MaxTemplateBytes + 1), text);
    if (!ok) {
        m_stopped = true;
        // The update lock and the wait cursor are let go before the message box opens, since it
        // waits for the user.
        EndWork();
        MessageBox(u'[' + path + u']' + LoadStr(11), LoadStr(5000), MB_OK | MB_ICONERROR);
        return false;
    }
    // Here the new step is opened by an empty insertion and the template joins it. Otherwise the
    // template opens the step itself, and an empty template inserts nothing at all.
    if (JoinEmptyStep) {
        Insert(QString(), QString(), 1, true);
        if (!text.isEmpty())
            Insert(text, QString(), 1, false);
    } else if (!text.isEmpty()) {
        Insert(text, QString(), 1, true);
    }
    return true;
}

// Returns true only when the changed tag was written. A document without a BODY tag is passed over
// silently; a tag that is found but cannot be selected is reported. RotatingImages uses the result
// to decide whether its helper script is needed.
bool TScriptGenerator::MergeBody(const QString &StartInside, const QString &StartAttribute,
                                 const QString &StopInside, const QString &StopAttribute)
{
    if (m_stopped || !m_form->DocumentContains(QStringLiteral("<BODY")))
        return false;
    // The tag is what the selection takes, whatever its lines and quotes hold.
    if (!m_form->SelectBetween(QStringLiteral("<BODY"), QStringLiteral(">"), true)) {
        EndWork();
        MessageBox(LoadStr(69), LoadStr(5000), MB_OK | MB_ICONERROR);
        return false;
    }
    // The old tag is still selected when the merged one is handed to Insert, so nothing may move
    // the selection between these two lines.
    const QString tag = m_form->GetEditorSelText();
    Insert(MergeBodyEvents(tag, StartInside, StartAttribute, StopInside, StopAttribute), QString(), 12, true);
    return true;
}

// Ends the wait state early, before a message is shown. The pointers are null outside Run, hence
// the tests. Run's own objects are still destroyed later, and for the hourglass that second
// release does nothing.
void TScriptGenerator::EndWork()
{
    if (m_lock)
        m_lock->Release();
    if (m_hourglass)
        m_hourglass->Release();
}

// Supplies browserAtLeast, which the image handlers call. One copy serves every element on the
// page, so it is skipped when already there.
void TScriptGenerator::InsertVersionScript()
{
    if (!m_stopped && !Present(QLatin1String(VersionSignature)))
        InsertTemplate(QStringLiteral("version.scr"));
}

// ----- The frame of OK ------------------------------------------------------------------------

TScriptResult TScriptGenerator::Run(TScriptInputs &In)
{
    // A missing input: told, nothing written, the dialog stays.
    int refused = 0;
    // These checks also protect the pages: RotatingImages reads ItemTexts.at(0), and Rollover cuts
    // the last character off its link. They come before the lock and the hourglass, so a refusal
    // needs no clean-up.
    if (In.Page == spImageList && In.ItemTexts.isEmpty())
        refused = 89;
    else if (In.Page == spRollover
             && (In.RolloverLink.isEmpty() || In.OutImageFile.isEmpty() || In.OverImageFile.isEmpty()))
        refused = 88;
    else if (In.Page == spRotatingImages && In.ItemTexts.size() < 2)
        refused = 98;
    if (refused) {
        MessageBox(LoadStr(refused), LoadStr(5000), MB_OK | MB_ICONWARNING);
        return TScriptResult::Stay;
    }
    // Cleared for each run, so that a template that failed to load last time does not block this
    // one.
    m_stopped = false;
    Hourglass hourglass;
    WindowUpdateLock lock(m_form);
    // The members point at locals of this function. The guard below is declared after those locals
    // and so is destroyed before them, which clears both pointers on every way out, including the
    // pages that return directly from the switch.
    m_hourglass = &hourglass;
    m_lock = &lock;
    struct Forget
    {
        TScriptGenerator *g;
        ~Forget() { g->m_hourglass = nullptr; g->m_lock = nullptr; }
    } forget{this};
    // A page that stops halfway because of a failed template still ends in Done: its message has
    // been shown and its markup is already in the document. Stay is kept for refused inputs.
    switch (In.Page) {
    case spBanner: Banner(In); break;
    case spTimeDate: TimeDate(In); break;
    case spUrlMenu: UrlMenu(In); break;
    case spGradation: Gradation(In); break;
    case spImageList: return ImageList(In);
    case spRollover: return Rollover(In);
    case spNoteWindow: NoteWindow(In); break;
    case spNewsBox: NewsBox(In); break;
    case spRotatingImages: return RotatingImages(In);
    case spScreenFlash: ScreenFlash(In); break;
    case spPassword: Password(In); break;
    default: break;
    }
    return TScriptResult::Done;
}

// ----- The pages ------------------------------------------------------------------------------

void TScriptGenerator::Banner(TScriptInputs &In)
{
    // Display 0 alone writes a form with a text field into the page. It has to go in first, at the
    // user's caret, because InsertTemplate then moves to the head.
    const QString c = ScriptNum(BannerDigit(In.BannerDisplay, In.BannerBehaviour));
    if (In.BannerDisplay == 0) {
        Insert(QStringLiteral("<FORM NAME=\"bannerForm") + c + QStringLiteral("\">") + ScriptCrLf, QString(), 1, true);
        Insert(QStringLiteral("<INPUT TYPE=\"text\" NAME=\"bannerField") + c + QStringLiteral("\" SIZE=\"")
                   + ScriptNum(In.BannerWidth) + QStringLiteral("\"><BR>") + ScriptCrLf,
               QString(), 1, false);
        Insert(QStringLiteral("</FORM>\r\n"), QString(), 1, false);
    }
    if (!InsertTemplate(QStringLiteral("ban") + c + QStringLiteral(".scr")))
        return;
    // The escaped text is stored back into In, which is why this page takes its inputs by
    // non-const reference.
    In.BannerText = scripting::EscapeQuotes(In.BannerText);
    // Digit 2, the text Hello and a delay of 100 give bannerText2='Hello'; banner2(100); which
    // sets the text before starting the function that goes with it. The final semicolon lets it
    // stand in front of an existing handler's code.
    const QString call = QStringLiteral("bannerText") + c + QStringLiteral("='") + In.BannerText
                         + QStringLiteral("'; banner") + c + u'(' + ScriptNum(In.BannerDelay) + QStringLiteral(");");
    MergeBody(call, QStringLiteral(" onLoad=\"") + call + u'"', QStringLiteral("clearTimeout(bannerTimer") + c + QStringLiteral(");"),
              QStringLiteral(" onUnload=\"clearTimeout(bannerTimer") + c + QStringLiteral(")\""));
}

void TScriptGenerator::TimeDate(const TScriptInputs &In)
{
    // The list index counts from 0, the templates and their names from 1: index 0 goes with
    // timeForm1, temps1.scr and startTime1, or with dateForm1, date1.scr and startDate1.
    const QString f = ScriptNum(In.StyleIndex + 1);
    if (!In.DateStyle) {
        Insert(QStringLiteral("<FORM NAME=\"timeForm") + f + QStringLiteral("\">") + ScriptCrLf, QString(), 1, true);
        // The field width follows the length of the sample text: 12:34 has 5 characters and gets
        // SIZE 9, 12:34:56 has 8 and gets SIZE 12. Dates are divided in the same way at 9
        // characters.
        if (In.StyleText.size() < 8)
            Insert(QStringLiteral("<INPUT TYPE=\"text\" NAME=\"time\" SIZE=\"9\"><BR>\r\n"), QString(), 1, false);
        else
            Insert(QStringLiteral("<INPUT TYPE=\"text\" NAME=\"time\" SIZE=\"12\"><BR>"), QString(), 1, false);
        Insert(QStringLiteral("</FORM>\r\n"), QString(), 1, false);
        if (!InsertTemplate(QStringLiteral("temps") + f + QStringLiteral(".scr")))
            return;
        MergeBody(QStringLiteral("startTime") + f + QStringLiteral("(1000);"),
                  QStringLiteral(" onLoad=\"startTime") + f + QStringLiteral("(1000)\""),
                  QStringLiteral("clearTimeout(timeTimer") + f + QStringLiteral(");"),
                  QStringLiteral(" onUnload=\"clearTimeout(timeTimer") + f + QStringLiteral(")\""));
    } else {
        Insert(QStringLiteral("<FORM NAME=\"dateForm") + f + QStringLiteral("\">") + ScriptCrLf, QString(), 1, true);
        if (In.StyleText.size() < 9)
            Insert(QStringLiteral("<INPUT TYPE=\"text\" NAME=\"date\" SIZE=\"10\"><BR>\r\n"), QString(), 1, false);
        else
            Insert(QStringLiteral("<INPUT TYPE=\"text\" NAME=\"date\" SIZE=\"18\"><BR>"), QString(), 1, false);
        Insert(QStringLiteral("</FORM>\r\n"), QString(), 1, false);
        if (!InsertTemplate(QStringLiteral("date") + f + QStringLiteral(".scr")))
            return;
        MergeBody(QStringLiteral("startDate") + f + QStringLiteral("(10000);"),
                  QStringLiteral(" onLoad=\"startDate") + f + QStringLiteral("(10000)\""),
                  QStringLiteral("clearTimeout(dateTimer") + f + QStringLiteral(");"),
                  QStringLiteral(" onUnload=\"clearTimeout(dateTimer") + f + QStringLiteral(")\""));
    }
}

void TScriptGenerator::UrlMenu(const TScriptInputs &In)
{
    if (In.ItemTexts.isEmpty())
        return;
    // The name is chosen before anything is inserted, and the same name must appear in the SELECT
    // and in the button's code that reads it.
    const QString l = FreeName(QStringLiteral("urlMenu"));
    // This string goes between the parentheses of alert() as it is, so it has to be a complete
    // JavaScript expression, with its own quotes, that fits inside a double-quoted attribute.
    const QString q = LoadStr(7722);
    const int n = int(In.ItemTexts.size());
    // value() gives an empty string past the end of the list, so an entry without an address
    // becomes an option with an empty value.
    auto url = [&In](int i) { return AttributeText(In.ItemValues.value(i)); };
    Insert(QStringLiteral("<FORM>\r\n"), QString(), 1, true);
    QString button;
    const QString target = JsPathText(In.MenuTarget);
    if (!In.ListForm) {
        Insert(QStringLiteral("<SELECT NAME=\"") + l + QStringLiteral("\" SIZE=1>") + ScriptCrLf, QString(), 1, false);
        Insert(QStringLiteral("  <OPTION SELECTED VALUE=\"\">") + In.MenuTitle + ScriptCrLf, QString(), 1, false);
        for (int i = 0; i < n; ++i)
            Insert(QStringLiteral("  <OPTION VALUE=\"") + url(i) + QStringLiteral("\">") + In.ItemTexts.at(i) + ScriptCrLf,
                   QString(), 1, false);
        Insert(QStringLiteral("</SELECT>\r\n"), QString(), 1, false);
        const QString where = In.MenuTarget.isEmpty()
                                  ? QStringLiteral("location")
                                  : QStringLiteral("parent.frames['") + target + QStringLiteral("'].location");
        // In the drop-down form, option 0 is the title and has no address, so the button navigates
        // only for another index and otherwise shows the alert. The list form has no title row and
        // preselects its first entry, so its button needs no such test.
        button = QStringLiteral("<INPUT TYPE=\"button\" VALUE=\"OK\" onClick=\"if (form.") + l
                 + QStringLiteral(".selectedIndex != 0) ") + where + QStringLiteral(" = form.") + l
                 + QStringLiteral(".options[form.") + l + QStringLiteral(".selectedIndex].value; else alert(") + q
                 + QStringLiteral(")\">") + ScriptCrLf;
    } else {
        Insert(QStringLiteral("<SELECT NAME=\"") + l + QStringLiteral("\" SIZE=") + ScriptNum(In.MenuLines) + u'>' + ScriptCrLf,
               QString(), 1, false);
        for (int i = 0; i < n; ++i)
            Insert(QStringLiteral("  <OPTION VALUE=\"") + url(i) + u'"'
                       + (i == 0 ? QStringLiteral(" SELECTED>") : QStringLiteral(">")) + In.ItemTexts.at(i) + ScriptCrLf,
                   QString(), 1, false);
        Insert(QStringLiteral("</SELECT>\r\n"), QString(), 1, false);
        Insert(QStringLiteral("<BR><BR>\r\n"), QString(), 1, false);
        const QString where = In.MenuTarget.isEmpty()
                                  ? QStringLiteral("location")
                                  : QStringLiteral("parent.frames['") + target + QStringLiteral("'].location");
        button = QStringLiteral("<INPUT TYPE=\"button\" VALUE=\"OK\" onClick=\"") + where + QStringLiteral(" = form.")
                 + l + QStringLiteral(".options[form.") + l + QStringLiteral(".selectedIndex].value;\">") + ScriptCrLf;
    }
    Insert(button, QString(), 1, false);
    Insert(QStringLiteral("</FORM>\r\n"), QString(), 1, false);
}

void TScriptGenerator::Gradation(TScriptInputs &In)
{
    In.GradationText = scripting::EscapeQuotes(In.GradationText);
    // Size and colour are written without quotes and so must be valid JavaScript numbers; text and
    // font are quoted strings. The text is flattened to keep the call on one line.
    const QString block = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">") + ScriptCrLf + QStringLiteral("<!-- begin script")
                          + ScriptCrLf + QStringLiteral("gradation('") + FlattenLineBreaks(In.GradationText)
                          + QStringLiteral("',") + In.GradationSize + QStringLiteral(",'")
                          + JsPathText(In.GradationFont) + QStringLiteral("',") + ScriptNum(In.GradationColour)
                          + QStringLiteral(")") + ScriptCrLf + QStringLiteral("//  End script -->") + ScriptCrLf
                          + QStringLiteral("</SCRIPT>") + ScriptCrLf;
    Insert(block, QString(), 1, true);
    if (!Present(QLatin1String(GradationSignature)))
        InsertTemplate(QStringLiteral("degrade.scr"), true);
}

TScriptResult TScriptGenerator::ImageList(const TScriptInputs &In)
{
    const QString prefix = QStringLiteral("imageList");
    // FreeName returns the whole name and only its number is kept, so that the list and its
    // picture share it: imageList2 goes with imageListPicture2.
    const QString n = FreeName(prefix).mid(prefix.size());
    auto file = [&In](int i) { return AttributeText(In.ItemValues.value(i)); };
    Insert(QStringLiteral("<FORM>\r\n"), QString(), 1, true);
    Insert(QStringLiteral("<IMG NAME=\"imageListPicture") + n + QStringLiteral("\" SRC=\"") + file(0)
               + QStringLiteral("\" BORDER=0 WIDTH=") + ScriptNum(In.ImageWidth) + QStringLiteral(" HEIGHT=")
               + ScriptNum(In.ImageHeight) + u'>' + ScriptCrLf,
           QString(), 1, false);
    Insert(QStringLiteral("<SELECT NAME=\"imageList") + n + (In.ListForm ? QStringLiteral("\" SIZE=3") : QStringLiteral("\" SIZE=1"))
               + QStringLiteral(" onChange =\"if (browserAtLeast(3.0,4.0)) imageListPicture") + n
               + QStringLiteral(".src=form.imageList") + n + QStringLiteral(".options[form.imageList") + n
               + QStringLiteral(".selectedIndex].value;\">") + ScriptCrLf,
           QString(), 1, false);
    for (int i = 0; i < In.ItemTexts.size(); ++i)
        Insert(QStringLiteral("  <OPTION VALUE=\"") + file(i) + QStringLiteral("\">") + In.ItemTexts.at(i) + ScriptCrLf,
               QString(), 1, false);
    Insert(QStringLiteral("</SELECT>\r\n"), QString(), 1, false);
    Insert(QStringLiteral("</FORM>\r\n"), QString(), 1, false);
    // Left until the markup is complete, because inserting the script moves the caret into the
    // head.
    InsertVersionScript();
    return TScriptResult::Done;
}

TScriptResult TScriptGenerator::Rollover(const TScriptInputs &In)
{
    const QString i = FreeName(QStringLiteral("rolloverImage"));
    const QString out = JsPathText(In.OutImageFile);
    const QString over = JsPathText(In.OverImageFile);
    // Takes off the link's last character, which must be its closing ">", to leave the tag open
    // for the mouse handlers and the target. One of the two branches below closes it again.
    const QString a = In.RolloverLink.left(In.RolloverLink.size() - 1);
    // The anchor, its target and the picture are one step.
    Insert(a + QStringLiteral(" onMouseOver=\"if (browserAtLeast(3.0,4.0))  ") + i + QStringLiteral(".src='") + over
               + QStringLiteral("' \" onMouseOut=\"") + i + QStringLiteral(".src='") + out + QStringLiteral("' \""),
           QString(), 1, true);
    if (!In.RolloverTarget.isEmpty())
        Insert(QStringLiteral(" TARGET=\"") + AttributeText(In.RolloverTarget) + QStringLiteral("\">") + ScriptCrLf, QString(), 1,
               false);
    else
        Insert(QStringLiteral(">\r\n"), QString(), 1, false);
    // The picture bears the name the anchor's handlers use to swap its source. Its onLoad fetches
    // the second picture in advance, so the first swap need not wait for it.
    Insert(QStringLiteral("<IMG NAME=\"") + i + QStringLiteral("\" WIDTH=") + ScriptNum(In.ImageWidth) + QStringLiteral(" HEIGHT=")
               + ScriptNum(In.ImageHeight) + QStringLiteral(" BORDER=0 SRC=\"") + AttributeText(In.OutImageFile)
               + QStringLiteral("\" onLoad=\"preloadImage=new Image(0,0); preloadImage.src='") + over + QStringLiteral("'\"></A>")
               + ScriptCrLf,
           QString(), 1, false);
    InsertVersionScript();
    return TScriptResult::Done;
}

void TScriptGenerator::NoteWindow(const TScriptInputs &In)
{
    const QString m = FlattenLineBreaks(scripting::EscapeQuotes(In.NoteText));
    QString call = QStringLiteral("<A HREF=\"\" onClick=\"return showNote('") + m;
    // The values follow the parameter order of NoteSignature: back colour, image, text colour,
    // font. Each pass closes the string before it and opens its own, so the last string is still
    // open after the loop and is closed just before the unquoted size.
    for (const QString &v : {TMainForm::ColorToHtml(In.NoteBackColour), JsPathText(In.NoteImage),
                             TMainForm::ColorToHtml(In.NoteTextColour), JsPathText(In.NoteFont)})
        call += QStringLiteral("','") + v;
    call += QStringLiteral("',") + In.NoteSize + QStringLiteral(")\">");
    // Without a selection the link would have nothing to click, so string 819 serves as its text;
    // otherwise the anchor is put around the selected text.
    if (m_form->GetEditorSelLength() == 0)
        Insert(call + LoadStr(819) + QStringLiteral("</A>"), QString(), 1, true);
    else
        Insert(call, QStringLiteral("</A>"), 2, true);
    if (!Present(QLatin1String(NoteSignature)))
        InsertTemplate(QStringLiteral("fenetre.scr"));
}

void TScriptGenerator::NewsBox(const TScriptInputs &In)
{
    // The form and field names are fixed, not numbered as in UrlMenu, and must match what the
    // template's script refers to.
    Insert(QStringLiteral("<FORM NAME=\"newsForm\">\r\n"), QString(), 1, true);
    Insert(QStringLiteral("<TEXTAREA NAME=\"newsBox\" WRAP=PHYSICAL COLS=\"") + ScriptNum(In.NewsColumns)
               + QStringLiteral("\" ROWS=\"") + ScriptNum(In.NewsRows) + QStringLiteral("\"></TEXTAREA>") + ScriptCrLf,
           QString(), 1, false);
    Insert(QStringLiteral("</FORM>\r\n"), QString(), 1, false);
    if (!InsertTemplate(QStringLiteral("News.scr")))
        return;
    const QString m = FlattenLineBreaks(scripting::EscapeQuotes(In.NewsText));
    const QString call = QStringLiteral("newsMessage='") + m + QStringLiteral("'; newsTicker(100);");
    MergeBody(call, QStringLiteral(" onLoad=\"") + call + u'"', QStringLiteral("clearTimeout(newsTimer);"),
              QStringLiteral(" onUnload=\"clearTimeout(newsTimer)\""));
}

TScriptResult TScriptGenerator::RotatingImages(const TScriptInputs &In)
{
    // Cut to the number of pictures, so surplus links are dropped. The link array is indexed by
    // the picture's number, so both lists must keep the same order.
    const QStringList links = In.ItemValues.mid(0, In.ItemTexts.size());
    Insert(QStringLiteral("<A HREF=\"") + AttributeText(links.value(0))
               + QStringLiteral("\" onClick=\"rotateLinks=new MakeArray(") + QuotedList(links)
               + QStringLiteral("); location=rotateLinks[rotateIndex]; return false\"><IMG NAME=\"rotateImage\" SRC=\"")
               + AttributeText(In.ItemTexts.at(0)) + QStringLiteral("\" WIDTH=\"") + ScriptNum(In.ImageWidth)
               + QStringLiteral("\" HEIGHT=\"") + ScriptNum(In.ImageHeight) + QStringLiteral("\" BORDER=\"0\"></A>") + ScriptCrLf,
           QString(), 1, true);
    if (!InsertTemplate(QStringLiteral("pub.scr")))
        return TScriptResult::Done;
    // The interval is multiplied by 1000, so 5 seconds are passed as 5000. The semicolon and brace
    // at the end close the statement in case an existing onLoad follows it.
    const QString call = QStringLiteral("if (browserAtLeast(3.0,4.0)) {rotateImages=new MakeArray(") + QuotedList(In.ItemTexts)
                         + QStringLiteral("); showRotatingImage(rotateImages,") + ScriptNum(In.RotateSeconds * 1000) + QStringLiteral(");}");
    // The version script is needed for the merged onLoad call, so it is added only when that call
    // really went into the BODY tag.
    if (MergeBody(call, QStringLiteral(" onLoad=\"") + call + u'"', QStringLiteral("clearTimeout(rotateTimer);"),
                  QStringLiteral(" onUnload=\"clearTimeout(rotateTimer)\"")))
        InsertVersionScript();
    return TScriptResult::Done;
}

void TScriptGenerator::ScreenFlash(const TScriptInputs &In)
{
    // toRgb makes the components come from an RGB colour whatever model the chosen colour was
    // stored in. Black to white in 20 steps gives fade(0,0,0,255,255,255,20);
    const QColor a = In.FlashStart.toRgb();
    const QColor b = In.FlashEnd.toRgb();
    const QString block = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">") + ScriptCrLf + QStringLiteral("<!-- begin script")
                          + ScriptCrLf + QStringLiteral("fade(%1,%2,%3,%4,%5,%6,%7);")
                                       .arg(a.red())
                                       .arg(a.green())
                                       .arg(a.blue())
                                       .arg(b.red())
                                       .arg(b.green())
                                       .arg(b.blue())
                                       .arg(In.FlashSteps)
                          + ScriptCrLf + QStringLiteral("//  End script -->") + ScriptCrLf + QStringLiteral("</SCRIPT>") + ScriptCrLf;
    Insert(block, QString(), 1, true);
    if (!Present(QLatin1String(FlashSignature)))
        InsertTemplate(QStringLiteral("flash.scr"), true);
}

void TScriptGenerator::Password(const TScriptInputs &In)
{
    // The form is written before the template for the same reason as on the other pages:
    // InsertTemplate takes the caret to the head.
    Insert(QStringLiteral("<FORM NAME=\"passwordForm\">\r\n"), QString(), 1, true);
    Insert(QStringLiteral("<INPUT TYPE=\"password\" NAME=\"password\" SIZE=24 MAXLENGTH=40>\r\n"), QString(), 1, false);
    Insert(QStringLiteral("<INPUT TYPE=\"button\" VALUE=\"Ok\" onClick=\"checkPassword('") + JsPathText(In.PasswordExtension)
               + QStringLiteral("')\">") + ScriptCrLf,
           QString(), 1, false);
    Insert(QStringLiteral("</FORM>\r\n"), QString(), 1, false);
    InsertTemplate(QStringLiteral("Pswd.scr"));
}

} // namespace scripting
