/*
 * Shows a picked date in a read-only field and asks the owner what to do with each new one. The
 * constructor wires the calendar button to pick(), which suspends while the date picker is open
 * and then hands the day to the callback as text; the field's own text is not touched here.
 */
#include "products/ui/add_product_date_field.h"

#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/pos_date_picker.h"
#include "products/logic/add_product_dates.h"
#include "products/ui/add_product_widgets.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;
using ap::AddProductField;

QDate todayFor(const QWidget* widget)
{
    if (const AppContext* context = AppContext::of(widget)) {
        if (const Clock* clock = context->service<Clock>(QString::fromLatin1(channels::clock)))
            return clock->now().date();
    }
    return QDate::currentDate();
}

AddProductDateField::AddProductDateField(const QString& name, const QString& label, const QString& hint,
    std::function<void(const QString&)> onPicked, QWidget* parent)
    : QWidget(parent)
    , m_edit(ap::lineEdit(name))
    , m_button(ap::iconButton(ap::Icon::Calendar, ui::role::kAccent, QString()))
    , m_onPicked(std::move(onPicked))
{
    m_edit->setReadOnly(true);
    m_button->setObjectName(name + QStringLiteral("Calendar"));
    auto* field = new AddProductField(label, hint, m_edit, this);
    field->addTrailing(m_button);
    auto* layout = orvella::ui::column(this, {0, 0, 0, 0});
    layout->addWidget(field);
    setFocusProxy(m_edit);
    connect(m_button, &QPushButton::clicked, this, [this] { pick(); });
}

QCoro::Task<void> AddProductDateField::pick()
{
    // A second click while the picker is open returns at once, so one field never has two pickers.
    if (m_picking)
        co_return;
    m_picking = true;
    QPointer<AddProductDateField> self(this);
    auto picking = showPosDatePicker(this, firstPickableDate(), todayFor(this), lastPickableDate());
    const std::optional<QDate> day = co_await picking;
    // The form can be destroyed while the coroutine waits, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    m_picking = false;
    if (day && m_onPicked)
        m_onPicked(pickedDateText(*day));
}

} // namespace orvella::products
