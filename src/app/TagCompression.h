#pragma once

// Squeezing the blanks and line breaks between tags, and taking the tags
// out of a text.

#include "app/TextRewrite.h"

#include <QString>

namespace app {

// Outside tags ("<" to ">") and braces ("{" to "}"), each run of blanks, CR
// and LF shrinks: its first character stays when it is a blank and goes
// when it is a CR or LF; after it, blanks and CRs go and every LF becomes
// one blank. So a CR LF becomes one blank, two blanks one, and a blank
// before a CR LF two. Inside tags and braces everything stays; a ">" or "}"
// counts as outside. Count is not used.
TTextRewrite CompressTags(const QString &Text, const TProgress &Progress = {});

// Text without its tags: every "<" up to the next ">" goes, both included.
// A "<" with no ">" after it stays, and so does everything after it.
QString StripTags(const QString &Text);

} // namespace app
