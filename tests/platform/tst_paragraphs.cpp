// The editor's paragraph index against a plain list: finding the paragraph
// of a position and of a display line, the counts before a paragraph, and
// the paragraphs still to measure, through random replacements.

#include "TestSupport.h"

#include "platform/Paragraphs.h"

#include <QRandomGenerator>

using platform::TParagraphs;

namespace {

using Item = TParagraphs::Item;

int LinesOf(const Item &P) { return std::max(1, P.Lines); }

} // namespace

class TestParagraphs : public QObject
{
    Q_OBJECT

private:
    // Everything the index answers, against the model.
    static void Check(const TParagraphs &Index, const std::vector<Item> &Model, QRandomGenerator &Rng)
    {
        QCOMPARE(Index.Count(), int(Model.size()));
        int length = 0;
        int lines = 0;
        int widest = 0;
        for (const Item &p : Model) {
            length += p.Length;
            lines += LinesOf(p);
            widest = std::max(widest, p.Width);
        }
        QCOMPARE(Index.TotalLength(), length);
        QCOMPARE(Index.TotalLines(), lines);
        QCOMPARE(Index.MaxWidth(), widest);
        for (int k = 0; k < 30; ++k) {
            const int i = Rng.bounded(int(Model.size()));
            int start = 0;
            int before = 0;
            for (int j = 0; j < i; ++j) {
                start += Model[size_t(j)].Length;
                before += LinesOf(Model[size_t(j)]);
            }
            QCOMPARE(Index.StartOf(i), start);
            QCOMPARE(Index.LinesBefore(i), before);
            QCOMPARE(Index.At(i).Length, Model[size_t(i)].Length);
            // A position inside the paragraph, and each of its lines.
            if (Model[size_t(i)].Length > 0) {
                int found = 0;
                QCOMPARE(Index.Find(start + Rng.bounded(Model[size_t(i)].Length), &found), i);
                QCOMPARE(found, start);
            }
            int first = 0;
            QCOMPARE(Index.FindLine(before + Rng.bounded(LinesOf(Model[size_t(i)])), &first), i);
            QCOMPARE(first, before);
            // The next paragraph still to measure.
            int next = -1;
            for (size_t j = size_t(i); j < Model.size() && next < 0; ++j)
                if (Model[j].Lines == 0)
                    next = int(j);
            QCOMPARE(Index.NextUnwrapped(i), next);
        }
        int start = 0;
        QCOMPARE(Index.Find(length, &start), int(Model.size()) - 1); // the end of the text
        int first = 0;
        QCOMPARE(Index.FindLine(lines, &first), -1);
    }

private slots:
    void randomReplacementsMatchAPlainList()
    {
        QRandomGenerator rng(4711);
        TParagraphs index;
        std::vector<Item> model{Item{0, 0, -1}};
        QCOMPARE(index.Count(), 1);
        // Built at the end, as a load builds it.
        index.Clear();
        model.clear();
        for (int i = 0; i < 3000; ++i) {
            const Item p{2 + rng.bounded(200), rng.bounded(4), rng.bounded(2) ? rng.bounded(900) : -1};
            index.Append(p);
            model.push_back(p);
        }
        Check(index, model, rng);
        for (int step = 0; step < 400; ++step) {
            const int at = rng.bounded(int(model.size()));
            const int count = std::min(int(model.size()) - at, rng.bounded(step % 50 == 0 ? 900 : 4));
            std::vector<Item> items(size_t(rng.bounded(step % 40 == 0 ? 700 : 4)));
            for (Item &p : items)
                p = Item{2 + rng.bounded(200), rng.bounded(4), rng.bounded(900)};
            if (items.empty() && count == int(model.size()))
                items.push_back(Item{0, 0, -1}); // a text has at least one paragraph
            index.Replace(at, count, items);
            model.erase(model.begin() + at, model.begin() + at + count);
            model.insert(model.begin() + at, items.begin(), items.end());
            if (step % 10 == 0)
                Check(index, model, rng);
            if (step % 100 == 50) {
                // Measured anew: the lines only, then the widths too.
                index.ForgetLines(step % 200 == 50);
                for (Item &p : model) {
                    p.Lines = 0;
                    if (step % 200 == 50)
                        p.Width = -1;
                }
                Check(index, model, rng);
                // A new width: those known to fit keep one line.
                index.ForgetLinesBeyond(450);
                for (Item &p : model)
                    p.Lines = p.Width >= 0 && p.Width <= 450 ? 1 : 0;
                Check(index, model, rng);
                // Measured again from a paragraph on, through Update.
                const int from = rng.bounded(int(model.size()));
                index.Update(from, int(model.size()), [](int, int, Item &P) {
                    P.Lines = 2;
                    P.Width = 100;
                    return true;
                });
                for (size_t j = size_t(from); j < model.size(); ++j)
                    model[j] = Item{model[j].Length, 2, 100};
                Check(index, model, rng);
            }
        }
    }
};

TAVRION_TEST_MAIN(TestParagraphs)
#include "tst_paragraphs.moc"
