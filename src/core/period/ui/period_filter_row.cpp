/*
 * Shows a date box and a period drop-down, and carries what the user does in them to the
 * PeriodFilter given at construction. A drop-down choice runs through choose() and a tap on a date
 * through selectDate(). Both change the filter first, then redraw from it with showFilter(), and
 * then emit changed() with the filter's answer on whether to refresh. The policy read in the
 * constructor decides between one range label and a pair, and the later methods test m_range to
 * tell which was built.
 */
#include "core/period/ui/period_filter_row.h"

#include "core/documents/format/number_format.h"
#include "core/platform/clock.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/filter_dropdown_button.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/pos_date_picker.h"
#include "core/l10n/s.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace orvella {

namespace {

const QColor kInk(0x24, 0x36, 0x42);
const QColor kBorder(0xD8, 0xD8, 0xD8);

// A label that reports a left click to the row.
class TapLabel final : public QLabel
{
public:
    TapLabel(std::function<void()> onTap, QWidget* parent)
        : QLabel(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setTextFormat(Qt::PlainText);
        setMinimumWidth(10);
        // The ignored width keeps the text out of the layout's sums, so a long date is shortened
        // instead of widening the box, and eliding doesn't set off another resize.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A pressed widget keeps receiving the mouse, so the release can fall outside it; such a
        // release doesn't count as a tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
        QLabel::mouseReleaseEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        elide();
    }

public:
    void setFullText(const QString& text)
    {
        // The whole text is kept beside the shortened one, so a wider label can show it again and
        // fullText() never returns an ellipsis added by elide().
        m_full = text;
        elide();
    }
    const QString& fullText() const { return m_full; }

private:
    void elide() { setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width()))); }

    std::function<void()> m_onTap;
    QString m_full;
};

TapLabel* tapLabel(QLabel* label)
{
    // The cast holds only for labels created as TapLabel in the row's constructor. The class has
    // no Q_OBJECT, so qobject_cast can't check it.
    return static_cast<TapLabel*>(label);
}

} // namespace

PeriodFilterRow::PeriodFilterRow(PeriodFilter& filter, QList<PeriodLabel> labels, Clock* clock, int height,
                                 QWidget* parent)
    : QWidget(parent)
    , m_filter(filter)
    , m_labels(std::move(labels))
    , m_clock(clock)
{
    setObjectName(QStringLiteral("periodFilterRow"));
    auto* row = ui::row(this, {0, 0, 0, 0}, 12);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("periodDateBox"));
    box->setFixedHeight(height);
    // Half the height as radius rounds the ends fully: a height of 40 gives 20px.
    box->setStyleSheet(QStringLiteral("#periodDateBox { background: white; border: 1px solid %1; border-radius: %2px; }"
                                      "#periodDateBox QLabel { color: %3; font-size: 14px; font-weight: 500; }")
                           .arg(kBorder.name())
                           .arg(height / 2)
                           .arg(kInk.name()));
    auto* inside = ui::row(box, {height / 3, 0, height / 3, 0}, 6);
    auto* icon = new QLabel(box);
    icon->setPixmap(line_icons::calendar(18, kInk));
    inside->addWidget(icon);
    // The tap handlers hold a guarded pointer, which turns null once the row is destroyed.
    QPointer<PeriodFilterRow> self(this);
    if (m_filter.policy().customSwitch == PeriodFilterPolicy::CustomSwitch::StartOnly) {
        // The returned task is dropped on purpose of the call: a QCoro task starts at once and
        // runs on without its handle.
        m_range = new TapLabel([self] {
            if (self)
                self->selectDate(PeriodFilter::End::Start);
        }, box);
        m_range->setObjectName(QStringLiteral("periodRange"));
        inside->addWidget(m_range, 1);
    } else {
        m_from = new TapLabel([self] {
            if (self)
                self->selectDate(PeriodFilter::End::Start);
        }, box);
        m_from->setObjectName(QStringLiteral("periodFrom"));
        m_to = new TapLabel([self] {
            if (self)
                self->selectDate(PeriodFilter::End::Finish);
        }, box);
        m_to->setObjectName(QStringLiteral("periodTo"));
        m_to->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* dash = new QLabel(QStringLiteral("-"), box);
        inside->addWidget(m_from, 1);
        inside->addWidget(dash);
        inside->addWidget(m_to, 1);
    }
    row->addWidget(box, 3);

    QList<FilterDropdownItem> items;
    for (const PeriodLabel& label : std::as_const(m_labels))
        items.append({label.key, label.label});
    m_chooser = new FilterDropdownButton(
        items, m_filter.selectedPeriod(), {},
        QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: %2px; padding: 0 12px;"
                       " color: %3; }")
            .arg(kBorder.name())
            .arg(height / 2)
            .arg(kInk.name()),
        height, 24, QString(), this);
    m_chooser->setObjectName(QStringLiteral("periodChooser"));
    // A value without text arrives as an empty string, which choose() ignores.
    connect(m_chooser, &FilterDropdownButton::changed, this, [this](const QVariant& value) { choose(value.toString()); });
    row->addWidget(m_chooser, 2);
    // The labels have no text until this call, which needs both them and the chooser to exist.
    showFilter();
}

QDateTime PeriodFilterRow::now() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

void PeriodFilterRow::showFilter()
{
    const S& s = S::of(this);
    const QLocale locale = messageLocale();
    using End = PeriodFilter::End;
    if (m_range) {
        // The single label shows days only when both ends are set, such as "04 Mar - 10 Mar". With
        // one end set it still shows the translated messages, whatever the placeholder policy
        // says.
        const bool both = m_filter.periodStart() && m_filter.periodEnd();
        const QString text = both ? locale.toString(m_filter.periodStart()->date(), QStringLiteral("dd MMM"))
                + QStringLiteral(" - ") + locale.toString(m_filter.periodEnd()->date(), QStringLiteral("dd MMM"))
                                  : s.from() + QStringLiteral(" - ") + s.to();
        tapLabel(m_range)->setFullText(text);
    } else {
        tapLabel(m_from)->setFullText(m_filter.shownDate(End::Start, locale, s));
        tapLabel(m_to)->setFullText(m_filter.shownDate(End::Finish, locale, s));
    }
    // A tap or a pick may have switched the period, so the drop-down has to follow the filter.
    m_chooser->setSelectedValue(m_filter.selectedPeriod());
}

void PeriodFilterRow::choose(const QString& key)
{
    // The filter ignores an empty key too, but returning here also avoids a needless changed()
    // signal.
    if (key.isEmpty())
        return;
    const bool refresh = m_filter.choose(key, now());
    showFilter();
    // Emitted even when no refresh is due, since the chosen period or the dates may have changed.
    emit changed(refresh);
}

QCoro::Task<void> PeriodFilterRow::selectDate(PeriodFilter::End end)
{
    if (m_filter.policy().pickOnlyWhileCustom && !m_filter.isCustomPeriod())
        co_return;
    QPointer<PeriodFilterRow> self(this);
    // This must be a copy: selectedPeriod() returns a reference to the string that tap() may
    // overwrite.
    const QString before = m_filter.selectedPeriod();
    m_filter.tap(end);
    // The switch is shown and reported before the picker opens, and it stays in place if no day is
    // picked.
    if (m_filter.selectedPeriod() != before) {
        showFilter();
        emit changed(false);
    }
    const QDate today = now().date();
    const std::optional<QDateTime>& current = m_filter.date(end);
    // The picker opens on the end's present day, or on today when that end is unset.
    const QDate initial = current ? current->date() : today;
    const std::optional<QDate> picked = co_await showPosDatePicker(this, PeriodFilter::firstPickable(), initial, today);
    // The row may be destroyed while the picker is open, so self is tested before any member is
    // touched.
    if (!self || !picked)
        co_return;
    const bool refresh = m_filter.pick(end, *picked);
    showFilter();
    emit changed(refresh);
}

QString PeriodFilterRow::shownFrom() const
{
    // With the single label, shownFrom() and shownTo() both return the whole range text.
    return tapLabel(m_range ? m_range : m_from)->fullText();
}

QString PeriodFilterRow::shownTo() const
{
    return tapLabel(m_range ? m_range : m_to)->fullText();
}

} // namespace orvella
