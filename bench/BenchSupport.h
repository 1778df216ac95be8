#pragma once

// What the benchmarks share: a quiet program (no browser engine, settings
// and INI file in a scratch folder, no start-up boxes), a timer reading in
// milliseconds, and the generated page they work on.

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringView>
#include <QTemporaryDir>

#include <functional>

class TMainForm;

namespace bench {

// The milliseconds since T was started.
double Ms(const QElapsedTimer &T);

// The least of Rounds results of Run (each a time in milliseconds).
double Best(int Rounds, const std::function<double()> &Run);

// The fastest of Rounds results of F(Input): each result has a field ms.
template <typename Run, typename Input>
auto FastestRun(Run &&F, const Input &In, int Rounds) -> decltype(F(In))
{
    decltype(F(In)) best{};
    for (int i = 0; i < Rounds; ++i) {
        const auto r = F(In);
        if (i == 0 || r.ms < best.ms)
            best = r;
    }
    return best;
}

// The words of a generated page.
enum class PageText {
    English, // plain ASCII
    French,  // with accented letters, all of them in Latin-1
};

// A page of the usual mix of at least Characters characters: paragraphs
// with inline tags and links, a comment every 20 paragraphs and a table
// every 50, each line ended by Break.
QString GeneratePage(qsizetype Characters, PageText Text = PageText::English, QStringView Break = u"\r\n");

// How the preview panel is set when the main window first shows.
enum class Preview {
    Hidden,  // the panel hidden
    BuiltIn, // shown, with the built-in viewer (as a first start without the engine leaves it)
    Engine,  // shown, with the browser engine (as a first start with it leaves it)
};
Preview PreviewNamed(const QString &Name); // "hidden", "builtin", "engine"
const char *PreviewName(Preview P);

// Lets the events run until the preview shows the page: the built-in viewer
// has read and laid it out, or the browser engine's page is written and
// loaded. The milliseconds it took, -1 when it did not come in 10 minutes.
double WaitForPreview(TMainForm &Form, Preview P);

// The program as a benchmark runs it: the application, its settings store
// and INI file in a scratch folder that goes with it, past the first run's
// question, no box at the main window's first showing, and the preview
// panel as asked (the browser engine only when it is to show).
class QuietProgram
{
public:
    QuietProgram(int &argc, char *argv[], Preview P = Preview::BuiltIn);
    // A path in the scratch folder.
    QString FilePath(const QString &Name) const { return m_scratch.filePath(Name); }
    QString Folder() const { return m_scratch.path(); }

private:
    QApplication m_app;
    QTemporaryDir m_scratch;
};

} // namespace bench
