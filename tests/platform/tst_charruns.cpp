// The run store of character formats against a plain array of formats.

#include "TestSupport.h"

#include "platform/CharRuns.h"

#include <QRandomGenerator>

using platform::TCharRuns;

class TestCharRuns : public QObject
{
    Q_OBJECT

private:
    // Writes out each run's format once per character, which makes the runs comparable with the
    // plain array: runs of 2 and 3 characters give a vector of 5 entries.
    static std::vector<quint32> Expand(const TCharRuns &Runs)
    {
        std::vector<quint32> v;
        Runs.ForEach(0, Runs.Length(), [&v](int, int L, quint32 F) { v.insert(v.end(), size_t(L), F); });
        return v;
    }

private slots:
    void randomEditsMatchAPlainArray()
    {
        // The seed is fixed, so a failing step comes back at the same place in the next run.
        QRandomGenerator rng(20240601);
        TCharRuns runs;
        std::vector<quint32> model;
        for (int step = 0; step < 20000; ++step) {
            const int op = rng.bounded(5);
            const int len = int(model.size());
            // The result lies between 0 and len, so the end of the text is a position too. With an
            // empty text the bound is 1, and the position is 0.
            const int pos = rng.bounded(len + 1);
            // From 0 to 40 characters, cut to what is left after pos: at 90 of 100 the most is 10.
            // A count of 0 tests the empty range.
            const int count = rng.bounded(std::min(40, len - pos) + 1);
            const quint32 f = rng.bounded(4);
            switch (op) {
            case 0:
            case 1:
                // One more than count, so an insertion has at least one character. Two of the five
                // operations insert, which lets the text grow over the steps.
                runs.Insert(pos, count + 1, f);
                model.insert(model.begin() + pos, size_t(count + 1), f);
                break;
            case 2:
                runs.Remove(pos, count);
                model.erase(model.begin() + pos, model.begin() + pos + count);
                break;
            case 3:
                runs.SetRange(pos, count, f);
                std::fill(model.begin() + pos, model.begin() + pos + count, f);
                break;
            default: {
                // Cuts count characters into random pieces whose lengths add up to it exactly.
                // Neighbouring pieces may draw the same format, and the store has to join them.
                std::vector<TCharRuns::Run> pieces;
                int left = count;
                while (left > 0) {
                    const int l = 1 + rng.bounded(left);
                    pieces.push_back({l, quint32(rng.bounded(4))});
                    left -= l;
                }
                runs.SetRuns(pos, pieces);
                int p = pos;
                for (const auto &r : pieces)
                    for (int k = 0; k < r.Length; ++k)
                        model[size_t(p++)] = r.Format;
                break;
            }
            }
            QCOMPARE(runs.Length(), int(model.size()));
            // Expanding the store costs time in proportion to the text, so this happens in 207 of
            // the 20000 steps; the length is compared after each one.
            if (step % 97 == 0) {
                QCOMPARE(Expand(runs), model);
                // Adjacent runs never share a format.
                quint32 last = 0xFFFFFFFF;
                // The start value of last is no format used here (they are 0 to 3), so the first
                // run passes.
                runs.ForEach(0, runs.Length(), [&last](int, int, quint32 F) {
                    QVERIFY(F != last);
                    last = F;
                });
                for (int k = 0; k < 20 && !model.empty(); ++k) {
                    const int at = rng.bounded(int(model.size()));
                    QCOMPARE(runs.FormatAt(at), model[size_t(at)]);
                }
            }
        }
        // The last step, 19999, is not a multiple of 97, so the final state needs its own
        // comparison.
        QCOMPARE(Expand(runs), model);
    }

    void largeAssignmentStaysSearchable()
    {
        // A coloured page of many runs: finding a position and editing in
        // the middle keep every format in place.
        std::vector<TCharRuns::Run> many;
        // Lengths go round from 1 to 7 and formats from 0 to 2, so neighbours differ and the store
        // has nothing to join.
        for (int i = 0; i < 100000; ++i)
            many.push_back({1 + i % 7, quint32(i % 3)});
        TCharRuns runs;
        runs.Assign(many);
        int total = 0;
        for (const auto &r : many)
            total += r.Length;
        QCOMPARE(runs.Length(), total);
        QCOMPARE(runs.RunCount(), 100000);
        // The lengths add up to 14285 * 28 + 15 = 399995, so mid is 199997, which is the start of
        // run 50000. The insertion therefore goes between two runs.
        const int mid = total / 2;
        const quint32 before = runs.FormatAt(mid - 1);
        runs.Insert(mid, 1, 9);
        QCOMPARE(runs.FormatAt(mid), quint32(9));
        QCOMPARE(runs.FormatAt(mid - 1), before);
        runs.Remove(mid, 1);
        QCOMPARE(runs.Length(), total);
        // Once the inserted run of format 9 is gone, the count must be back at 100000 with no
        // empty or split run left behind.
        QCOMPARE(runs.Slice(0, total).size(), size_t(100000));
    }
};

TAVRION_TEST_MAIN(TestCharRuns)
#include "tst_charruns.moc"
