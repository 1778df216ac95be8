#pragma once

#include <QStringView>

#include <vector>

// Which lines of a new version of a text are lines of an old version: the
// lines the user left alone, and the lines edited in place.
//
// Lines equal in both versions are matched from the start and from the end;
// between them, lines that occur once in each version anchor the match in
// the order they keep (the longest such run), and the stretches between the
// anchors are matched the same way. A stretch with no line in common that
// replaced as many lines as it holds (lines edited where they stood) is
// paired line by line; any other line is new. The work is close to linear in
// the number of lines: past a budget, the stretches left are only matched
// from their ends.
namespace platform {

// For each line of New, the index of the line of Old it is, or -1.
std::vector<qsizetype> MatchLines(const std::vector<QStringView> &Old, const std::vector<QStringView> &New);

} // namespace platform
