#include "platform/LineMatch.h"

#include <QHash>

#include <algorithm>

namespace platform {

namespace {

// A stretch of the old lines [o0, o1) and of the new lines [n0, n1) still to
// be matched.
struct LineMatchStretch
{
    qsizetype o0, o1, n0, n1;
};

// How often a line occurs in each version of a stretch, and where (the last
// place).
struct LineMatchCount
{
    qsizetype old = -1;
    qsizetype fresh = -1;
    int inOld = 0;
    int inNew = 0;
};

// The indexes into Seq of its longest strictly increasing run.
std::vector<qsizetype> LongestIncreasingRun(const std::vector<qsizetype> &Seq)
{
    std::vector<qsizetype> tails; // for each length, the index of its smallest last value
    std::vector<qsizetype> before(Seq.size(), -1);
    for (qsizetype i = 0; i < qsizetype(Seq.size()); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), Seq[size_t(i)],
                                         [&Seq](qsizetype T, qsizetype V) { return Seq[size_t(T)] < V; });
        if (at != tails.begin())
            before[size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<qsizetype> run(tails.size());
    qsizetype k = tails.empty() ? -1 : tails.back();
    for (qsizetype j = qsizetype(run.size()) - 1; j >= 0; --j) {
        run[size_t(j)] = k;
        k = before[size_t(k)];
    }
    return run;
}

} // namespace

std::vector<qsizetype> MatchLines(const std::vector<QStringView> &Old, const std::vector<QStringView> &New)
{
    std::vector<qsizetype> match(New.size(), -1);
    // The equal lines at both ends first, compared as they are: after an
    // edit in one place of a long text, only the lines between them are
    // hashed.
    LineMatchStretch whole{0, qsizetype(Old.size()), 0, qsizetype(New.size())};
    while (whole.o0 < whole.o1 && whole.n0 < whole.n1 && Old[size_t(whole.o0)] == New[size_t(whole.n0)])
        match[size_t(whole.n0++)] = whole.o0++;
    while (whole.o0 < whole.o1 && whole.n0 < whole.n1 && Old[size_t(whole.o1 - 1)] == New[size_t(whole.n1 - 1)])
        match[size_t(--whole.n1)] = --whole.o1;
    std::vector<size_t> oldHash(Old.size()), newHash(New.size());
    for (qsizetype i = whole.o0; i < whole.o1; ++i)
        oldHash[size_t(i)] = qHash(Old[size_t(i)]);
    for (qsizetype i = whole.n0; i < whole.n1; ++i)
        newHash[size_t(i)] = qHash(New[size_t(i)]);
    const auto same = [&](qsizetype O, qsizetype N) {
        return oldHash[size_t(O)] == newHash[size_t(N)] && Old[size_t(O)] == New[size_t(N)];
    };

    qint64 budget = 8 * qint64(Old.size() + New.size()) + 4096;
    std::vector<LineMatchStretch> work{whole};
    while (!work.empty()) {
        LineMatchStretch s = work.back();
        work.pop_back();
        // Equal lines at both ends.
        while (s.o0 < s.o1 && s.n0 < s.n1 && same(s.o0, s.n0))
            match[size_t(s.n0++)] = s.o0++;
        while (s.o0 < s.o1 && s.n0 < s.n1 && same(s.o1 - 1, s.n1 - 1))
            match[size_t(--s.n1)] = --s.o1;
        if (s.o0 == s.o1 || s.n0 == s.n1)
            continue;

        // Lines found once on each side, in the longest run that keeps their
        // order.
        std::vector<qsizetype> anchorOld, anchorNew;
        const qint64 cost = (s.o1 - s.o0) + (s.n1 - s.n0);
        if (cost <= 16) {
            // A few lines: counted one against the other, without a table.
            std::vector<qsizetype> pairNew, pairOld;
            for (qsizetype n = s.n0; n < s.n1; ++n) {
                int inNew = 0;
                for (qsizetype k = s.n0; k < s.n1; ++k)
                    inNew += newHash[size_t(k)] == newHash[size_t(n)] && New[size_t(k)] == New[size_t(n)];
                if (inNew != 1)
                    continue;
                int inOld = 0;
                qsizetype at = -1;
                for (qsizetype o = s.o0; o < s.o1; ++o) {
                    if (same(o, n)) {
                        ++inOld;
                        at = o;
                    }
                }
                if (inOld == 1) {
                    pairNew.push_back(n);
                    pairOld.push_back(at);
                }
            }
            for (const qsizetype k : LongestIncreasingRun(pairOld)) {
                anchorOld.push_back(pairOld[size_t(k)]);
                anchorNew.push_back(pairNew[size_t(k)]);
            }
        } else if (budget >= cost) {
            budget -= cost;
            QHash<QStringView, LineMatchCount> counts;
            counts.reserve(s.o1 - s.o0);
            for (qsizetype o = s.o0; o < s.o1; ++o) {
                LineMatchCount &c = counts[Old[size_t(o)]];
                ++c.inOld;
                c.old = o;
            }
            for (qsizetype n = s.n0; n < s.n1; ++n) {
                const auto it = counts.find(New[size_t(n)]);
                if (it != counts.end()) {
                    ++it->inNew;
                    it->fresh = n;
                }
            }
            std::vector<qsizetype> pairNew, pairOld;
            for (qsizetype n = s.n0; n < s.n1; ++n) {
                const auto it = counts.constFind(New[size_t(n)]);
                if (it != counts.cend() && it->inOld == 1 && it->inNew == 1) {
                    pairNew.push_back(n);
                    pairOld.push_back(it->old);
                }
            }
            for (const qsizetype k : LongestIncreasingRun(pairOld)) {
                anchorOld.push_back(pairOld[size_t(k)]);
                anchorNew.push_back(pairNew[size_t(k)]);
            }
        }
        if (anchorOld.empty()) {
            // Nothing in common: lines edited where they stood keep their
            // places.
            if (s.o1 - s.o0 == s.n1 - s.n0)
                for (qsizetype i = 0; i < s.n1 - s.n0; ++i)
                    match[size_t(s.n0 + i)] = s.o0 + i;
            continue;
        }
        qsizetype o = s.o0, n = s.n0;
        for (size_t k = 0; k < anchorOld.size(); ++k) {
            match[size_t(anchorNew[k])] = anchorOld[k];
            work.push_back({o, anchorOld[k], n, anchorNew[k]});
            o = anchorOld[k] + 1;
            n = anchorNew[k] + 1;
        }
        work.push_back({o, s.o1, n, s.n1});
    }
    return match;
}

} // namespace platform
