// A page read on from one of its read points after its text changed there
// is the page the changed text gives when read whole.
//
// The page is read with read points taken close together; one of them is
// picked, and the text is changed just after it (the reader may have looked
// at the character at the point, so the change starts past it). What was
// read after the point goes as a refresh of the viewer lets it go (its
// sections, freed before the reading goes on, their names, the maps and
// forms that followed), and the reading goes on from the point in the
// changed text. The page that gives is compared, without a layout, with the
// changed text read whole: each section's kind and, for text (through the
// cells of tables), its characters, alignment, level, clearing, and each
// run's place, font, colour, script kind and link; pictures and controls;
// the names and the section holding each; the maps; the forms and their
// controls; the title and base; the scripts handed over; an unclosed
// comment raised by both alike, with what was read before it.
//
// The read points the reading on takes are those a whole reading of the
// changed text takes after the one it started from, and a whole reading
// taking read points gives the page one taking none gives. Pictures come
// from a request handler, never from files.
//
// The first byte of the input picks the change: its high four bits give
// what is done after the point (0 nothing; 1 to 9 the page's last 1, 2, 3,
// 4, 6, 8, 12, 16 or 24 characters put in; 10 to 15 1, 2, 3, 5, 8 or 13
// characters taken out), the whole byte modulo the number of read points
// taken inside the text which point, and its low four bits n the length of
// the pieces the text is read in (1 + 3n characters; 15: one piece). The
// rest is the page, decoded as a file would be; its length in bytes modulo
// 16, plus 1, is the spacing of the read points in characters, so that a
// point is taken at nearly every place that allows one (a place between
// sections).
//
// Inputs are capped at 1 KB: a read point's state is what the reader holds
// at the page's level and in divisions, which a short page nests as deeply
// as a long one (and every character of the page costs four readings with
// points taken every few characters: at 2 KB, a run took twice as long).

#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"

#include "platform/TextCodec.h"

#include "FuzzFlags.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

using namespace renderer;

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

constexpr size_t MaxInput = 1024;

// A page as read, with what the reading handed over on the way.
struct TReading
{
    TSectionList List;
    TNameList Names;
    TParseResult Info;
    QString Error;
    std::vector<TReadPoint> Points;
    // The scripts handed over, and how many were when each point was taken.
    QStringList Scripts;
    std::vector<qsizetype> ScriptsAtPoint;

    TReading()
    {
        List.ApplyDefaults(QStringLiteral("Times New Roman"), QStringLiteral("Courier New"), QColor(Qt::white),
                           QColor(Qt::blue), QColor(Qt::black), 12);
        // (pictures never come from files: a source starting with "p" is a
        // small picture, with "t" one with a transparent colour, in either
        // case; the request is asked for SRC trimmed, so that the page read
        // on from a point gets the pictures the page read whole gets,
        // whatever its cache held)
        List.BitmapRequest = [](const QString &Src, QImage &Bitmap, QColor &Color) {
            static const QImage picture = [] {
                QImage made(7, 5, QImage::Format_RGB32);
                made.fill(Qt::darkGreen);
                return made;
            }();
            Check(Src == TrimBlanks(Src));
            if (Src.startsWith(u'p', Qt::CaseInsensitive) || Src.startsWith(u't', Qt::CaseInsensitive)) {
                Bitmap = picture;
                if (Src.startsWith(u't', Qt::CaseInsensitive))
                    Color = Qt::darkGreen;
            }
        };
        List.ScriptHandler = [this](const QString &Language, const QString &Script) {
            Scripts << Language + u'|' + Script;
        };
    }
    TReadPointTaken Taker()
    {
        return [this](TReadPoint P) {
            Points.push_back(std::move(P));
            ScriptsAtPoint.push_back(Scripts.size());
        };
    }
    // Runs a reading; an unclosed comment's message and what was read
    // before it kept.
    template <class Read>
    void Run(Read &&R)
    {
        try {
            Info = R();
        } catch (const EParseError &e) {
            Error = e.Message();
            Check(!Error.isEmpty());
            Info = e.Read;
        }
    }
};

// What a reading made of a page is written out as text, appended a piece at
// a time (no piece is ever read as a pattern: a text holding "%1" stays as
// it is).
struct TOut
{
    QString &Text;
    // The fonts described so far (a page's runs share a few fonts).
    QHash<const TMyFont *, QString> &Fonts;
    TOut &operator<<(QStringView S)
    {
        Text += S;
        return *this;
    }
    TOut &operator<<(const char *S)
    {
        Text += QLatin1String(S);
        return *this;
    }
    TOut &operator<<(qint64 N)
    {
        Text += QString::number(N);
        return *this;
    }
    TOut &operator<<(const TMyFont &F)
    {
        auto it = Fonts.constFind(&F);
        if (it == Fonts.cend())
            it = Fonts.insert(&F, F.Font.toString() + u' ' + F.Color.name(QColor::HexArgb) + u' '
                                      + QString::number(F.PointSize) + (F.Fixed ? u'f' : u'v'));
        Text += *it;
        return *this;
    }
};

void Describe(TSectionBase &Section, TOut &Out);

void DescribeCell(TCellObj *Cell, TOut &Out)
{
    if (!Cell) {
        Out << " {dummy}";
        return;
    }
    Out << " {" << Cell->SpanColumns << "x" << Cell->SpanRows << " " << Cell->VerticalAlign << " " << Cell->GivenWidth
        << (Cell->GivenIsPercent ? "%" : "") << ":";
    for (const auto &s : Cell->Content->Sections)
        Describe(*s, Out);
    Out << "}";
}

// A section: its kind, and what the reader put in it.
void Describe(TSectionBase &Section, TOut &Out)
{
    Out << " <" << typeid(Section).name() << ">";
    if (auto *t = dynamic_cast<TSection *>(&Section)) {
        Out << " |" << t->Buffer << "| align " << t->LineAlign << " level " << t->NestLevel << " clear " << t->ClearKind
            << " item " << t->ItemNumber << " mark " << t->MarkKind;
        for (int f = 0; f < t->FontRuns.Count(); ++f) {
            const TFontObj *run = t->FontRuns.At(f);
            Out << " [" << run->Pos << " " << run->Font() << " " << run->ScriptKind() << " " << run->UrlTarget().Url
                << " " << run->UrlTarget().Target << "]";
        }
        for (const auto &image : t->ImageObjs)
            Out << " (picture " << image->Pos << " " << image->Source << " " << image->GivenWidth << "x"
                << image->GivenHeight << " " << image->BoxWidth << "x" << image->BoxHeight << ")";
        for (const auto &owned : t->ControlObjs) {
            const TFormControlObj &control = *owned;
            Out << " (control " << control.Pos << " " << typeid(control).name() << " " << control.Name << "="
                << control.Value << ")";
        }
    } else if (auto *line = dynamic_cast<THorzLine *>(&Section)) {
        Out << " " << line->Thickness << " " << line->RuleWidth << (line->WidthIsPercent ? "%" : "");
    } else if (auto *table = dynamic_cast<ThtmlTable *>(&Section)) {
        Out << " border " << table->Border << " align " << table->TableAlign << " float " << table->Floating << " width "
            << table->GivenWidth << (table->GivenIsPercent ? "%" : "");
        if (table->Caption) {
            Out << (table->CaptionOnTop ? " caption above" : " caption below");
            DescribeCell(table->Caption.get(), Out);
        }
        for (const auto &row : table->Rows) {
            Out << " row";
            for (const TCellSlot &slot : row->Cells)
                DescribeCell(slot.Cell.get(), Out);
        }
    }
}

// What a reading made of a page, a line for each section, then the names,
// maps and forms, the title and base, the unclosed comment.
QStringList Signature(TReading &R)
{
    TSectionList &list = R.List;
    QStringList out;
    QHash<const TSectionBase *, int> holder;
    QHash<const TFormControlObj *, QString> controls;
    QHash<const TMyFont *, QString> fonts;
    for (int i = 0; i < list.Count(); ++i) {
        TSectionBase &section = *list.At(i);
        QString line;
        TOut described{line, fonts};
        Describe(section, described);
        out << line;
        ForEachTextSectionOf(section, [&](TSection &T) {
            holder.insert(&T, i);
            for (const auto &control : T.ControlObjs)
                controls.insert(control.get(), QStringLiteral("%1:%2").arg(i).arg(control->Pos));
        });
    }
    for (auto it = R.Names.cbegin(); it != R.Names.cend(); ++it)
        out << QStringLiteral("name %1 in %2").arg(it.key()).arg(holder.value(it.value(), -1));
    for (const auto &map : list.MapList) {
        QString line = QStringLiteral("map %1").arg(map->MapName);
        for (const auto &area : map->Areas)
            line += QStringLiteral(" [%1 %2 %3]").arg(area.Url, area.Target).arg(int(area.Shape));
        out << line;
    }
    for (const auto &form : list.Forms) {
        QString line = QStringLiteral("form %1 %2 visible %3:").arg(form->Method, form->Action).arg(form->VisibleCount);
        // (a control no section of the page holds is never looked into)
        for (const TFormControlObj *control : form->Controls)
            line += u' ' + controls.value(control, QStringLiteral("stray"));
        out << line;
    }
    out << QStringLiteral("colours %1 %2 %3 %4")
               .arg(list.TextColor.name(), list.LinkColor.name(), list.BackColor.name(), list.BackgroundFile);
    out << QStringLiteral("title %1 base %2 target %3").arg(R.Info.Title, R.Info.Base, R.Info.BaseTarget);
    out << QStringLiteral("error %1").arg(R.Error);
    return out;
}

// What a read point tells of the page where it was taken.
QString PointKey(const TReadPoint &P)
{
    return QStringLiteral("point at %1: %2 sections, %3 maps, %4 forms").arg(P.Position).arg(P.Sections).arg(P.Maps).arg(P.Forms);
}

// Aborts, naming the first difference, unless the two are the same.
void CheckSame(const QStringList &Got, const QStringList &Want, const char *What)
{
    if (Got == Want)
        return;
    const qsizetype n = std::min(Got.size(), Want.size());
    qsizetype i = 0;
    while (i < n && Got[i] == Want[i])
        ++i;
    fprintf(stderr, "%s: %lld lines, %lld expected; first difference at line %lld\n  got:  %s\n  want: %s\n", What,
            qlonglong(Got.size()), qlonglong(Want.size()), qlonglong(i),
            i < Got.size() ? qPrintable(Got[i]) : "(none)", i < Want.size() ? qPrintable(Want[i]) : "(none)");
    abort();
}

// The spacing of read points and the length of the pieces read, as they
// were when a run started.
struct TSettings
{
    qsizetype Spacing = TReadPoint::Spacing;
    qsizetype Chunk = THtmlTokenizer::ChunkLength;
    ~TSettings()
    {
        TReadPoint::Spacing = Spacing;
        THtmlTokenizer::ChunkLength = Chunk;
    }
};

} // namespace

// The system's font configuration and Qt's font engines keep what they load
// for the life of the process; that is not a leak of the reader.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libQt6Gui.so\n"; }

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv)
{
    // Inputs capped; and the plain schedule rather than the entropic one,
    // whose counts of the rare features of four readings an input cost a
    // third of each run. The target runs alone over its own corpus folder.
    static const std::string cap = "-max_len=" + std::to_string(MaxInput);
    DefaultFuzzFlags(Argc, Argv, {cap.c_str(), "-entropic=0", "-reload=0"});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_readpoints";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    Size = std::min(Size, MaxInput);
    if (Size < 2)
        return 0;
    const uint8_t choice = Data[0];
    const QString text = platform::DecodeText(QByteArray(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1)));
    if (text.isEmpty())
        return 0;
    const TSettings settings;
    TReadPoint::Spacing = 1 + qsizetype((Size - 1) % 16);
    THtmlTokenizer::ChunkLength = (choice & 15) == 15 ? settings.Chunk : 1 + (choice & 15) * 3;

    // The page as read first, its read points taken.
    TReading before;
    before.Run([&] { return ParseDocumentSource(before.List, before.Names, TextSourceOf(text), before.Taker()); });
    std::vector<size_t> inside;
    for (size_t i = 0; i < before.Points.size(); ++i) {
        Check(i == 0 || before.Points[i].Position > before.Points[i - 1].Position);
        Check(before.Points[i].Sections <= before.List.Count() && before.Points[i].State != nullptr);
        if (before.Points[i].Position < text.size())
            inside.push_back(i);
    }
    if (inside.empty())
        return 0;
    const size_t picked = inside[choice % inside.size()];
    const TReadPoint point = before.Points[picked];

    // The text changed just past the point.
    const qsizetype at = point.Position + 1;
    const int edit = choice >> 4;
    QString changed = text;
    if (edit >= 1 && edit <= 9) {
        static const int put[] = {1, 2, 3, 4, 6, 8, 12, 16, 24};
        const qsizetype n = std::min<qsizetype>(put[edit - 1], text.size());
        changed.insert(at, text.right(n));
    } else if (edit >= 10) {
        static const int cut[] = {1, 2, 3, 5, 8, 13};
        changed.remove(at, cut[edit - 10]);
    }

    // The changed text read whole, without read points and with them.
    TReading whole;
    whole.Run([&] { return ParseDocumentText(whole.List, whole.Names, changed); });
    const QStringList want = Signature(whole);
    TReading wholeTaking;
    wholeTaking.Run([&] {
        return ParseDocumentSource(wholeTaking.List, wholeTaking.Names, TextSourceOf(changed), wholeTaking.Taker());
    });
    CheckSame(Signature(wholeTaking), want, "read whole taking read points");
    CheckSame(wholeTaking.Scripts, whole.Scripts, "scripts read whole taking read points");

    // What followed the point goes, as a refresh lets it go; the sections
    // taken out are freed before the reading goes on.
    {
        auto taken = before.List.TakeSectionsFrom(before.List.IndexOfRead(point.Sections));
        QSet<const TSectionBase *> gone;
        for (const auto &s : taken)
            ForEachTextSectionOf(*s, [&gone](TSection &T) { gone.insert(&T); });
        for (auto it = before.Names.begin(); it != before.Names.end();)
            it = gone.contains(it.value()) ? before.Names.erase(it) : std::next(it);
    }
    Check(before.List.MapList.size() >= size_t(point.Maps) && before.List.Forms.size() >= size_t(point.Forms));
    before.List.MapList.resize(size_t(point.Maps));
    before.List.Forms.resize(size_t(point.Forms));
    // The pictures the part gone fetched are forgotten, so that the rest
    // asks the request again for names the reading whole found in its
    // cache: asked for the same name, trimmed, it gives the same picture.
    before.List.ImageCache.Clear();
    before.Scripts = before.Scripts.mid(0, before.ScriptsAtPoint[picked]);
    std::vector<TReadPoint> kept(before.Points.begin(), before.Points.begin() + qsizetype(picked) + 1);
    before.Points.clear();
    before.ScriptsAtPoint.clear();
    before.Error.clear();
    before.Info = TParseResult();
    before.Run([&] {
        return ParseDocumentSourceFrom(before.List, before.Names, TextSourceOf(changed), point, before.Taker());
    });
    CheckSame(Signature(before), want, "read on from a read point");
    CheckSame(before.Scripts, whole.Scripts, "scripts read on from a read point");

    // The points taken are those of the whole reading: the same up to the
    // one read on from, then those the reading on took.
    QStringList points, wholePoints;
    for (const TReadPoint &p : kept)
        points << PointKey(p);
    for (const TReadPoint &p : before.Points)
        points << PointKey(p);
    for (const TReadPoint &p : wholeTaking.Points)
        wholePoints << PointKey(p);
    CheckSame(points, wholePoints, "read points");
    return 0;
}
