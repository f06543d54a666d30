/*
 * Builds the labelled input rows of an HR form and turns clicks on its read-only time and day
 * fields into pickers. addText and addCombo file each input in m_fields under its key, and line()
 * and combo() fetch it back from there. A picked day travels from eventFilter through openPicker
 * to setDay, which stores the QDate in m_days, writes the shown text and fills the fields that
 * depend on it. dayOf answers from m_days and not from the text, so a day has to be set through
 * setDay to count.
 */
#include "hrm/screens/hrm_form_page.h"
#include "hrm/screens/hrm_form_parts.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/platform/plugin_registry.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/time_picker.h"
#include "hrm/models/day_time.h"
#include "hrm/models/hrm_providers.h"
#include "hrm/models/hrm_repo.h"
#include "hrm/models/hrm_rules.h"
#include "core/l10n/s.h"
#include "core/payments/multi_payment_widget.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace orvella::hrm {

using form::key;
using form::selectValue;

HrmFormPage::HrmFormPage(
    state::ProviderContainer& container, ModuleId module, std::optional<HrmRecord> record, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_module(module)
    , m_record(std::move(record))
{
    build();
}

HrmFormPage::~HrmFormPage() = default;

// The constructor has already run build() by the time a caller can replace the clock, so the
// payroll years, which depend on today, are filled again here.
void HrmFormPage::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    if (m_module == ModuleId::Payroll) {
        auto* years = combo(QStringLiteral("payemnt_year"));
        // Read before clear(), which drops the choice together with the entries.
        const QVariant chosen = years->currentData();
        years->clear();
        for (const QString& year : payrollYears(this->today()))
            years->addItem(year, year);
        selectValue(years, chosen);
    }
}

QDate HrmFormPage::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

// Also holds the text when refuseAt has hidden the label and shown the message under a field
// instead.
QString HrmFormPage::message() const
{
    return m_message->text();
}

// Null for an unknown key and for a key that belongs to a drop-down; callers use this to test
// whether the form has such a field.
QLineEdit* HrmFormPage::line(const QString& key) const
{
    return qobject_cast<QLineEdit*>(m_fields.value(key));
}

QComboBox* HrmFormPage::combo(const QString& key) const
{
    return qobject_cast<QComboBox*>(m_fields.value(key));
}

std::optional<QDate> HrmFormPage::dayOf(const QString& key) const
{
    if (!m_days.contains(key))
        return std::nullopt;
    return m_days.value(key);
}

// Adding the input to the column makes the cell its parent. refuseAt relies on this to find the
// place under a field for its message.
QWidget* HrmFormPage::labelled(const QString& label, QWidget* input)
{
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label, cell);
    caption->setTextFormat(Qt::PlainText);
    caption->setStyleSheet(QStringLiteral("color: #374151; font-size: 13px; font-weight: 600;"));
    column->addWidget(caption);
    column->addWidget(input);
    input->setMinimumHeight(40);
    return cell;
}

void HrmFormPage::addRow(const QList<QWidget*>& cells)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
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

QComboBox* HrmFormPage::addCombo(
    const QString& key, const QString& label, const QList<QPair<QString, QVariant>>& items)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("field_") + key);
    // The parameter named key hides the catalogue function of the same name, hence the full
    // qualification.
    box->setPlaceholderText(key == QStringLiteral("status") && m_module == ModuleId::Designations
            ? ::orvella::hrm::key("select")
            : ::orvella::hrm::key("selectOne"));
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    // Index -1 means that nothing is chosen; save() treats it as a missing value.
    box->setCurrentIndex(-1);
    m_fields.insert(key, box);
    addRow({ labelled(label, box) });
    return box;
}

QLineEdit* HrmFormPage::addTime(const QString& key, const QString& label, const QString& hint)
{
    // Read-only, so the text can only come from the picker or from code; the event filter and the
    // property below make the field open it.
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
    // openPicker gets only the edit, so the allowed range is kept by edit and the field key
    // travels as a property.
    m_dayRanges.insert(edit, { first, last });
    QAction* calendar = edit->addAction(
        QIcon(line_icons::calendar(18, QColor(0x6B, 0x72, 0x80))), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("calendar_") + key);
    calendar->setToolTip(label);
    // The icon is a button of its own inside the edit, so its clicks do not pass the edit's event
    // filter and need this connection.
    connect(calendar, &QAction::triggered, this, [this, edit] { openPicker(edit); });
    return edit;
}

// Opens the picker on mouse release, or on Return, Enter or Space for keyboard users, and swallows
// that event. Other keys, such as Tab, go on to the edit.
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
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine and outlive the lambda object, while captures would not. The page
    // may be destroyed while the picker is open, so the QPointer is tested after the wait; a
    // cancelled picker gives no day and changes nothing.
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
    // Stored before the dependent fields are updated, since updateLeaveDays and the holiday rule
    // below read m_days.
    m_days.insert(fieldKey, day);
    edit->setText(daytime::formDay(day));
    if (m_module == ModuleId::Attendance && fieldKey == u"date")
        line(QStringLiteral("month"))->setText(daytime::capitalised(daytime::englishMonth(day)));
    if (m_module == ModuleId::LeaveRequests)
        updateLeaveDays();
    // A holiday's end follows its start when it is unset or earlier: with an end of 8 March,
    // picking 10 March as start moves the end to 10 March, while an end of 12 March stays. The
    // nested call has the key end_date, so it goes no deeper.
    if (m_module == ModuleId::Holidays && fieldKey == u"start_date"
        && !m_days.contains(QStringLiteral("end_date")))
        setDay(QStringLiteral("end_date"), day);
    else if (m_module == ModuleId::Holidays && fieldKey == u"start_date"
        && m_days.value(QStringLiteral("end_date")) < day)
        setDay(QStringLiteral("end_date"), day);
}

// Recomputes both derived fields from m_days. The duration stays empty until both days are known,
// while the month needs only the start.
void HrmFormPage::updateLeaveDays()
{
    const auto start = dayOf(QStringLiteral("start_date"));
    const auto end = dayOf(QStringLiteral("end_date"));
    line(QStringLiteral("leave_duration"))
        ->setText(start && end ? QString::number(leaveDays(*start, *end)) : QString());
    line(QStringLiteral("month"))
        ->setText(start ? daytime::capitalised(daytime::englishMonth(*start)) : QString());
}

} // namespace orvella::hrm
