// The form commands: the form-element dialog on the page of the control
// chosen, and the FORM tag dialog around the selection.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/CommandSender.h"
#include "dialogs/structure/Forme.h"
#include "dialogs/structure/boites.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "scripting/events.h"

#include <memory>

using namespace platform;

void TMainForm::ElementsClick(QObject *Sender)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    // The control goes in at the caret.
    SetEditorSelLength(0);
    std::unique_ptr<TBoitesFrm> form(new TBoitesFrm(this));
    BoitesFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { BoitesFrm = nullptr; }
    } formVariable;
    // The control's event codes are held here, for the one showing.
    ScopedEventsFrm events(form.get());

    // The page and sub-kind of the command: its menu item, or its icon-bar
    // button by the button's hint.
    const struct
    {
        const char *Item;
        const char *Hint;
        QWidget *Page;
        quint8 SubKind;
    } commands[] = {
        {"Botecoche1", "CheckBox", form->TabSheet1, 0},
        {"Botedeslection1", "RadioButton", form->TabSheet2, 0},
        {"Boteliste1", "ListBox", form->TabSheet3, 0},
        {"Botelistemenudroulant1", "ComboBox", form->TabSheet4, 0},
        {"BoiteTexte", "Text", form->TabSheet6, 0},
        {"BoitePasse", "Password", form->TabSheet6, 1},
        {"Botedetextemultiligne1", "TextArea", form->TabSheet5, 0},
        {"Bouton1", "Button", form->TabSheet7, 0},
        {"BoutonReco", "Reset Button", form->TabSheet7, 1},
        {"BoutonSoum", "Submit Button", form->TabSheet7, 2},
        {"Entrecache1", "Hidden Entry", form->TabSheet8, 0},
        {"FileForm1", "File Attach", form->TabSheet9, 0},
    };
    form->BoitesPgCtrl->SetActivePage(form->TabSheet1);
    for (const auto &c : commands)
        if (app::IsCommand(Sender, Item(QLatin1String(c.Item)), QLatin1String(c.Hint))) {
            form->BoitesPgCtrl->SetActivePage(c.Page);
            form->SubKind = c.SubKind;
            break;
        }
    ShowModal(form.get());
}

void TMainForm::FormClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    // The selection stays: the dialog puts the FORM around it.
    std::unique_ptr<TFormeFrm> form(new TFormeFrm(this));
    FormeFrm = form.get();
    ShowModal(form.get());
    FormeFrm = nullptr;
}
