#pragma once

#include "platform/CharFormat.h"
#include "platform/CharRuns.h"

#include <QString>

#include <vector>

// A text with the format of each of its characters, as it goes into the
// rich-edit control whole or over its selection: what its rich-text
// reader gives, or what the program's colouring makes straight from a page.
namespace platform {

struct TFormattedText
{
    QString Text;                         // every line break CR LF
    std::vector<TCharAttributes> Formats; // the formats the runs number
    TCharRuns Runs;                       // over Text, the two halves of a break alike
};

} // namespace platform
