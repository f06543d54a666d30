/*
 * Shows a month calendar in a card and returns the picked date to an awaiting caller. The dialog
 * widget only turns user actions into confirmed or cancelled; showPosDatePicker places it in an
 * overlay and passes both to pickedValue, which closes the overlay and yields the result. The
 * calendar holds the selection, and the header label follows it.
 */
#include "core/widgets/pos_date_picker.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/picked_value.h"
#include "core/widgets/picker_buttons.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

// With a range of 5 to 20 May, 1 May gives 5 May, 25 May gives 20 May and 10 May stays. An invalid
// initial date sorts before valid ones and so gives first. Expects first not to be after last.
QDate clampPickerDate(QDate initial, QDate first, QDate last)
{
    if (initial < first)
        return first;
    if (initial > last)
        return last;
    return initial;
}

// Builds the card from top to bottom: header, calendar, buttons. The signals are connected last,
// when the widgets they use exist.
PosDatePickerDialog::PosDatePickerDialog(QDate first, QDate initial, QDate last, QWidget* parent)
    : QWidget(parent), _calendar(nullptr), _header(nullptr)
{
    setObjectName(QStringLiteral("posDatePicker"));
    auto* card = RoundedCard::alone(this, {16, 16, 16, 16}, Qt::white, 20);
    card->setFixedWidth(340);
    // No margin at the top or sides, so the header reaches the card's edges; its upper corners use
    // the card's radius of 20 to follow the same curve.
    auto* column = ui::column(card, {0, 0, 0, 8}, 0);

    auto* header = new RoundedCard(card);
    header->setFill(wc::kSidebar);
    header->setCorners({20, 20, 0, 0});
    auto* headerColumn = ui::column(header, {24, 16, 24, 16});
    auto* caption = new QLabel(QStringLiteral("Select date"), header);
    caption->setFont(wc::font(12, 500));
    caption->setStyleSheet(QStringLiteral("color: white;"));
    _header = new QLabel(header);
    _header->setObjectName(QStringLiteral("datePickerHeader"));
    _header->setFont(wc::font(26, 600));
    _header->setStyleSheet(QStringLiteral("color: white;"));
    headerColumn->addWidget(caption);
    headerColumn->addWidget(_header);
    column->addWidget(header);

    _calendar = new QCalendarWidget(card);
    _calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    _calendar->setDateRange(first, last);
    // Set after the range, and clamped by the same bounds, so the calendar starts on a date that
    // can be chosen.
    _calendar->setSelectedDate(clampPickerDate(initial, first, last));
    _calendar->setGridVisible(false);
    _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    _calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QWidget { background: white; color: %1; }"
                       "QCalendarWidget QAbstractItemView { selection-background-color: %2;"
                       " selection-color: white; outline: none; }"
                       "QCalendarWidget QAbstractItemView:disabled { color: rgba(0,0,0,66); }"
                       "QCalendarWidget QToolButton { color: %1; font-weight: 600; }"
                       "QCalendarWidget #qt_calendar_navigationbar { border-bottom: 1px solid %3; }")
            .arg(wc::kInk.name(), wc::kSidebar.name(), wc::kBorder.name()));
    QTextCharFormat today;
    today.setForeground(wc::kSidebar);
    today.setBackground(wc::withAlpha(wc::kSidebar, 0.12));
    // Marks the day on which the dialog is built; the mark does not move if the dialog stays open
    // past midnight.
    _calendar->setDateTextFormat(QDate::currentDate(), today);
    column->addWidget(_calendar);

    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    auto* buttons = picker_buttons::create(card, QStringLiteral("datePicker"), &cancel, &ok);
    buttons->setContentsMargins(8, 4, 8, 0);
    column->addLayout(buttons);

    connect(_calendar, &QCalendarWidget::selectionChanged, this, &PosDatePickerDialog::showHeader);
    // Activating a day, by double-click or Enter, confirms it without the OK button.
    connect(_calendar, &QCalendarWidget::activated, this, [this](QDate d) { Q_EMIT confirmed(d); });
    connect(cancel, &QPushButton::clicked, this, &PosDatePickerDialog::cancelled);
    connect(ok, &QPushButton::clicked, this,
            [this] { Q_EMIT confirmed(_calendar->selectedDate()); });
    // The initial selection was made before selectionChanged was connected, so the header needs
    // its first text here.
    showHeader();
}

void PosDatePickerDialog::showHeader()
{
    // Gives "Tue, Mar 4" in an English locale; the year is left out.
    _header->setText(QLocale().toString(_calendar->selectedDate(), QStringLiteral("ddd, MMM d")));
}

QCoro::Task<std::optional<QDate>> showPosDatePicker(QWidget* context, QDate firstDate,
                                                    QDate initialDate, QDate lastDate)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, true);
    // A dismissed overlay carries no QDate in its answer, which pickedValue turns into an empty
    // optional, the same as Cancel.
    co_return co_await pickedValue<QDate>(dialog, new PosDatePickerDialog(firstDate, initialDate, lastDate));
}

} // namespace orvella
