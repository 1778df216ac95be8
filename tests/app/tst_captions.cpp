// Every window of the program says what it is in its title bar: each form,
// opened the way the program opens it (its command, or the button of the
// form that opens it), shows a caption of its own, never an empty one that
// leaves the bar to the program's name.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/structure/Frame.h"
#include "dialogs/structure/Table.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/HelpWindow.h"
#include "scripting/css.h"
#include "scripting/macro.h"

#include <QAction>
#include <QApplication>
#include <QDialog>

#include <functional>
#include <vector>

using namespace platform;
using namespace testsupport;

namespace {

// One form, and how it is reached.
struct FormRow
{
    const char *Name;
    const char *Form;    // its class
    const char *Command; // the menu item or tool button that opens it, or
    // Open, which opens it in another way (the command of the form around it,
    // or the file dialog in one of its modes).
    std::function<void(TMainForm *)> Open = nullptr;
    // The button of the form around it, pressed once that form shows.
    std::function<void(QDialog *)> Inside = nullptr;
    // Answers needed on the way to it (a file chosen first).
    std::function<void(DialogScript &)> Before = nullptr;
};

std::function<void(TMainForm *)> FileDialog(int Mode)
{
    return [Mode](TMainForm *F) {
        QStringList files;
        F->ExecuteFileDialog(quint8(Mode), QString(), files);
    };
}

std::function<void(TMainForm *)> Command(const char *Item)
{
    return [Item](TMainForm *F) { F->Item(QLatin1String(Item))->trigger(); };
}

const std::vector<FormRow> &Rows()
{
    static const std::vector<FormRow> rows = [] {
        std::vector<FormRow> r = {
            // The application's own windows.
            {"headers of a new page", "TEtiquetteFrm", "FileNewItem"},
            {"headers", "TEtiquetteFrm", "Titredudocument1"},
            {"import", "TImportFrm", "Importationdefichier1", nullptr, nullptr,
             [](DialogScript &S) { S.files({WriteFile(QStringLiteral("import/part.html"), "<P>part</P>")}); }},
            {"find", "TRechercheFrm", "RechercherMenu"},
            {"replace", "TRechercheFrm", "remplacermenu"},
            {"preferences", "TPreferenceFrm", "Prefer1"},
            {"tip of the day", "TAstuceFrm", "Astucedujour1"},
            {"about box", "TLoadingFrm", "HelpAboutItem"},
            {"help", "HelpWindow", "Contenu1"},
            {"project manager", "TGestionFrm", "NouveauProjet1"},
            // Page, text, link and image dialogs.
            {"body", "TBodyFrm", "Dfinitionducorps1"},
            {"font", "TFontFrm", "Lettrage1"},
            {"rule", "THrFrm", "Lignehorizontale1"},
            {"ordered list", "TListeFrm", "Listeordonne1"},
            {"unordered list", "TListeFrm", "Listenonordonne1"},
            {"definition list", "TListeFrm", "Dfinitiondeliste1"},
            {"menu list", "TListeFrm", "Listemenu1"},
            {"base", "THeaderFrm", "Base1"},
            {"meta", "THeaderFrm", "Meta1"},
            {"relation link", "THeaderFrm", "Lienderfrences1"},
            {"is index", "THeaderFrm", "Index1"},
            {"special characters", "TcharsetFrm", "Caractresspciaux1"},
            {"tag summary", "TTagFrm", "CommandesHTMLMenu"},
            {"spacer", "TSpacerFrm", "Spacer1"},
            {"image", "TImgSrcFrm", "Image3"},
            {"form image", "TImgSrcFrm", "Imagedeformulaire1"},
            {"video of an image", "TEmbedFrm", nullptr, Command("Image3"),
             [](QDialog *D) { static_cast<TImgSrcFrm *>(D)->SpeedButton5Click(nullptr); }},
            {"external link", "TlienFrm", "Lienexterne1"},
            {"internal link", "TLienIntFrm", "Lieninterne1"},
            {"existing destination", "TLienIntFrm", "Destination1"},
            {"image map", "TMapFrm", "Imageencoordones1"},
            {"marquee", "TMarqueeFrm", "Banderole1"},
            {"embedded module", "TEmbedFrm", "ModuleEnch1"},
            {"background sound", "TEmbedFrm", "Sonetmusique1"},
            // Tables, frames, forms and objects.
            {"table", "TTableFrm", "Tableaux2"},
            {"cell", "TCelluleFrm", nullptr, Command("Tableaux2"),
             [](QDialog *D) {
                 auto *t = static_cast<TTableFrm *>(D);
                 t->Grid.Cell(0, 0).Selected = 1;
                 t->SpeedButton2Click(nullptr);
             }},
            {"table extensions", "TTieFrm", nullptr, Command("Tableaux2"),
             [](QDialog *D) { static_cast<TTableFrm *>(D)->BitBtn1Click(nullptr); }},
            {"table title", "TTieFrm", nullptr, Command("Tableaux2"),
             [](QDialog *D) { static_cast<TTableFrm *>(D)->Button3Click(nullptr); }},
            {"3D table", "TTable3dFrm", "Table3d"},
            {"frames", "TFrameFrm", "Cadres1"},
            {"frame properties", "TCadreFrm", nullptr, Command("Cadres1"),
             [](QDialog *D) { static_cast<TFrameFrm *>(D)->btnFrameSetPropertiesClick(nullptr); }},
            {"form", "TFormeFrm", "Formulaire1"},
            {"Java applet", "TAppletFrm", "AppletdeJava1"},
            {"ActiveX object", "TActiveFrm", "Active1"},
            // Scripts, styles and custom buttons.
            {"events", "TEventsFrm", "Script1"},
            {"JavaScript reference", "TScriptFrm", "ScriptBref"},
            {"style sheets", "TcssFrm", "StyleSheet11"},
            {"style properties", "TcssPropertyFrm", nullptr, Command("StyleSheet11"),
             [](QDialog *D) {
                 auto *css = static_cast<TcssFrm *>(D);
                 css->BtnProperty->setEnabled(true);
                 css->BtnPropertyClick(nullptr);
             }},
            {"custom buttons", "TMacroFrm", "Configure1"},
            {"custom button", "TMacroPropFrm", nullptr, Command("Configure1"),
             [](QDialog *D) { static_cast<TMacroFrm *>(D)->BtnAjouterClick(nullptr); }},
        };
        // Every form control, and every script of the library.
        for (const char *item : {"Botecoche1", "Botedeslection1", "Boteliste1", "Botelistemenudroulant1", "BoiteTexte",
                                 "BoitePasse", "Botedetextemultiligne1", "Bouton1", "BoutonReco", "BoutonSoum",
                                 "Entrecache1", "FileForm1"})
            r.push_back({item, "TBoitesFrm", item});
        for (const char *item : {"Bannire1", "HeureDate1", "ListeJScript", "CouleurScr", "ImagesScr", "LienScr", "PubScr",
                                 "BulleScr", "MultiScr", "FlashScr", "passwordScr"})
            r.push_back({item, "TJavaScriptsFrm", item});
        // The file dialog in each of its modes.
        static const QList<QByteArray> modes = [] {
            QList<QByteArray> names;
            for (int mode = 0; mode < 16; ++mode)
                names << "file dialog, mode " + QByteArray::number(mode);
            return names;
        }();
        for (int mode = 0; mode < 16; ++mode)
            r.push_back({modes.at(mode).constData(), "TFileManFrm", nullptr, FileDialog(mode)});
        return r;
    }();
    return rows;
}

struct Seen
{
    QString Form;
    QString Caption;
};

} // namespace

class TestCaptions : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void everyFormHasACaption_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(Rows().size()); ++i)
            QTest::newRow(Rows().at(i).Name) << i;
    }

    void everyFormHasACaption()
    {
        QFETCH(int, row);
        const FormRow &r = Rows().at(row);
        Document(QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n|\r\n</BODY>\r\n</HTML>"));
        // Every modal form is looked at once shown (its show handler has set
        // its captions), then cancelled; the form around another one first
        // presses the button that opens it.
        QList<Seen> seen;
        bool insideDone = false;
        DialogScript script;
        std::function<int(QDialog *)> look = [&](QDialog *D) {
            seen << Seen{QString::fromLatin1(D->metaObject()->className()), D->windowTitle()};
            if (r.Inside && !insideDone) {
                insideDone = true;
                r.Inside(D);
            }
            return int(mrCancel);
        };
        if (r.Before)
            r.Before(script);
        for (int i = 0; i < 3; ++i)
            script.modal(look);
        if (r.Open)
            r.Open(f);
        else
            Command(r.Command)(f);
        QApplication::processEvents();
        // The windows that stay open beside the documents.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = w->windowType();
            if (w->isVisible() && w != f && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                seen << Seen{QString::fromLatin1(w->metaObject()->className()), w->windowTitle()};
        }
        if (QLatin1String(r.Form) == QLatin1String("HelpWindow"))
            seen << Seen{QStringLiteral("HelpWindow"), Help::Instance().Window()->windowTitle()};

        bool found = false;
        for (const Seen &s : std::as_const(seen)) {
            QVERIFY2(!s.Caption.trimmed().isEmpty(), qPrintable(s.Form + QStringLiteral(" has no caption")));
            found = found || s.Form == QLatin1String(r.Form);
        }
        QStringList forms;
        for (const Seen &s : std::as_const(seen))
            forms << s.Form + QStringLiteral(" \"") + s.Caption + u'"';
        QVERIFY2(found, qPrintable(QStringLiteral("%1 not shown; shown: %2").arg(QLatin1String(r.Form), forms.join(u','))));
        QVERIFY2(!r.Inside || insideDone, "the form around it was not shown");
        QCOMPARE(script.unexpected(), 0);
        Help::Instance().Quit();
    }
};

TAVRION_TEST_MAIN(TestCaptions)
// Every form of the program is opened from a main window of its own: the
// rows run in three parts.
TAVRION_TEST_ROW_GROUPS(everyFormHasACaption, 3)
#include "tst_captions.moc"
