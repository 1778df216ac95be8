/*
 * Implements an edit with arrows, a group of radio buttons and a set of named tab pages, together
 * with the help call that dialogs share. In the edit the text leads: the position is parsed from
 * it on demand, and the stored position serves when the text is no number. In the radio group an
 * item's place in the list is also its button id, and checking a button is what updates the index
 * and emits Click. Pages are found by their object names.
 */
#include "platform/FormParts.h"

#include "platform/Help.h"
#include "platform/ProgramFolder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace platform {

void ShowMoravelTopic(int Context)
{
    Help &help = Help::Instance();
    help.SetHelpFile(ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
    help.Context(Context);
    // The Help instance is shared, so without this the next topic asked for by a dialog would be
    // looked up in the main file.
    help.SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
}

// ----- Edit with up-down -----------------------------------------------------------------------

TUpDownEdit::TUpDownEdit(QWidget *Parent) : QAbstractSpinBox(Parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    // Connected after the first setText, so construction emits no Change. Setting a text equal to
    // the current one emits none either, because QLineEdit signals only real changes.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        updateGeometry();
        update(); // the arrows follow the position
        Q_EMIT Change();
    });
}

QString TUpDownEdit::Text() const { return lineEdit()->text(); }

void TUpDownEdit::SetText(const QString &Text)
{
    // QLineEdit would cut a text longer than its limit, so the limit grows first.
    if (Text.size() > lineEdit()->maxLength())
        lineEdit()->setMaxLength(int(Text.size()));
    lineEdit()->setText(Text);
}

int TUpDownEdit::MaxLength() const { return lineEdit()->maxLength(); }

// Only the inner line edit becomes read-only. The spin box's own isReadOnly() stays false, and
// stepEnabled() tests that one, so the arrows keep working.
void TUpDownEdit::SetEditReadOnly(bool On) { lineEdit()->setReadOnly(On); }

void TUpDownEdit::SetMaxLength(int Length)
{
    lineEdit()->setMaxLength(Length);
    updateGeometry();
}

// A minimum above the maximum pulls the maximum up: SetMin(150) on 0..100 gives 150..150. SetMax
// lowers the minimum in the same way.
void TUpDownEdit::SetMin(int Value) { SetRange(Value, std::max(Value, m_max)); }

void TUpDownEdit::SetMax(int Value) { SetRange(std::min(m_min, Value), Value); }

void TUpDownEdit::SetRange(int Min, int Max)
{
    m_min = Min;
    // A reversed range collapses onto Min (10..5 becomes 10..10), because std::clamp needs its low
    // bound not above its high one. The text is left as it is.
    m_max = std::max(Min, Max);
    m_position = std::clamp(m_position, m_min, m_max);
    update();
}

int TUpDownEdit::Position() const
{
    bool ok = false;
    const int n = Text().trimmed().toInt(&ok);
    // In 0..100 the text "250" reads as 100. Empty text, or a number too large for int, gives
    // m_position, which reading never updates: it holds what was last set or stepped.
    return ok ? std::clamp(n, m_min, m_max) : m_position;
}

void TUpDownEdit::SetPosition(int Value)
{
    m_position = std::clamp(Value, m_min, m_max);
    lineEdit()->setText(QString::number(m_position));
}

void TUpDownEdit::stepBy(int Steps)
{
    // The sum is made in 64 bits, so a step near the limits of int cannot overflow before it is
    // clamped.
    const qint64 p = qint64(Position()) + Steps;
    SetPosition(int(std::clamp<qint64>(p, m_min, m_max)));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TUpDownEdit::stepEnabled() const
{
    if (isReadOnly() || !isEnabled())
        return StepNone;
    const int p = Position();
    StepEnabled e = StepNone;
    if (p < m_max)
        e |= StepUpEnabled;
    if (p > m_min)
        e |= StepDownEnabled;
    return e;
}

QSize TUpDownEdit::sizeHint() const
{
    // The style may change the font, so it must be applied before the text is measured.
    ensurePolished();
    // Room for the longest text it takes (at most 8 characters wide), and
    // for the arrows.
    const int chars = std::clamp(lineEdit()->maxLength(), 1, 8);
    const QFontMetrics fm(font());
    // One digit more than the limit is measured: a maximum length of 3 gives the width of four
    // zeros plus 4 pixels.
    const QSize text(fm.horizontalAdvance(QString(chars + 1, u'0')) + 4, lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize TUpDownEdit::minimumSizeHint() const { return sizeHint(); }

// ----- Radio group -----------------------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget *Parent) : QGroupBox(Parent)
{
    m_buttons = new QButtonGroup(this);
    m_grid = new QGridLayout(this);
    // A change of choice toggles two buttons, one off and one on; only the one switched on counts,
    // so Click comes once.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int Id, bool Checked) {
        if (Checked && Id != m_index) {
            m_index = Id;
            Q_EMIT Click();
        }
    });
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *b : m_items)
        items << b->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList &Items)
{
    // An index beyond the new list becomes -1: with item 4 chosen and three new items, the choice
    // is cleared at the end and Click is emitted.
    const int keep = m_index < Items.size() ? m_index : -1;
    // Buttons are removed and added at the end only, so ids stay equal to positions and the
    // remaining buttons keep their checked state.
    while (m_items.size() > Items.size())
        delete m_items.takeLast();
    while (m_items.size() < Items.size()) {
        auto *b = new QRadioButton(this);
        // The name is built from the group's own name at this moment, so the group must be named
        // before it gets items.
        b->setObjectName(objectName() + QStringLiteral("Item") + QString::number(m_items.size()));
        m_buttons->addButton(b, int(m_items.size()));
        m_items << b;
    }
    for (qsizetype i = 0; i < Items.size(); ++i)
        m_items[i]->setText(Items[i]);
    Arrange();
    if (keep != m_index)
        SetItemIndex(keep);
}

void TRadioGroup::SetColumns(int Columns)
{
    // Arrange divides by the column count, so it must be at least 1.
    m_columns = std::max(1, Columns);
    Arrange();
}

void TRadioGroup::Arrange()
{
    for (QRadioButton *b : m_items)
        m_grid->removeWidget(b);
    const int count = int(m_items.size());
    // Rounded up: 5 items in 2 columns make 3 rows, with items 0 to 2 in the first column and 3
    // and 4 in the second.
    const int rows = std::max(1, (count + m_columns - 1) / m_columns);
    for (int i = 0; i < count; ++i)
        m_grid->addWidget(m_items[i], i % rows, i / rows);
}

int TRadioGroup::ItemIndex() const { return m_index; }

void TRadioGroup::SetItemIndex(int Index)
{
    if (Index < -1 || Index >= m_items.size())
        Index = -1;
    if (Index == m_index)
        return;
    if (Index >= 0) {
        m_items[Index]->setChecked(true); // emits Click
        return;
    }
    // No item chosen: an exclusive group keeps its checked button.
    m_buttons->setExclusive(false);
    // The toggle handler ignores buttons being switched off, so the index and Click are handled by
    // hand below.
    for (QRadioButton *b : m_items)
        b->setChecked(false);
    m_buttons->setExclusive(true);
    m_index = -1;
    Q_EMIT Click();
}

QRadioButton *TRadioGroup::Button(int Index) const
{
    return Index >= 0 && Index < m_items.size() ? m_items[Index] : nullptr;
}

// ----- Page control ----------------------------------------------------------------------------

TPageControl::TPageControl(QWidget *Parent) : QTabWidget(Parent) {}

QWidget *TPageControl::AddPage(const char *Name, const QString &Caption)
{
    // Created without a parent; addTab gives the page to the tab widget, which then owns it.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(Name));
    addTab(page, Caption);
    return page;
}

QWidget *TPageControl::Page(const QString &Name) const
{
    // When names repeat, the first page in tab order is returned.
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == Name)
            return widget(i);
    return nullptr;
}

void TPageControl::SetActivePage(QWidget *Page)
{
    // A null page, or one that is not in this control, leaves the current page shown.
    if (Page && indexOf(Page) >= 0)
        setCurrentWidget(Page);
}

void TPageControl::SetPageCaption(QWidget *Page, const QString &Caption)
{
    const int i = indexOf(Page);
    if (i >= 0)
        setTabText(i, Caption);
}

} // namespace platform
