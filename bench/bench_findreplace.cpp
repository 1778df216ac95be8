// Replace all, the entity conversions, compression and tag stripping on
// large generated pages of 5 MB and 10 MB, through the editor's own
// commands (the rewrite, the undo step and the coloured reload of the
// document), beside sed doing the same replacement on the same page.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_findreplace
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_findreplace [megabytes ...]

#include "BenchSupport.h"

#include "app/Childwin.h"
#include "app/Entities.h"
#include "app/FindReplace.h"
#include "app/TagCompression.h"
#include "app/main.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using bench::Ms;

namespace {

struct Times
{
    double replaceAll = 0;   // the command: rewrite, undo step, coloured reload
    double replaceText = 0;  // the rewrite alone
    double sed = 0;
    double toEntities = 0;
    double toCharacters = 0;
    double compression = 0;
    double stripping = 0;
};

// Runs a command of the form, answering its questions; the time it took.
template <typename Command>
double Timed(const std::vector<int> &Answers, Command &&Run)
{
    platform::DialogScript script;
    for (int a : Answers)
        script.answer(a);
    QElapsedTimer t;
    t.start();
    Run();
    const double ms = Ms(t);
    if (script.unexpected() != 0 || script.pending() != 0) {
        std::fprintf(stderr, "the command asked something unexpected\n");
        std::exit(1);
    }
    return ms;
}

Times Measure(TMainForm &Form, double Megabytes, const QString &Folder)
{
    using namespace platform;
    Times r;
    // French, so that it has accents to convert.
    const QString page = bench::GeneratePage(qsizetype(Megabytes * 1024 * 1024), bench::PageText::French);
    const QByteArray bytes = page.toUtf8();
    std::printf("\npage: %.2f MB of UTF-8, %lld characters, %lld lines, %lld times \"texte\"\n",
                bytes.size() / 1048576.0, static_cast<long long>(page.size()),
                static_cast<long long>(page.count(QLatin1String("\r\n"))),
                static_cast<long long>(page.count(QLatin1String("texte"))));

    // sed on the same page: the same replacement, written to a file.
    const QString in = Folder + QStringLiteral("/page.html");
    const QString out = Folder + QStringLiteral("/sed.html");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::exit(1);
    file.close();
    QProcess sed;
    sed.setStandardOutputFile(out);
    QElapsedTimer t;
    t.start();
    sed.start(QStringLiteral("sed"), {QStringLiteral("s/texte/paroles/g"), in});
    sed.waitForFinished(-1);
    r.sed = Ms(t);

    t.start();
    const app::TTextRewrite rewritten =
        app::ReplaceAllInText(page, QStringLiteral("texte"), QStringLiteral("paroles"), false, true);
    r.replaceText = Ms(t);

    TMDIChild *child = Form.CreateDocumentWindow(QStringLiteral("big.html"), page);
    QApplication::processEvents();
    r.replaceAll = Timed({IDOK}, [&] {
        Form.ReplaceAll(QStringLiteral("texte"), QStringLiteral("paroles"), 0, false, true, true);
    });
    QFile sedOut(out);
    sedOut.open(QIODevice::ReadOnly);
    const bool same = child->Memo1->Text().toUtf8() == sedOut.readAll() && rewritten.Text == child->Memo1->Text();
    std::printf("replace all: %d replacements, %s sed's result\n", rewritten.Count, same ? "the same as" : "NOT");

    r.toEntities = Timed({IDYES, IDOK}, [&] { Form.Conversioncaractres1Click(nullptr); });
    r.toCharacters = Timed({IDYES, IDOK}, [&] { Form.Retourverscaractres1Click(nullptr); });
    r.compression = Timed({IDYES, IDOK}, [&] { Form.Compact1Click(nullptr); });
    // Stripping the whole document (nothing selected: the question).
    child->Memo1->SetSelStart(0);
    r.stripping = Timed({IDYES}, [&] { Form.MnuSupprimerBaliseClick(nullptr); });

    child->AllowClose();
    delete child->parentWidget();
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(0.1, atof(argv[i])));
    if (sizes.empty())
        sizes = {5.0, 10.0};

    TMainForm form;
    form.resize(1000, 750);
    form.show();
    QApplication::processEvents();

    std::vector<Times> all;
    for (double mb : sizes)
        all.push_back(Measure(form, mb, program.Folder()));

    std::printf("\n%-44s", "milliseconds");
    for (double mb : sizes)
        std::printf("%10.1f MB", mb);
    if (sizes.size() >= 2)
        std::printf("   last/first");
    std::printf("\n");
    const std::pair<const char *, double Times::*> rows[] = {
        {"replace all (command, with the recolouring)", &Times::replaceAll},
        {"replace all (the rewrite alone)", &Times::replaceText},
        {"sed, the same replacement", &Times::sed},
        {"characters to entities (command)", &Times::toEntities},
        {"entities to characters (command)", &Times::toCharacters},
        {"tag compression (command)", &Times::compression},
        {"tag stripping, whole document (command)", &Times::stripping},
    };
    for (const auto &[name, field] : rows) {
        std::printf("%-44s", name);
        for (const Times &t : all)
            std::printf("%13.1f", t.*field);
        if (all.size() >= 2)
            std::printf("%13.2f", all.back().*field / std::max(1e-6, all.front().*field));
        std::printf("\n");
    }
    std::printf("%-44s", "ratio replace all / sed");
    for (const Times &t : all)
        std::printf("%13.2f", t.replaceAll / std::max(1e-6, t.sed));
    std::printf("\n");
    return 0;
}
