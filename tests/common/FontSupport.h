#pragma once

// A font family that two foundries offer, as the toolkit then lists it
// ("Name [Foundry]" once per foundry), made on any machine: a font file of
// the system loaded twice as an application font, its vendor (which the
// toolkit reports as the foundry) set to two made-up names.

#include <QString>

namespace testsupport {

// The family's plain name; empty when no font file could be loaded so
// (the caller skips). The fonts stay loaded for the rest of the process.
QString FamilyFromTwoFoundries();

// The two foundries it is given.
inline constexpr const char *TestFoundries[] = {"TvAa", "TvBb"};

} // namespace testsupport
