// The frameset reader: FRAMESET and FRAME tags into a tree of frame sets and
// frames, with the sizes of their cells.

#include "renderer/HtmlParser.h"

#include <QDir>
#include <QFileInfo>

namespace renderer {

namespace {

// The leading digits of S as a number (0 when there are none), capped.
int FrameSizeNumber(const QString &S)
{
    // Reading stops at the first non-digit, so "12.5" gives 12. The cap is applied after each
    // digit, so n stays at or below 1000000 however long the digit run is, and the final cast to
    // int can't overflow.
    qint64 n = 0;
    for (QChar c : S) {
        if (!c.isDigit())
            break;
        n = qMin<qint64>(n * 10 + c.digitValue(), 1000000);
    }
    return int(n);
}

// Good for one document only: Result, m_readSet and m_frames build up while reading, and Read does
// not reset them.
class TFramesetReader
{
public:
    TFramesetReader(THtmlTokenizer &Source, const QString &FileName) : T(Source), m_fileName(FileName) {}

    TParseResult Read(TFrameNode &Set)
    {
        Set = TFrameNode{};
        Set.IsSet = true;
        T.Start();
        T.NextToken();
        for (;;) {
            switch (T.Sy) {
            case BaseSy:
                // ExpandName uses this base when a FRAME tag is read, so it affects only the
                // frames that come after it.
                if (const TAttribute *a = T.Attributes.FindAttribute(HrefAttr))
                    Result.Base = a->Text;
                if (const TAttribute *a = T.Attributes.FindAttribute(TargetAttr))
                    Result.BaseTarget = a->Text;
                T.NextToken();
                break;
            case TitleSy: {
                T.NextToken();
                QString title;
                // The loop ends on the first symbol that isn't text and leaves it current for the
                // outer switch to handle.
                while (T.Sy == TextSy) {
                    title += T.LexToken;
                    T.NextToken();
                }
                Result.Title = title.simplified();
                break;
            }
            case NoFramesSy:
                // The whole block must be skipped here, since a BODY tag inside it would otherwise
                // end the reading.
                SkipNoFrames();
                break;
            case ScriptSy:
                SkipScript();
                break;
            case FrameSetSy:
                if (m_readSet) {
                    // Only the tag itself is stepped over. The FRAME tags that follow reach the
                    // default case and are dropped too.
                    T.NextToken(); // one top set only
                    break;
                }
                m_readSet = true;
                ReadFrameset(Set, 1);
                break;
            // Body content or the end of the source finishes the reading, whether or not a set was
            // found.
            case BodySy: case PSy: case HSy: case HRSy: case OLSy: case ULSy: case DirSy: case MenuSy: case DLSy:
            case AddressSy: case BlockQuoteSy: case PreSy: case ImageSy: case TableSy: case FormSy: case EofSy:
                return Result;
            default:
                T.NextToken();
                break;
            }
        }
    }

    // Public so that ParseFramesetDocument can still fetch what was collected after an exception
    // has left Read.
    TParseResult Result;

private:
    void SkipNoFrames()
    {
        while (T.Sy != EofSy && T.Sy != EndOf(NoFramesSy))
            T.NextToken();
        T.NextToken();
    }
    void SkipScript()
    {
        T.NextScriptToken();
        while (T.Sy != ScriptEndSy && T.Sy != EofSy)
            T.NextScriptToken();
        T.NextToken();
    }

    // Set is null for a set past the limits: its tags are read and dropped.
    void ReadFrameset(TFrameNode &Set, int Depth)
    {
        // the set is completed however its reading ends
        struct Completion
        {
            TFrameNode &set;
            // As a destructor this also runs when EParseError unwinds the recursion, so sizes and
            // children match even then.
            ~Completion() { CompleteSet(set); }
        } completion{Set};
        ApplyFramesetAttributes(Set, T.Attributes);
        T.NextToken();
        while (T.Sy != EofSy && T.Sy != EndOf(FrameSetSy)) {
            switch (T.Sy) {
            case FrameSetSy: {
                TFrameNode child;
                child.IsSet = true;
                // deep nesting is read and dropped, without recursing further
                if (Depth >= 32) {
                    T.NextToken();
                    break;
                }
                ReadFrameset(child, Depth + 1);
                // The child has been read to its end tag before this test, so a full set drops it
                // with its frames, though they still count in m_frames.
                if (int(Set.Children.size()) < TFrameNode::MaxEntries)
                    Set.Children.push_back(std::move(child));
                T.NextToken();
                break;
            }
            case FrameSy:
                // Two limits apply: the entries of this one set, and the FRAME tags kept across
                // all nested sets.
                if (int(Set.Children.size()) < TFrameNode::MaxEntries && m_frames < TFrameNode::MaxFrames) {
                    Set.Children.push_back(FrameFromTag(T.Attributes));
                    ++m_frames;
                }
                T.NextToken();
                break;
            case NoFramesSy:
                SkipNoFrames();
                break;
            case ScriptSy:
                SkipScript();
                break;
            default:
                T.NextToken();
                break;
            }
        }
    }

    TFrameNode FrameFromTag(const TAttributeList &Attributes)
    {
        TFrameNode f;
        if (const TAttribute *a = Attributes.FindAttribute(NameAttr))
            f.Name = a->Text;
        if (const TAttribute *a = Attributes.FindAttribute(SrcAttr)) {
            QString src = TrimBlanks(a->Text);
            // "page.htm#top" is split into the destination "#top", which keeps its hash, and
            // "page.htm", which alone is expanded to a path.
            if (const qsizetype hash = src.indexOf(u'#'); hash >= 0) {
                f.Destination = src.mid(hash);
                src.truncate(hash);
            }
            f.Source = ExpandName(src);
        }
        f.NoResize = Attributes.Has(NoResizeAttr);
        if (const TAttribute *a = Attributes.FindAttribute(ScrollingAttr))
            f.ScrollingOff = a->Text.compare(u"NO", Qt::CaseInsensitive) == 0;
        return f;
    }

    QString ExpandName(const QString &Src) const
    {
        QString n = UrlToDosPath(Src);
        n.replace(u'\\', u'/');
        // An empty name, one with a colon (a drive or a scheme) or one starting at the root is not
        // joined to a folder.
        if (n.isEmpty() || n.contains(u':') || n.startsWith(u'/'))
            return n;
        // This base value resolves names against the current directory of the process, not the
        // document's folder.
        if (Result.Base.compare(u"DosPath", Qt::CaseInsensitive) == 0)
            return QFileInfo(n).absoluteFilePath();
        QString folder;
        if (!Result.Base.isEmpty()) {
            QString base = UrlToDosPath(Result.Base);
            base.replace(u'\\', u'/');
            // A base ending in a slash is the folder itself; otherwise its last part is cut off,
            // so "C:/docs/index.htm" gives "C:/docs". The cleanPath call below removes the doubled
            // slash the first case causes.
            folder = base.endsWith(u'/') ? base : QFileInfo(base).path();
        } else {
            folder = QFileInfo(m_fileName).absolutePath();
        }
        return QDir::cleanPath(folder + u'/' + n);
    }

    THtmlTokenizer &T;
    QString m_fileName;
    bool m_readSet = false;
    int m_frames = 0;
};

} // namespace

// One int holds three kinds of size. Positive values up to 5000 are plain numbers, -1 to -99 are
// star shares, and -101 to -1000 are percentages offset by 100. So "200,50%,2*,*" gives 200, -150,
// -2, -1. A blank entry counts as "*", and a zero is raised to 1.
std::vector<int> ParseSizeEntries(const QString &Text)
{
    std::vector<int> entries;
    const QStringList parts = Text.split(u',');
    for (const QString &part : parts) {
        if (int(entries.size()) >= TFrameNode::MaxEntries)
            break;
        const QString e = part.trimmed();
        const int n = qMax(1, FrameSizeNumber(e));
        if (e.isEmpty() || e == u"*")
            entries.push_back(-1);
        else if (e.endsWith(u'*'))
            entries.push_back(-qMin(n, 99));
        else if (e.endsWith(u'%'))
            entries.push_back(-qMin(n + 100, 1000));
        else
            entries.push_back(qMin(n, 5000));
    }
    return entries;
}

void ApplyFramesetAttributes(TFrameNode &Set, const TAttributeList &Attributes)
{
    if (const TAttribute *a = Attributes.FindAttribute(RowsAttr)) {
        Set.Rows = true;
        Set.SizeEntries = ParseSizeEntries(a->Text);
    }
    // COLS counts only when ROWS gave at most one entry. ROWS="100%" with COLS="20%,80%" becomes a
    // column set of -120, -180, while ROWS="50%,50%" makes COLS ignored.
    if (const TAttribute *a = Attributes.FindAttribute(ColsAttr); a && Set.SizeEntries.size() <= 1) {
        Set.Rows = false;
        Set.SizeEntries = ParseSizeEntries(a->Text);
    }
}

// Afterwards there is exactly one size for each child, and at most one of the loops does any work.
// Three sizes with two frames add an empty frame; one size with three frames adds two -1 shares.
void CompleteSet(TFrameNode &Set)
{
    while (Set.Children.size() < Set.SizeEntries.size())
        Set.Children.push_back(TFrameNode{});
    while (Set.SizeEntries.size() < Set.Children.size())
        Set.SizeEntries.push_back(-1);
}

TParseResult ParseFramesetDocument(TFrameNode &Set, THtmlTokenizer &Source, const QString &FileName)
{
    // Declared outside the try block so that its Result survives the exception.
    TFramesetReader reader(Source, FileName);
    try {
        return reader.Read(Set);
    } catch (const EParseError &) {
        // an unclosed comment ends the page: the frames read before it stay
        return reader.Result;
    }
}

TParseResult ParseFramesetFile(TFrameNode &Set, const QString &FileName)
{
    THtmlTokenizer t;
    t.SetFileSource(FileName);
    return ParseFramesetDocument(Set, t, FileName);
}

// FileName is not opened here; it only supplies the folder for relative frame sources when the
// text sets no base.
TParseResult ParseFramesetText(TFrameNode &Set, const QString &Text, const QString &FileName)
{
    THtmlTokenizer t;
    t.SetTextSource(Text);
    return ParseFramesetDocument(Set, t, FileName);
}

} // namespace renderer
