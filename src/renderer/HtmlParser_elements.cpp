// The element handlers of the page reader: tokens become sections of the
// document. A page is never refused: unknown or misplaced tags are skipped and
// missing end tags are closed by the next structure that needs a section.

#include "renderer/HtmlParser.h"

#include "renderer/HtmlSections.h"

#include <QFile>

#include <algorithm>
#include <bitset>
#include <climits>
#include <typeinfo>

namespace renderer {

namespace {

using TStopSet = std::bitset<256>;

// Deeper nesting than this is read as unknown tags.
constexpr int MaxNesting = 100;
// Counts the base font at the bottom of the stack as well, so at most 24 changes can be open above
// it. PushFont refuses to go past the limit, and the heading handler makes the same test itself.
constexpr int MaxFonts = 25;

// Any of these six end tags ends the innermost list whatever kind it is, so an </UL> also closes
// an OL. ReadListItems stops on the tag without reading past it; the code that called for the list
// does that.
bool IsListEnd(int S)
{
    return S == EndOf(OLSy) || S == EndOf(ULSy) || S == EndOf(DirSy) || S == EndOf(MenuSy) || S == EndOf(DLSy)
           || S == EndOf(BlockQuoteSy);
}

// Must agree with the switch in ReadCommonElement. ReadBody and ReadListItems only call that
// method for symbols listed here, so a case added there alone is not reached from them, and a
// symbol added here alone falls into its default and is merely passed over.
bool IsCommonElement(int S)
{
    switch (S) {
    case PSy: case EndOf(PSy): case DivSy: case CenterSy: case BSy: case StrongSy: case EndOf(BSy):
    case EndOf(StrongSy): case ISy: case EmSy: case CiteSy: case VarSy: case EndOf(ISy): case EndOf(EmSy):
    case EndOf(CiteSy): case EndOf(VarSy): case USy: case EndOf(USy): case SubSy: case SupSy: case EndOf(SubSy):
    case EndOf(SupSy): case BRSy: case HSy: case EndOf(HSy): case TTSy: case CodeSy: case KbdSy: case SampSy:
    case EndOf(TTSy): case EndOf(CodeSy): case EndOf(KbdSy): case EndOf(SampSy): case EndOf(FontSy):
    case EndOf(BigSy): case EndOf(SmallSy): case AddressSy: case EndOf(AddressSy): case PreSy: case ImageSy:
    case ASy: case EndOf(ASy): case TextSy: case TableSy: case InputSy: case SelectSy: case FormSy:
    case EndOf(FormSy): case TextAreaSy: case EndOf(TextAreaSy): case FontSy: case BaseFontSy: case BigSy:
    case SmallSy: case MapSy: case PageSy: case ScriptSy:
        return true;
    default:
        return false;
    }
}

QString CollapseBlanks(const QString &S) { return S.simplified(); }

} // namespace

// Level 3 takes points[2], that is 15 points, in bold. A level outside 1 to 6 gets 12 points and
// keeps the boldness of Base. Family and colour come from Base in both cases.
TMyFont HeadingFont(int Level, const TMyFont &Base, const TSectionList &List)
{
    static const int points[] = {24, 18, 15, 12, 10, 8};
    TMyFont f = Base;
    if (Level >= 1 && Level <= 6) {
        f.SetPointSize(List, points[Level - 1]);
        f.Font.setBold(true);
    } else {
        f.SetPointSize(List, 12);
    }
    return f;
}

// ---------------------------------------------------------------------------

// A DIV or CENTER being read (its end tag, the alignment it restores and
// the tags that end the body read inside it), or a list (its level and
// symbol, the level it restores, the next item's number and its bullets,
// the tags that end it).
struct TDivision
{
    // Tells which half of the fields counts: End and SavedAlign belong to a DIV or CENTER, those
    // from Level on to a list. Inner serves both.
    bool List = false;
    int End = 0;
    quint8 SavedAlign = 1;
    // For a DIV or CENTER, the tags that stop the surrounding body plus its own end tag. For a
    // list, the surrounding tags alone, because IsListEnd tests the list ends separately.
    TStopSet Inner;
    int Level = 0, Symbol = 0, SavedLevel = 0, Number = 1;
    bool Plain = false;
    quint8 Shape = 0;
    // SameReaderState relies on this to decide that two readings go on alike, so every field takes
    // part. A field added to the struct that affects reading has to be added here too.
    bool operator==(const TDivision &O) const
    {
        return List == O.List && End == O.End && SavedAlign == O.SavedAlign && Inner == O.Inner && Level == O.Level
               && Symbol == O.Symbol && SavedLevel == O.SavedLevel && Number == O.Number && Plain == O.Plain
               && Shape == O.Shape;
    }
};

// Recursive reader over the tokenizer's current token Sy. ReadBody and ReadListItems dispatch on
// it, handlers change the fonts, style and alignment or fill the open section, and Close hands a
// finished section to the current cell. What is nested sits both in the call stack and in
// m_divisions; the second copy is what lets ResumeHtml carry on without the original calls.
class THtmlParser : public THtmlTokenizer
{
public:
    THtmlParser(TSectionList &Master, TNameList &Names);

    void ParseHtml();
    void ParsePlainText();
    // Reads on from a place where the reader was in State (see TReadPoint).
    void ResumeHtml(const TReaderState &State);
    TReadPointTaken ReadPointTaken;
    // Not owned; it has to outlive the parse. Null when there is no earlier reading to meet.
    const TReadMeeting *Meeting = nullptr;
    // Reading stopped where it met the one before: the open section goes.
    void Abandon();
    // Hands the open section to the current cell.
    void Finish();
    void FinishAfterError();

    TParseResult Result;

private:
    // m_fonts is never empty: the constructor pushes the base font and PopFont leaves the last
    // one. The reference points into the vector, so it must not be held across a PushFont, which
    // may move the fonts.
    TMyFont &TopFont() { return m_fonts.back(); }
    bool PushFont();
    void PopFont();
    const TUrlTarget *Link() const { return m_inLink ? &m_link : nullptr; }
    void Close();
    void NewSection(quint8 Align);
    void EnsureSection();
    void FontChanged();

    void ReadBody(const TStopSet &Stop);
    // The end of the innermost division.
    void EndDivision();
    // The reader is where a read point can be taken (see TReadPoint).
    bool AtReadPoint() const;
    // The open section is as NewSection would make it now.
    bool SectionAsMade() const;
    TReadPoint MakeReadPoint() const;
    void TakeReadPoint();
    // At a place of Meeting's: stops reading there when it meets.
    void TryMeeting();
    // At the top of a loop over elements: a read point is taken when one is
    // due, and a meeting tried at a place of Meeting's.
    void BetweenElements()
    {
        // Runs before the current token is acted on. The saved state therefore still holds that
        // token, and a resumed reading starts by handling it.
        if (ReadPointTaken && SourcePosition() >= m_nextReadPoint && AtReadPoint())
            TakeReadPoint();
        if (Meeting && m_nextMeeting < Meeting->At.size() && SourcePosition() >= Meeting->At[m_nextMeeting])
            TryMeeting();
    }
    void ReadCommonElement(const TStopSet &Stop);
    void ReadList(int Level, int ListSymbol, const TStopSet &Stop);
    // The items of the innermost list, then its end.
    void ReadListItems();
    void EndList();
    void ReadPreformatted(bool PlainText);
    // The handlers below leave the token that follows them to the caller.
    void DoStyle(int Symbol);
    void DoImage();
    void DoAnchor();
    void DoEndAnchor();
    bool ReadFont(bool Pre);
    bool StepFontSize(bool Big);
    void ReadMap();
    void ReadScript();
    void ReadTitle();
    void ReadBodyTag();
    void ReadTable();
    void ReadControl();
    // Both read up to their end tag; Advance reads the token after it.
    void ReadOptions(TListBoxFormControlObj *List, bool Advance = true);
    void ReadTextArea(TTextAreaFormControlObj *Area, bool Advance = true);

    TSectionList &m_master;
    TNameList &m_names;
    // Where finished sections go: the document, or the content of a table cell or caption. It is
    // null inside a table while no cell is being read, and a section closed then is dropped.
    TCell *m_cell;
    // The open section, owned here until Close moves it into the cell. Null after a rule, a table
    // or the end of a list, until text or another element asks for a section again.
    std::unique_ptr<TSection> m_section;
    std::vector<TMyFont> m_fonts;
    TUrlTarget m_link;
    bool m_inLink = false;
    int m_baseFontSize = 3;
    quint8 m_align = 1;
    quint8 m_style = 0;
    quint8 m_script = 0;
    int m_listLevel = 0;
    // Open divisions, lists and tables together, held to MaxNesting so that the recursion stays
    // bounded. Tables are counted here but have no entry in m_divisions, which is how AtReadPoint
    // notices that it is inside one.
    int m_depth = 0;
    ThtmlForm *m_form = nullptr;
    std::vector<TDivision> m_divisions; // and lists, innermost last
    int m_bodyLevel = 0;  // ReadBody calls under way
    int m_bodies = 0;     // divisions among m_divisions
    // The open section as NewSection made it, when no token has been read
    // since: the same section is made again from the reader's state.
    const TSection *m_freshSection = nullptr;
    qint64 m_freshTokens = -1;
    quint8 m_freshAlign = 1;
    const TSection *m_namedSection = nullptr; // the last a name was given to
    qsizetype m_nextReadPoint = 0;
    size_t m_nextMeeting = 0;
};

// Thrown where a reading meets the one before, out of the reader.
struct TReadingMet
{
};

// The reader's state at a read point.
struct TReaderState
{
    // Nesting depth and the number of divisions are not stored, since ResumeHtml works them out
    // from Divisions. A field added here has to be handled in MakeReadPoint, ResumeHtml and
    // SameReaderState together.
    THtmlTokenizer::TState Tokens;
    std::vector<TMyFont> Fonts;
    TUrlTarget Link;
    bool InLink = false;
    int BaseFontSize = 3;
    quint8 Align = 1, Style = 0, Script = 0;
    int ListLevel = 0;
    std::vector<TDivision> Divisions;
    TParseResult Result;
    bool SectionOpen = false;
    quint8 SectionAlign = 1;
    int Form = -1; // the open form, among the page's
    // Before anything is shown, the page's colours and background (a BODY
    // tag still sets them).
    bool BeforeBody = false;
    QColor TextColor, LinkColor, BackColor;
    QString BackgroundFile;
};

qsizetype TReadPoint::Spacing = 32 * 1024;

// The base font must be on the stack before NewSection, which builds the first section from
// TopFont. Font family and text colour are taken from Master at this moment, so its defaults have
// to be set before the parser is made.
THtmlParser::THtmlParser(TSectionList &Master, TNameList &Names) : m_master(Master), m_names(Names), m_cell(&Master)
{
    TMyFont base;
    base.Font.setFamily(Master.DefaultFont);
    base.Color = Master.TextColor;
    base.SetPointSize(Master, 12);
    m_fonts.push_back(base);
    NewSection(m_align);
}

bool THtmlParser::PushFont()
{
    if (int(m_fonts.size()) >= MaxFonts)
        return false;
    m_fonts.push_back(m_fonts.back());
    return true;
}

// The base font stays, so an end tag without a start tag cannot empty the stack that TopFont reads
// from.
void THtmlParser::PopFont()
{
    if (m_fonts.size() > 1)
        m_fonts.pop_back();
}

// Does nothing harmful when no section is open, so handlers call it freely. After it m_section is
// null, also when there was no cell to take the section.
void THtmlParser::Close()
{
    if (m_section && m_cell)
        m_cell->Add(std::move(m_section));
    m_section.reset();
    m_freshSection = nullptr;
}

void THtmlParser::NewSection(quint8 Align)
{
    Close();
    m_section = std::make_unique<TSection>(m_master, m_listLevel, Link(), TopFont(), m_style, Align);
    // Subscript and superscript do not carry over into a new section, while bold, italic and
    // underline do: m_style is handed to the section above, the script is not.
    m_script = 0;
    m_freshSection = m_section.get();
    m_freshTokens = TokenCount();
    m_freshAlign = Align;
}

void THtmlParser::EnsureSection()
{
    if (!m_section)
        NewSection(m_align);
}

// Marks that the text from here on has another look. Without an open section nothing needs
// marking, because the next one is built from the same current values.
void THtmlParser::FontChanged()
{
    if (m_section)
        m_section->MarkFontChange(TopFont(), m_style, m_script, Link());
}

void THtmlParser::Finish()
{
    Close();
    m_fonts.resize(1);
}

// Adds the text that the unclosed comment cut short before closing, or it would be lost. A section
// may have to be made for it first: a table that was being read has already closed its own and
// left none open.
void THtmlParser::FinishAfterError()
{
    if (!PendingText.isEmpty()) {
        EnsureSection();
        m_section->AppendText(PendingText);
    }
    Finish();
}

// ReadBody expects the first token already in Sy. The empty stop set means that only the end of
// the text or of BODY ends the page.
void THtmlParser::ParseHtml()
{
    Start();
    NextToken();
    ReadBody(TStopSet());
}

// ---------------------------------------------------------------------------

void THtmlParser::ReadBody(const TStopSet &Stop)
{
    // Counts the calls under way by scope, so the count also falls on the early return and when an
    // exception leaves the loop.
    struct Level
    {
        int &N;
        explicit Level(int &L) : N(++L) {}
        ~Level() { --N; }
    } level(m_bodyLevel);
    while (Sy != EofSy && Sy != EndOf(BodySy)) {
        // A stop tag is left in Sy for the caller that asked for it. Every branch below must leave
        // the token after its element in Sy, or the loop would handle the same one again.
        if (Stop[size_t(Sy)])
            return;
        BetweenElements();
        switch (Sy) {
        case TitleSy:
            ReadTitle();
            break;
        case BodySy:
            ReadBodyTag();
            NextToken();
            break;
        case HRSy:
            Close();
            m_cell->Add(std::make_unique<THorzLine>(Attributes));
            NextToken();
            break;
        case BaseSy:
            if (const TAttribute *a = Attributes.FindAttribute(HrefAttr))
                Result.Base = a->Text;
            if (const TAttribute *a = Attributes.FindAttribute(TargetAttr))
                Result.BaseTarget = a->Text;
            NextToken();
            break;
        case OLSy: case ULSy: case DirSy: case MenuSy: case DLSy: case BlockQuoteSy:
            if (m_depth >= MaxNesting) {
                NextToken();
                break;
            }
            if (Sy == BlockQuoteSy)
                Close();
            ReadList(m_listLevel + 1, Sy, Stop);
            // ReadList returns on a list end tag, on a tag of Stop or at the end of the text. Only
            // the list end is read past here. In a cell holding <UL><LI>a</TD>, the </TD> stays in
            // Sy for ReadTable.
            if (Sy != EofSy && !Stop[size_t(Sy)])
                NextToken();
            break;
        default:
            if (IsCommonElement(Sy))
                ReadCommonElement(Stop);
            else
                NextToken();
            break;
        }
    }
}

// Only the division's own end tag is read past. In <CENTER><DIV>x</CENTER> the DIV ends at
// </CENTER>, which stays in Sy and then ends the CENTER as well, each restoring the alignment it
// saved.
void THtmlParser::EndDivision()
{
    // A copy, because the entry is gone after pop_back while its alignment and end symbol are
    // still needed.
    const TDivision division = m_divisions.back();
    m_divisions.pop_back();
    --m_bodies;
    --m_depth;
    Close();
    m_align = division.SavedAlign;
    NewSection(m_align);
    if (Sy == division.End)
        NextToken();
}

// The page itself has one ReadBody call and each division one more, hence m_bodies + 1. For a
// CENTER inside a UL there are two entries and a depth of 2, one body and a level of 2. A table
// cell raises m_depth and m_bodyLevel alone, so both comparisons fail there. A form is stored by
// its index, which works only for the last one made.
bool THtmlParser::AtReadPoint() const
{
    // At the page's level or inside divisions only, past the BODY tag's
    // place, with nothing open but a section as NewSection made it (and
    // the last form made).
    return m_cell == &m_master && m_depth == int(m_divisions.size()) && m_bodyLevel == m_bodies + 1
           && (m_form == nullptr || (!m_master.Forms.empty() && m_master.Forms.back().get() == m_form))
           && PendingText.isEmpty()
           && (!m_section
               || (m_section.get() == m_freshSection && (TokenCount() == m_freshTokens || SectionAsMade())));
}

// Lets a read point be taken although tokens were read since the section was made, as long as they
// left no trace, for example a <B></B> pair. The section is then not stored, only the fact that it
// was open and its alignment.
bool THtmlParser::SectionAsMade() const
{
    // Nothing in it, no name given to it, its one run the look it would
    // start with now.
    const TSection &s = *m_section;
    if (!s.Buffer.isEmpty() || m_namedSection == &s || s.ClearKind != 0 || s.LineAlign != m_freshAlign
        || s.NestLevel != m_listLevel || s.MarkKind != 0 || s.FontRuns.Count() != 1 || s.FontRuns.At(0)->Pos != 0
        || typeid(s) != typeid(TSection))
        return false;
    // A copy with the style bits added, so that the font on the stack keeps its own attributes.
    // The look it gives is compared with that of the section's single run.
    TMyFont f = m_fonts.back();
    f.AddStyle(m_style);
    const TUrlTarget *link = m_inLink ? m_master.Fonts.Link(m_link) : m_master.Fonts.NoLink();
    return s.FontRuns.At(0)->Look == m_master.Fonts.Look(m_master.Fonts.Style(f, 0), link);
}

void THtmlParser::TakeReadPoint()
{
    TReadPoint point = MakeReadPoint();
    // The next point is counted from this position: one taken at 40000 with the spacing of 32768
    // makes the next due at 72768. The minimum of 1 means the text must move on before another is
    // taken, even with a spacing of 0.
    m_nextReadPoint = point.Position + std::max<qsizetype>(TReadPoint::Spacing, 1);
    ReadPointTaken(std::move(point));
}

void THtmlParser::TryMeeting()
{
    const qsizetype here = SourcePosition();
    // Places passed inside an element are given up, since a meeting needs the exact position. With
    // places 100 and 250 and the reader at 180, 100 is skipped and 250 stays for later.
    while (m_nextMeeting < Meeting->At.size() && Meeting->At[m_nextMeeting] < here)
        ++m_nextMeeting;
    if (m_nextMeeting == Meeting->At.size() || Meeting->At[m_nextMeeting] != here || !AtReadPoint())
        return;
    ++m_nextMeeting;
    // The exception leaves all nested ReadBody and ReadList calls at once and ends in RunParse,
    // which calls Abandon. AtReadPoint is false inside tables, so this throw does not pass through
    // the handler in ReadTable that adds a partly read table.
    if (Meeting->Met(MakeReadPoint()))
        throw TReadingMet();
}

// Unlike Finish, it does not hand the open section to the cell.
void THtmlParser::Abandon()
{
    m_section.reset();
    m_freshSection = nullptr;
    m_fonts.resize(1);
}

TReadPoint THtmlParser::MakeReadPoint() const
{
    auto state = std::make_shared<TReaderState>();
    state->Tokens = SaveState();
    state->Fonts = m_fonts;
    state->Link = m_link;
    state->InLink = m_inLink;
    state->BaseFontSize = m_baseFontSize;
    state->Align = m_align;
    state->Style = m_style;
    state->Script = m_script;
    state->Divisions = m_divisions;
    state->ListLevel = m_listLevel;
    state->Result = Result;
    state->SectionOpen = m_section != nullptr;
    state->SectionAlign = m_freshAlign;
    // AtReadPoint allows an open form only if it is the last one made, so the last index names it.
    state->Form = m_form ? int(m_master.Forms.size()) - 1 : -1;
    // While the document has no section a BODY tag can still change its colours and background, so
    // these have to be put back when reading resumes. Once something is there, BODY is ignored.
    state->BeforeBody = m_master.Count() == 0;
    state->TextColor = m_master.TextColor;
    state->LinkColor = m_master.LinkColor;
    state->BackColor = m_master.BackColor;
    state->BackgroundFile = m_master.BackgroundFile;
    TReadPoint point;
    point.Position = SourcePosition();
    point.Sections = m_master.ReadIndex(m_master.Count());
    point.Maps = int(m_master.MapList.size());
    point.Forms = int(m_master.Forms.size());
    point.State = std::move(state);
    return point;
}

// The position inside Tokens is left out on purpose, as the two texts may differ in length before
// the points. A point without state equals nothing. A state field missing from this comparison
// could make a reading stop where the rest would have come out differently.
bool SameReaderState(const TReadPoint &A, const TReadPoint &B)
{
    if (!A.State || !B.State)
        return false;
    const TReaderState &a = *A.State, &b = *B.State;
    const THtmlTokenizer::TState &ta = a.Tokens, &tb = b.Tokens;
    const auto sameAttributes = [](const TAttributeList &X, const TAttributeList &Y) {
        // The form with four iterators also compares the lengths, so a list that is only the
        // beginning of the other is not equal.
        return std::equal(X.begin(), X.end(), Y.begin(), Y.end(), [](const TAttribute &P, const TAttribute &Q) {
            return P.Symbol == Q.Symbol && P.Text == Q.Text && P.IntValue == Q.IntValue;
        });
    };
    const auto sameFonts = [](const std::vector<TMyFont> &X, const std::vector<TMyFont> &Y) {
        return std::equal(X.begin(), X.end(), Y.begin(), Y.end(), [](const TMyFont &P, const TMyFont &Q) {
            return P.Font == Q.Font && P.Color == Q.Color && P.PointSize == Q.PointSize && P.Fixed == Q.Fixed;
        });
    };
    return ta.Ch == tb.Ch && ta.UCh == tb.UCh && ta.Sy == tb.Sy && ta.LexToken == tb.LexToken
           && ta.HeadingLevel == tb.HeadingLevel && ta.StripComments == tb.StripComments
           && ta.Preformatted == tb.Preformatted && ta.PendingText == tb.PendingText && ta.Pushed == tb.Pushed
           && ta.InComment == tb.InComment && ta.ScriptPending == tb.ScriptPending
           && sameAttributes(ta.Attributes, tb.Attributes) && sameFonts(a.Fonts, b.Fonts) && a.Link == b.Link
           && a.InLink == b.InLink && a.BaseFontSize == b.BaseFontSize && a.Align == b.Align && a.Style == b.Style
           && a.Script == b.Script && a.ListLevel == b.ListLevel && a.Divisions == b.Divisions && a.Result.Title == b.Result.Title
           && a.Result.Base == b.Result.Base && a.Result.BaseTarget == b.Result.BaseTarget
           && a.SectionOpen == b.SectionOpen && (!a.SectionOpen || a.SectionAlign == b.SectionAlign)
           && a.Form == b.Form && a.BeforeBody == b.BeforeBody && a.TextColor == b.TextColor
           && a.LinkColor == b.LinkColor && a.BackColor == b.BackColor && a.BackgroundFile == b.BackgroundFile;
}

// With Chars -12 a point at 5000 moves to 4988, in Position and in the tokenizer's own position
// alike; the two must agree, since reading restarts from the second. The counts of maps and forms
// stay, and with them the index of the open form.
TReadPoint MovedReadPoint(const TReadPoint &P, qsizetype Chars, int Sections)
{
    TReadPoint moved = P;
    moved.Position += Chars;
    moved.Sections += Sections;
    if (P.State) {
        // The state may be shared with other copies of the point and is const, so the change is
        // made in a copy.
        auto state = std::make_shared<TReaderState>(*P.State);
        state->Tokens.Pos += Chars;
        moved.State = std::move(state);
    }
    return moved;
}

// Restores the reader's values, then replaces the calls that were open at the read point with a
// loop over m_divisions. The source must already be set, and the document must hold exactly the
// sections before the point. Fonts, link, style and list level come back before NewSection, which
// builds the open section from them.
void THtmlParser::ResumeHtml(const TReaderState &State)
{
    // (not the section the reader starts with)
    m_section.reset();
    m_freshSection = nullptr;
    RestoreState(State.Tokens);
    m_fonts = State.Fonts;
    m_link = State.Link;
    m_inLink = State.InLink;
    m_baseFontSize = State.BaseFontSize;
    m_align = State.Align;
    m_style = State.Style;
    m_divisions = State.Divisions;
    m_listLevel = State.ListLevel;
    m_depth = int(m_divisions.size());
    m_bodies = int(std::count_if(m_divisions.begin(), m_divisions.end(), [](const TDivision &D) { return !D.List; }));
    Result = State.Result;
    // A form index the document does not have leaves no form open.
    m_form = State.Form >= 0 && State.Form < int(m_master.Forms.size()) ? m_master.Forms[size_t(State.Form)].get()
                                                                         : nullptr;
    if (State.BeforeBody) {
        // (what a BODY tag read before set is undone)
        m_master.TextColor = State.TextColor;
        m_master.LinkColor = State.LinkColor;
        if (m_master.BackColor != State.BackColor)
            m_master.SetBackColor(State.BackColor);
        if (m_master.BackgroundFile != State.BackgroundFile || !m_master.BackgroundTile.isNull())
            m_master.SetBackgroundName(State.BackgroundFile);
    }
    if (State.SectionOpen)
        NewSection(State.SectionAlign);
    // Must follow NewSection, which sets the script back to 0.
    m_script = State.Script;
    m_nextReadPoint = SourcePosition() + std::max<qsizetype>(TReadPoint::Spacing, 1);
    // Each division's body read on, then its end, as the reading would
    // have gone on out of it; then the page's own level.
    while (!m_divisions.empty()) {
        const TDivision innermost = m_divisions.back();
        if (innermost.List) {
            // A list makes no ReadBody call of its own, so the level is the one of the divisions
            // around it plus the page. For a list in a single DIV that is 1 + 1 = 2, the value
            // AtReadPoint expects.
            m_bodyLevel = m_bodies + 1;
            ReadListItems();
            EndList();
            // Repeats what ReadBody and ReadListItems do after ReadList returns: pass over the
            // list's end tag, but leave a tag that also ends something further out.
            if (Sy != EofSy && !innermost.Inner[size_t(Sy)])
                NextToken();
        } else {
            // ReadBody adds the missing one itself: with two divisions open the level is set to 2
            // here and becomes 3 inside the call.
            m_bodyLevel = m_bodies;
            ReadBody(innermost.Inner);
            EndDivision();
        }
    }
    m_bodyLevel = 0;
    ReadBody(TStopSet());
}

// Joins the text tokens up to the first token of another kind, which stays in Sy. Runs of blanks
// and line ends become one blank and those at the ends go, so "  My  page " gives "My page". A
// later title replaces an earlier one.
void THtmlParser::ReadTitle()
{
    NextToken();
    QString title;
    while (Sy == TextSy) {
        title += LexToken;
        NextToken();
    }
    Result.Title = CollapseBlanks(title);
}

void THtmlParser::ReadBodyTag()
{
    // only before anything is shown
    if (m_cell != &m_master || m_master.Count() > 0 || (m_section && !m_section->IsEmpty()))
        return;
    // (the empty section dropped lives until the one that takes its place is
    // made: the names given to it move there)
    const std::unique_ptr<TSection> dropped = std::move(m_section);
    m_freshSection = nullptr;
    QColor c;
    for (const TAttribute &a : Attributes) {
        switch (a.Symbol) {
        case TextAttr:
            if (ReadColor(&a.Text, c)) {
                // The base font is changed as well as the document, since sections take their
                // colour from the font stack. A colour that cannot be read leaves both as they
                // were.
                m_fonts.front().Color = c;
                m_master.TextColor = c;
            }
            break;
        case LinkAttr:
            if (ReadColor(&a.Text, c))
                m_master.LinkColor = c;
            break;
        case BGColorAttr:
            if (ReadColor(&a.Text, c))
                m_master.SetBackColor(c);
            break;
        case BackgroundAttr:
            m_master.SetBackgroundName(a.Text);
            break;
        default:
            break;
        }
    }
    // Drops fonts opened before the BODY tag, so the section made next starts from the base font
    // with its new colour.
    m_fonts.resize(1);
    NewSection(m_align);
    // Names point at sections directly. If the dropped section had been given one, as in <A
    // NAME=top><BODY>, its entries must move to the new section or they would point to a deleted
    // object.
    if (dropped && m_namedSection == dropped.get()) {
        for (auto it = m_names.begin(); it != m_names.end(); ++it)
            if (it.value() == dropped.get())
                it.value() = m_section.get();
        m_namedSection = m_section.get();
    }
}

// Each style is a single bit without a nesting count, and related tags share it: in
// <B><STRONG>x</B>y, y is already not bold. Either of the end tags of SUB and SUP returns to
// normal text.
void THtmlParser::DoStyle(int S)
{
    switch (S) {
    case BSy: case StrongSy: m_style |= BoldBit; break;
    case EndOf(BSy): case EndOf(StrongSy): m_style &= quint8(~BoldBit); break;
    case ISy: case EmSy: case CiteSy: case VarSy: m_style |= ItalicBit; break;
    case EndOf(ISy): case EndOf(EmSy): case EndOf(CiteSy): case EndOf(VarSy): m_style &= quint8(~ItalicBit); break;
    case USy: m_style |= UnderlineBit; break;
    case EndOf(USy): m_style &= quint8(~UnderlineBit); break;
    case SubSy: m_script = 1; break;
    case SupSy: m_script = 2; break;
    case EndOf(SubSy): case EndOf(SupSy): m_script = 0; break;
    default: return;
    }
    FontChanged();
}

void THtmlParser::DoImage()
{
    EnsureSection();
    m_section->InsertImage(std::make_unique<TImageObj>(Attributes, 0));
}

// One tag may carry both HREF and NAME, and each is handled when its attribute comes up. HREF
// starts a link with its own underlined font; NAME records the section that is open here.
void THtmlParser::DoAnchor()
{
    for (const TAttribute &a : Attributes) {
        if (a.Symbol == HrefAttr) {
            m_link.Url = a.Text;
            if (const TAttribute *t = Attributes.FindAttribute(TargetAttr))
                m_link.Target = t->Text;
            m_inLink = true;
            if (PushFont()) {
                TopFont().Font.setUnderline(true);
                TopFont().Color = m_master.LinkColor;
            }
            FontChanged();
        } else if (a.Symbol == NameAttr) {
            EnsureSection();
            const QString name = a.Text.toUpper();
            // The first use of a name wins; a repeated one does not move it. Names are stored in
            // upper case, so a lookup has to use upper case too.
            if (!m_names.contains(name))
                m_names.insert(name, m_section.get());
            m_namedSection = m_section.get();
        }
    }
}

void THtmlParser::DoEndAnchor()
{
    // m_inLink is set by HREF alone, so the end of an anchor that only gives a name takes no font
    // off the stack.
    if (m_inLink) {
        m_link.Clear();
        m_inLink = false;
        PopFont();
    }
    FontChanged();
}

// Serves FONT and BASEFONT. The result says whether the look changed and needs marking. A FONT
// without usable attributes still pushes a copy of the current font, so that its end tag has one
// of its own to take off.
bool THtmlParser::ReadFont(bool Pre)
{
    const bool isBase = Sy == BaseFontSy;
    int size = -1;
    QColor color;
    bool hasColor = false;
    QString face;
    for (const TAttribute &a : Attributes) {
        if (a.Symbol == SizeAttr) {
            qint64 v = a.IntValue;
            // A leading sign makes the size relative to the base size: with a base of 3, "+2"
            // gives 5, and "+9" gives 12, which is cut to 7. A lone sign is not taken as relative.
            if (a.Text.size() >= 2 && (a.Text.at(0) == u'+' || a.Text.at(0) == u'-'))
                v += m_baseFontSize;
            size = int(std::clamp<qint64>(v, 1, 7));
            if (isBase)
                m_baseFontSize = size;
        } else if (a.Symbol == ColorAttr && !isBase) {
            hasColor = ReadColor(&a.Text, color);
        } else if (a.Symbol == FaceAttr && !isBase && !a.Text.isEmpty()) {
            face = a.Text.left(50);
        }
    }
    // Inside a cell, or once the document holds a section, BASEFONT only changes the base for
    // later relative sizes, which the loop above has already done. Before that it also changes the
    // current font.
    if (isBase && (m_cell != &m_master || m_master.Count() > 0))
        return false;
    if (!PushFont())
        return false;
    if (hasColor)
        TopFont().Color = color;
    if (size > 0)
        TopFont().SetPointSize(m_master, FontSizePoints(Pre, size));
    if (!face.isEmpty())
        TopFont().Font.setFamily(face);
    return hasColor || size > 0 || !face.isEmpty();
}

// Looks up which HTML size the current points stand for and moves one step, so BIG at size 3 gives
// size 4. BIG at 7, SMALL at 1, or points without a size from 1 to 7 change nothing and push no
// font.
bool THtmlParser::StepFontSize(bool Big)
{
    const int s = FindFontSize(false, TopFont().PointSize);
    int next = -1;
    if (Big && s >= 1 && s <= 6)
        next = s + 1;
    else if (!Big && s >= 2 && s <= 7)
        next = s - 1;
    if (next < 0 || !PushFont())
        return false;
    TopFont().SetPointSize(m_master, FontSizePoints(false, next));
    return true;
}

// Reads to the end tag, keeping only AREA elements. A map whose end tag never comes is dropped
// with its unique_ptr. The end tag stays in Sy, and the callers move on from it.
void THtmlParser::ReadMap()
{
    auto map = std::make_unique<TMapItem>();
    if (const TAttribute *a = Attributes.FindAttribute(NameAttr))
        map->MapName = a->Text.toUpper();
    NextToken();
    while (Sy != EofSy && Sy != EndOf(MapSy)) {
        if (Sy == AreaSy)
            map->AddAreaElement(Attributes);
        NextToken();
    }
    if (Sy == EndOf(MapSy))
        m_master.MapList.push_back(std::move(map));
}

void THtmlParser::ReadScript()
{
    if (m_master.ScriptHandler) {
        const TAttribute *lang = Attributes.FindAttribute(LanguageAttr);
        const QString language = lang ? lang->Text : QString();
        // Set before the first script token is asked for and put back before the handler runs, so
        // that both the rest of the page and the handler see the usual setting.
        StripComments = false;
        QString script;
        script.reserve(32500);
        NextScriptToken();
        while (Sy != ScriptEndSy && Sy != EofSy) {
            if (Sy == EolSy)
                script += QStringLiteral("\r\n");
            else
                script += LexToken;
            NextScriptToken();
        }
        StripComments = true;
        m_master.ScriptHandler(language, script);
    } else {
        NextScriptToken();
        while (Sy != ScriptEndSy && Sy != EofSy)
            NextScriptToken();
    }
}

// Leaving the switch with break reads the next token at the bottom. Cases that return have already
// put the token after their element in Sy; a NextToken on top of that would lose one.
void THtmlParser::ReadCommonElement(const TStopSet &Stop)
{
    switch (Sy) {
    case PSy:
    case EndOf(PSy):
        Close();
        m_cell->Add(std::make_unique<TParagraphSpace>());
        // A run of paragraph tags such as </P><P> gives one paragraph space, not one for each tag.
        // The alignment is kept in m_align and so holds for later sections too, until another tag
        // changes it.
        while (Sy == PSy || Sy == EndOf(PSy)) {
            SkipBlanks();
            m_align = ReadParagraphAlign(m_align);
            NextToken();
        }
        NewSection(m_align);
        return;
    case DivSy:
    case CenterSy: {
        if (m_depth >= MaxNesting)
            break;
        TDivision division;
        division.End = EndOf(Sy);
        division.SavedAlign = m_align;
        division.Inner = Stop;
        division.Inner.set(size_t(division.End));
        Close();
        // Read before NextToken, which replaces the attributes of the DIV with those of the next
        // token.
        m_align = Sy == CenterSy ? 2 : ReadParagraphAlign(m_align);
        NewSection(m_align);
        NextToken();
        ++m_depth;
        m_divisions.push_back(division);
        ++m_bodies;
        ReadBody(division.Inner);
        EndDivision();
        return;
    }
    case BSy: case StrongSy: case EndOf(BSy): case EndOf(StrongSy): case ISy: case EmSy: case CiteSy: case VarSy:
    case EndOf(ISy): case EndOf(EmSy): case EndOf(CiteSy): case EndOf(VarSy): case USy: case EndOf(USy):
    case SubSy: case SupSy: case EndOf(SubSy): case EndOf(SupSy):
        DoStyle(Sy);
        break;
    case BRSy: {
        // The line after a break keeps the alignment of the section it breaks. In a centred
        // heading inside a left-aligned page m_align is still left, so using it would move the
        // second line. It is read first because Close gives the section away.
        const quint8 align = m_section ? m_section->LineAlign : m_align;
        if (m_section)
            m_section->EnsureOneCharacter();
        Close();
        NewSection(align);
        m_section->ReadClear(Attributes);
        break;
    }
    case HSy:
        if (int(m_fonts.size()) < MaxFonts) {
            Close();
            const int level = HeadingLevel;
            m_fonts.push_back(HeadingFont(level, TopFont(), m_master));
            m_cell->Add(std::make_unique<THeadingSpace>(level));
            // The heading's alignment goes to its section only. m_align stays as it was, so the
            // text after the heading returns to the alignment before it.
            NewSection(ReadParagraphAlign(m_align));
        }
        break;
    case EndOf(HSy):
        if (m_fonts.size() > 1) {
            Close();
            m_cell->Add(std::make_unique<THeadingSpace>(HeadingLevel));
            PopFont();
        }
        break;
    case TTSy: case CodeSy: case KbdSy: case SampSy:
        if (PushFont()) {
            TopFont().Font.setFamily(m_master.DefaultPreFont);
            TopFont().Fixed = true;
            TopFont().SetPointSize(m_master, 10);
        }
        FontChanged();
        break;
    // The stack does not record which tag pushed a font, so any of these end tags takes off the
    // topmost one.
    case EndOf(TTSy): case EndOf(CodeSy): case EndOf(KbdSy): case EndOf(SampSy): case EndOf(FontSy):
    case EndOf(BigSy): case EndOf(SmallSy):
        PopFont();
        FontChanged();
        break;
    case AddressSy:
        Close();
        if (PushFont())
            TopFont().Font.setItalic(true);
        NewSection(m_align);
        break;
    case EndOf(AddressSy):
        Close();
        PopFont();
        break;
    case PreSy:
        ReadPreformatted(false);
        return;
    case ImageSy:
        DoImage();
        break;
    case ASy:
        DoAnchor();
        break;
    case EndOf(ASy):
        DoEndAnchor();
        break;
    case TextSy:
        EnsureSection();
        m_section->AppendText(LexToken);
        break;
    case TableSy:
        ReadTable();
        return;
    case InputSy: case SelectSy: case TextAreaSy:
        ReadControl();
        return;
    case FontSy: case BaseFontSy:
        if (ReadFont(false))
            FontChanged();
        break;
    case BigSy: case SmallSy:
        if (StepFontSize(Sy == BigSy))
            FontChanged();
        break;
    case MapSy:
        ReadMap();
        break;
    case PageSy:
        Close();
        m_cell->Add(std::make_unique<TPage>());
        break;
    case ScriptSy:
        ReadScript();
        break;
    case FormSy:
        m_master.Forms.push_back(std::make_unique<ThtmlForm>(m_master, &Attributes));
        // The document owns the forms. The plain pointer stays valid when the vector grows,
        // because the vector holds unique_ptrs and the form itself does not move. A FORM inside an
        // open one simply takes its place.
        m_form = m_master.Forms.back().get();
        break;
    case EndOf(FormSy):
        m_form = nullptr;
        break;
    default: // the end of TEXTAREA
        break;
    }
    NextToken();
}

// ---------------------------------------------------------------------------
// Tables and form controls


void THtmlParser::ReadTable()
{
    if (m_depth >= MaxNesting) {
        NextToken();
        return;
    }
    ++m_depth;
    Close();
    TCell *const saved = m_cell;
    const quint8 savedAlign = m_align;
    const quint8 savedStyle = m_style;
    m_cell = nullptr;

    TStopSet stop;
    for (int s : {int(EndOf(TableSy)), int(TDSy), int(EndOf(TDSy)), int(TRSy), int(THSy), int(EndOf(THSy)),
                  int(CaptionSy), int(EndOf(CaptionSy))})
        stop.set(size_t(s));

    auto table = std::make_unique<ThtmlTable>(m_master, Attributes, m_align);
    auto row = std::make_unique<TCellList>();
    bool noRowYet = true;
    quint8 rowAlign = 0;
    quint8 rowVAlign = 1;
    std::unique_ptr<TCellObj> cell;
    auto finishCell = [&] {
        if (cell) {
            Close();
            row->Add(std::move(cell));
        }
        m_cell = nullptr;
    };
    // The table read so far joins the page and the parser reads on from
    // where the table stood, also when reading stops inside it (an unclosed
    // comment): the cell being read goes with the table, and nothing may
    // still point into it.
    const auto finishTable = [&] {
        finishCell();
        table->AddRow(std::move(row));
        m_cell = saved;
        m_style = savedStyle;
        m_align = savedAlign;
        m_cell->Add(std::move(table));
        --m_depth;
    };
    try {
        NextToken();
        while (Sy != EndOf(TableSy) && Sy != EofSy && Sy != EndOf(BodySy)) {
            switch (Sy) {
            case TextSy: {
                // text between the cells shows before the table
                m_cell = saved;
                ReadBody(stop);
                Close();
                m_cell = nullptr;
                break;
            }
            case TDSy:
            case THSy: {
                noRowYet = false;
                finishCell();
                m_align = rowAlign ? rowAlign : Sy == TDSy ? 1 : 2;
                if (Sy == TDSy)
                    m_style &= quint8(~BoldBit);
                else
                    m_style |= BoldBit;
                if (const quint8 own = ReadCellAlign(Attributes))
                    m_align = own;
                cell = std::make_unique<TCellObj>(m_master, Attributes, ReadCellVAlign(Attributes, rowVAlign));
                m_cell = cell->Content.get();
                SkipBlanks();
                NextToken();
                if (Sy == PSy)
                    NextToken();
                ReadBody(stop);
                break;
            }
            case EndOf(TDSy):
            case EndOf(THSy):
                finishCell();
                NextToken();
                break;
            case TRSy: {
                if (noRowYet) {
                    noRowYet = false;
                } else {
                    finishCell();
                    table->AddRow(std::move(row));
                    row = std::make_unique<TCellList>();
                }
                rowAlign = ReadCellAlign(Attributes);
                rowVAlign = ReadCellVAlign(Attributes, 1);
                if (const TAttribute *a = Attributes.FindAttribute(BGColorAttr))
                    row->HasRowColor = ReadColor(&a->Text, row->RowColor);
                NextToken();
                break;
            }
            case CaptionSy: {
                finishCell();
                if (const TAttribute *a = Attributes.FindAttribute(AlignAttr); a && a->Text.compare(u"bottom", Qt::CaseInsensitive) == 0)
                    table->CaptionOnTop = false;
                m_cell = table->Caption->Content.get();
                m_align = 2;
                NextToken();
                ReadBody(stop);
                Close();
                m_cell = nullptr;
                if (Sy == EndOf(CaptionSy))
                    NextToken();
                break;
            }
            default:
                NextToken();
                break;
            }
        }
    } catch (...) {
        finishTable();
        throw;
    }
    finishTable();
    if (Sy == EndOf(TableSy))
        NextToken();
}

void THtmlParser::ReadControl()
{
    EnsureSection();
    const int tag = Sy;
    TFormControlObj *control = m_section->InsertControl(tag, Attributes, m_form);
    if (tag == SelectSy) {
        ReadOptions(dynamic_cast<TListBoxFormControlObj *>(control));
        return;
    }
    if (tag == TextAreaSy) {
        ReadTextArea(dynamic_cast<TTextAreaFormControlObj *>(control));
        return;
    }
    NextToken();
}

void THtmlParser::ReadOptions(TListBoxFormControlObj *List, bool Advance)
{
    bool open = false;
    QString text, value;
    bool selected = false;
    auto finish = [&] {
        if (open && List) {
            const QString t = text.trimmed().left(80);
            if (!t.isEmpty())
                List->AddOption(t, value, selected);
        }
        open = false;
        text.clear();
    };
    NextToken();
    while (Sy != EofSy && Sy != EndOf(SelectSy)) {
        if (Sy == OptionSy || Sy == EndOf(OptionSy)) {
            finish();
            if (Sy == OptionSy) {
                open = true;
                selected = Attributes.Has(SelectedAttr);
                const TAttribute *v = Attributes.FindAttribute(ValueAttr);
                value = v ? v->Text.left(80) : QString();
            }
        } else if (Sy == TextSy && open && text.size() < 80) {
            text += LexToken;
        }
        NextToken();
    }
    finish();
    if (List)
        List->ResetToValue();
    if (Advance)
        NextToken();
}

void THtmlParser::ReadTextArea(TTextAreaFormControlObj *Area, bool Advance)
{
    QString line;
    NextTextAreaToken();
    while (Sy != TextAreaEndSy && Sy != EofSy) {
        if (Sy == EolSy) {
            if (Area)
                Area->AddLine(line);
            line.clear();
        } else if (line.size() < TSection::MaxText) {
            line += LexToken;
        }
        NextTextAreaToken();
    }
    if (Sy == TextAreaEndSy) { // the rest of the end tag
        while (Ch != u'>' && Ch != EofChar)
            NextChar();
        if (Ch == u'>')
            NextChar();
    }
    if (Area) {
        if (!line.isEmpty())
            Area->AddLine(line);
        Area->ResetToValue();
    }
    if (Advance)
        NextToken();
}

void THtmlParser::ReadList(int Level, int ListSymbol, const TStopSet &Stop)
{
    ++m_depth;
    TDivision list;
    list.List = true;
    list.Inner = Stop;
    list.Level = Level;
    list.Symbol = ListSymbol;
    list.SavedLevel = m_listLevel;
    m_listLevel = Level;
    if (ListSymbol == OLSy)
        if (const TAttribute *a = Attributes.FindAttribute(StartAttr); a && a->IntValue >= 0)
            list.Number = a->IntValue;
    if (ListSymbol == ULSy) {
        list.Plain = Attributes.Has(PlainAttr);
        if (const TAttribute *a = Attributes.FindAttribute(TypeAttr))
            list.Shape = a->Text.compare(u"disc", Qt::CaseInsensitive) == 0     ? 1
                         : a->Text.compare(u"circle", Qt::CaseInsensitive) == 0 ? 2
                                                                                : 0;
    }
    m_divisions.push_back(list);
    Close();
    NextToken();
    ReadListItems();
    EndList();
}

void THtmlParser::ReadListItems()
{
    // (the list is the innermost; its entry is looked up each time, as the
    // lists inside it may move it)
    const size_t at = m_divisions.size() - 1;
    const TStopSet stop = m_divisions[at].Inner;
    const int level = m_divisions[at].Level;
    while (Sy != EofSy && !IsListEnd(Sy)) {
        if (stop[size_t(Sy)])
            break;
        BetweenElements();
        switch (Sy) {
        case LISy: {
            Close();
            TDivision &list = m_divisions[at];
            if (list.Symbol == OLSy) {
                m_section = std::make_unique<TOListItem>(m_master, level, list.Number, Link(), TopFont(), m_style,
                                                         m_align);
                if (list.Number < INT_MAX)
                    ++list.Number;
            } else {
                m_section =
                    std::make_unique<TUListItem>(m_master, level, Link(), TopFont(), m_style, m_align, list.Plain);
                m_section->MarkShape = list.Shape;
            }
            m_script = 0;
            SkipBlanks();
            NextToken();
            if (Sy == PSy)
                NextToken();
            break;
        }
        case DDSy:
        case DTSy:
            Close();
            m_section = std::make_unique<TDListItem>(m_master, Sy == DTSy ? level - 1 : level, Link(), TopFont(),
                                                     m_style, m_align);
            m_script = 0;
            NextToken();
            break;
        case OLSy: case ULSy: case DirSy: case MenuSy: case DLSy: case BlockQuoteSy:
            if (m_depth >= MaxNesting) {
                NextToken();
                break;
            }
            Close();
            ReadList(level + 1, Sy, stop);
            if (Sy != EofSy && !stop[size_t(Sy)])
                NextToken();
            break;
        case HRSy:
            Close();
            m_cell->Add(std::make_unique<THorzLine>(Attributes));
            NextToken();
            break;
        default:
            if (IsCommonElement(Sy))
                ReadCommonElement(stop);
            else
                NextToken();
            break;
        }
    }
}

void THtmlParser::EndList()
{
    const TDivision list = m_divisions.back();
    m_divisions.pop_back();
    Close();
    m_listLevel = list.SavedLevel;
    --m_depth;
}

void THtmlParser::ReadPreformatted(bool PlainText)
{
    Close();
    const bool pushed = PushFont();
    if (pushed) {
        TopFont().Font.setFamily(m_master.DefaultPreFont);
        TopFont().Fixed = true;
        TopFont().SetPointSize(m_master, 10);
    }
    auto newPre = [&] {
        Close();
        m_section = std::make_unique<TPreFormated>(m_master, m_listLevel, Link(), TopFont(), m_style, m_align);
        m_script = 0;
    };
    newPre();
    Preformatted = true;
    QString text;
    auto flush = [&] {
        if (!text.isEmpty()) {
            m_section->AppendText(text);
            text.clear();
        }
    };
    // control characters but CR are blanks here, so that no byte of the
    // text passes for a picture or control placeholder
    auto add = [&](QChar C) { text += C.unicode() < 32 ? QChar(u' ') : C; };
    while (Ch != EofChar) {
        if (Ch == 13) {
            flush();
            newPre();
            NextChar();
            continue;
        }
        if (!PlainText && Ch == u'&') {
            for (QChar c : ReadEntity())
                add(c);
            continue;
        }
        if (!PlainText && Ch == u'<') {
            flush();
            ReadTag();
            bool endBlock = false;
            switch (Sy) {
            case BSy: case StrongSy: case EndOf(BSy): case EndOf(StrongSy): case ISy: case EmSy: case CiteSy:
            case VarSy: case EndOf(ISy): case EndOf(EmSy): case EndOf(CiteSy): case EndOf(VarSy): case USy:
            case EndOf(USy):
                DoStyle(Sy);
                break;
            case ImageSy: DoImage(); break;
            case ASy: DoAnchor(); break;
            case EndOf(ASy): DoEndAnchor(); break;
            case FontSy: case BaseFontSy:
                if (ReadFont(true))
                    FontChanged();
                break;
            case EndOf(FontSy):
                PopFont();
                FontChanged();
                break;
            case MapSy: ReadMap(); break;
            case ScriptSy: ReadScript(); break;
            case PSy: case BRSy:
                newPre();
                if (Ch == 13)
                    NextChar();
                break;
            case EndOf(PreSy): endBlock = true; break;
            case InputSy: case SelectSy: case TextAreaSy: {
                const int tag = Sy;
                TFormControlObj *control = m_section->InsertControl(tag, Attributes, m_form);
                if (tag == SelectSy)
                    ReadOptions(dynamic_cast<TListBoxFormControlObj *>(control), false);
                else if (tag == TextAreaSy)
                    ReadTextArea(dynamic_cast<TTextAreaFormControlObj *>(control), false);
                break;
            }
            case FormSy:
                m_master.Forms.push_back(std::make_unique<ThtmlForm>(m_master, &Attributes));
                m_form = m_master.Forms.back().get();
                break;
            case EndOf(FormSy): m_form = nullptr; break;
            default: break; // other tags are ignored here
            }
            if (endBlock)
                break;
            continue;
        }
        add(QChar(Ch));
        NextChar();
        if (text.size() > 200)
            flush();
    }
    flush();
    Close();
    Preformatted = false;
    if (pushed)
        PopFont();
    if (!PlainText)
        NextToken();
}

void THtmlParser::ParsePlainText()
{
    Start();
    ReadPreformatted(true);
}

// ---------------------------------------------------------------------------
// Entry points

namespace {

template <class Setup>
TParseResult RunParse(TSectionList &Master, TNameList &Names, bool PlainText, Setup &&SetSource,
                      const TReaderState *From = nullptr)
{
    THtmlParser parser(Master, Names);
    SetSource(parser);
    Master.ReadSoFar = [&parser](qsizetype &Read, QString &Title, QString &Base, QString &BaseTarget) {
        Read = parser.SourcePosition();
        Title = parser.Result.Title;
        Base = parser.Result.Base;
        BaseTarget = parser.Result.BaseTarget;
    };
    struct Forget
    {
        TSectionList &List;
        ~Forget() { List.ReadSoFar = nullptr; }
    } forget{Master};
    try {
        if (PlainText)
            parser.ParsePlainText();
        else if (From)
            parser.ResumeHtml(*From);
        else
            parser.ParseHtml();
    } catch (EParseError &e) {
        parser.FinishAfterError();
        e.Read = parser.Result;
        throw;
    } catch (const TReadingMet &) {
        parser.Abandon();
        return parser.Result;
    }
    parser.Finish();
    return parser.Result;
}

} // namespace

TParseResult ParseDocumentFile(TSectionList &Master, TNameList &Names, const QString &FileName)
{
    return RunParse(Master, Names, false, [&](THtmlTokenizer &T) { T.SetFileSource(FileName); });
}

TParseResult ParseDocumentBuffer(TSectionList &Master, TNameList &Names, const char *Buffer, qsizetype Length)
{
    return RunParse(Master, Names, false, [&](THtmlTokenizer &T) { T.SetBufferSource(Buffer, Length); });
}

TParseResult ParseDocumentStrings(TSectionList &Master, TNameList &Names, const QStringList &Strings)
{
    return RunParse(Master, Names, false, [&](THtmlTokenizer &T) { T.SetStringsSource(Strings); });
}

TParseResult ParseDocumentStream(TSectionList &Master, TNameList &Names, QIODevice *Stream)
{
    return RunParse(Master, Names, false, [&](THtmlTokenizer &T) { T.SetStreamSource(Stream); });
}

TParseResult ParseDocumentText(TSectionList &Master, TNameList &Names, const QString &Text)
{
    return RunParse(Master, Names, false, [&](THtmlTokenizer &T) { T.SetTextSource(Text); });
}

TParseResult ParseDocumentSource(TSectionList &Master, TNameList &Names, const TTextSource &Source,
                                 const TReadPointTaken &Taken)
{
    return RunParse(Master, Names, false, [&](THtmlParser &P) {
        P.SetChunkedSource(Source);
        P.ReadPointTaken = Taken;
    });
}

TParseResult ParseDocumentSourceFrom(TSectionList &Master, TNameList &Names, const TTextSource &Source,
                                     const TReadPoint &From, const TReadPointTaken &Taken,
                                     const TReadMeeting *Meeting)
{
    return RunParse(Master, Names, false,
                    [&](THtmlParser &P) {
                        P.SetChunkedSource(Source);
                        P.ReadPointTaken = Taken;
                        P.Meeting = Meeting && Meeting->Met ? Meeting : nullptr;
                    },
                    From.State.get());
}

TParseResult ParsePlainTextFile(TSectionList &Master, TNameList &Names, const QString &FileName)
{
    return RunParse(Master, Names, true, [&](THtmlTokenizer &T) { T.SetFileSource(FileName); });
}

TParseResult ParsePlainTextStrings(TSectionList &Master, TNameList &Names, const QStringList &Strings)
{
    return RunParse(Master, Names, true, [&](THtmlTokenizer &T) { T.SetStringsSource(Strings); });
}

bool TestFramesetDocument(THtmlTokenizer &Source)
{
    Source.Start();
    Source.NextToken();
    for (;;) {
        switch (Source.Sy) {
        case FrameSetSy:
            return true;
        case BodySy: case PSy: case HSy: case HRSy: case OLSy: case ULSy: case DirSy: case MenuSy: case DLSy:
        case AddressSy: case BlockQuoteSy: case PreSy: case ImageSy: case TableSy: case FormSy: case EofSy:
            return false;
        case ScriptSy:
            Source.NextScriptToken();
            while (Source.Sy != ScriptEndSy && Source.Sy != EofSy)
                Source.NextScriptToken();
            Source.NextToken();
            break;
        default:
            Source.NextToken();
            break;
        }
    }
}

bool TestFramesetText(const QString &Text)
{
    THtmlTokenizer t;
    t.SetTextSource(Text);
    return TestFramesetDocument(t);
}

bool TestFramesetSource(const TTextSource &Source)
{
    THtmlTokenizer t;
    t.SetChunkedSource(Source);
    return TestFramesetDocument(t);
}

} // namespace renderer
