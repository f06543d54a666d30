/*
 * Makes the form's input widgets, finds them again by key and runs the date and time pickers. The
 * constructor builds the whole page at once; each line edit and drop-down made here goes into
 * m_fields, where line(), combo() and chosen() look it up. A chosen day is held twice, as a QDate
 * in m_days for calculation and as text in its line edit. Clicks and keys on a picker line pass
 * through eventFilter() to openPicker(); a picked day comes back through setDay(), and followDay()
 * then updates the fields derived from it.
 */
#include "core/ui/layout_kit.h"
#include "hrm/ui/hrm_form_page.h"
#include "hrm/ui/hrm_form_parts.h"

#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/time_picker.h"
#include "hrm/logic/day_time.h"
#include "hrm/logic/hrm_rules.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace orvella::hrm {

using form::latin;
using form::selectValue;

// m_form refers to the module's own description and m_container to the caller's object, so both
// must outlive the page. build() reads m_form and m_record, hence it runs after they are set.
HrmFormPage::HrmFormPage(
    state::ProviderContainer& container, ModuleId module, std::optional<HrmRecord> record, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_module(module)
    , m_form(hrm::module(module).form)
    , m_record(std::move(record))
{
    build();
}

HrmFormPage::~HrmFormPage() = default;

// The page was built with the system's clock, so the payroll years are listed anew. The year
// chosen before is selected again by value, and nothing is chosen if the new list lacks it.
void HrmFormPage::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    for (const FormField& entry : m_form.fields) {
        if (entry.wordsFrom != Words::PayrollYears)
            continue;
        auto* years = combo(latin(entry.key));
        const QVariant current = years->currentData();
        years->clear();
        for (const QString& year : payrollYears(this->today()))
            years->addItem(year, year);
        selectValue(years, current);
    }
}

QDate HrmFormPage::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

QString HrmFormPage::message() const
{
    return m_message->text();
}

QLineEdit* HrmFormPage::line(const QString& key) const
{
    return qobject_cast<QLineEdit*>(m_fields.value(key));
}

QComboBox* HrmFormPage::combo(const QString& key) const
{
    return qobject_cast<QComboBox*>(m_fields.value(key));
}

QVariant HrmFormPage::chosen(const QString& key) const
{
    QComboBox* box = combo(key);
    return box && box->currentIndex() >= 0 ? box->currentData() : QVariant();
}

std::optional<QDate> HrmFormPage::dayOf(const QString& key) const
{
    if (!m_days.contains(key))
        return std::nullopt;
    return m_days.value(key);
}

// The layout makes input a child of the cell. showDependents() and addListError() go from input to
// cell through parentWidget().
QWidget* HrmFormPage::labelled(const QString& label, QWidget* input)
{
    auto* cell = new QWidget(this);
    auto* column = ui::column(cell, {0, 0, 0, 0}, 4);
    auto* caption = new QLabel(label, cell);
    caption->setTextFormat(Qt::PlainText);
    ui::setTextLook(caption, 13, 600, QColor(0x374151));
    column->addWidget(caption);
    column->addWidget(input);
    input->setMinimumHeight(40);
    return cell;
}

void HrmFormPage::addRow(const QList<QWidget*>& cells)
{
    auto* row = ui::row(nullptr, 16);
    for (QWidget* cell : cells)
        row->addWidget(cell, 1);
    m_column->addLayout(row);
}

QLineEdit* HrmFormPage::addText(const QString& key, const QString& label, const QString& hint, bool readOnly)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("field_") + key);
    edit->setPlaceholderText(hint);
    edit->setReadOnly(readOnly);
    m_fields.insert(key, edit);
    addRow({ labelled(label, edit) });
    return edit;
}

QComboBox* HrmFormPage::addCombo(const QString& key, const QString& label, const QString& placeholder,
    const QList<QPair<QString, QVariant>>& items)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("field_") + key);
    box->setPlaceholderText(placeholder);
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    // Qt selects the first entry added to an empty box; without this line it would pass for a
    // choice and the placeholder would not show.
    box->setCurrentIndex(-1);
    m_fields.insert(key, box);
    addRow({ labelled(label, box) });
    return box;
}

QLineEdit* HrmFormPage::addTime(const QString& key, const QString& label, const QString& hint)
{
    QLineEdit* edit = addText(key, label, hint, true);
    edit->installEventFilter(this);
    edit->setProperty("hrmPicker", QStringLiteral("time"));
    return edit;
}

QLineEdit* HrmFormPage::addDay(
    const QString& key, const QString& label, const QString& hint, QDate first, QDate last)
{
    QLineEdit* edit = addText(key, label, hint, true);
    edit->installEventFilter(this);
    edit->setProperty("hrmPicker", QStringLiteral("day"));
    edit->setProperty("hrmKey", key);
    m_dayRanges.insert(edit, { first, last });
    QAction* calendar
        = edit->addAction(QIcon(line_icons::calendar(18, ui::role::kNeutral)), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("calendar_") + key);
    calendar->setToolTip(label);
    // The icon is a button of its own inside the line edit, so a click on it does not reach
    // eventFilter() as a click on the line does.
    connect(calendar, &QAction::triggered, this, [this, edit] { openPicker(edit); });
    return edit;
}

// Returning true ends the event here, so Return opens the picker and the line edit does not emit
// returnPressed. Other keys, such as Tab, pass on.
bool HrmFormPage::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && edit->property("hrmPicker").isValid()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            openPicker(edit);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
                openPicker(edit);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HrmFormPage::openPicker(QLineEdit* edit)
{
    QPointer<HrmFormPage> self(this);
    QPointer<QLineEdit> target(edit);
    if (edit->property("hrmPicker").toString() == u"time") {
        [[maybe_unused]] auto task = setTime(edit, this);
        return;
    }
    const auto [first, last] = m_dayRanges.value(edit);
    const QString fieldKey = edit->property("hrmKey").toString();
    const QDate initial = m_days.contains(fieldKey) ? m_days.value(fieldKey) : today();
    [[maybe_unused]] auto task
        = [](QPointer<HrmFormPage> page, QString key, QDate a, QDate b, QDate start) -> QCoro::Task<void> {
        auto picked = showPosDatePicker(page, a, start, b);
        const auto day = co_await picked;
        if (page && day)
            page->setDay(key, *day);
    }(self, fieldKey, first, last, initial);
}

void HrmFormPage::setDay(const QString& fieldKey, QDate day)
{
    QLineEdit* edit = line(fieldKey);
    if (!edit)
        return;
    // Stored first, because followDay() reads m_days to work out the number of days.
    m_days.insert(fieldKey, day);
    edit->setText(daytime::formDay(day));
    followDay(fieldKey, day);
}

void HrmFormPage::followDay(const QString& dayKey, QDate day)
{
    for (const FormField& entry : m_form.fields) {
        const bool fromThis = latin(entry.from) == dayKey;
        const QString fieldKey = latin(entry.key);
        switch (entry.derive) {
        case Derive::None:
            break;
        case Derive::MonthOf:
            if (fromThis)
                line(fieldKey)->setText(daytime::capitalised(daytime::englishMonth(day)));
            break;
        case Derive::DaysFromTo:
            if (fromThis || latin(entry.to) == dayKey) {
                const auto start = dayOf(latin(entry.from));
                const auto end = dayOf(latin(entry.to));
                line(fieldKey)->setText(start && end ? QString::number(leaveDays(*start, *end)) : QString());
            }
            break;
        case Derive::NotBefore:
            // Moves an unset or earlier day up to the new one: when the first day becomes 10
            // March, an end of 5 March becomes 10 March and one of 15 March stays. The nested
            // setDay() runs followDay() for the moved day too, so a day count taken from the old
            // end is worked out again. An equal day is not moved, which ends the recursion.
            if (fromThis && (!m_days.contains(fieldKey) || m_days.value(fieldKey) < day))
                setDay(fieldKey, day);
            break;
        }
    }
}

} // namespace orvella::hrm
