/*
 * Lets the user edit a time on a card in an overlay dialog and hands the choice back through
 * coroutines. setTime turns the field's text into a start time, awaits showPosTimePicker and
 * writes the result back. The card knows nothing of the field or the dialog and reports only
 * through its two signals.
 */
#include "core/widgets/time_picker.h"

#include "core/platform/clock.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/picked_value.h"
#include "core/widgets/picker_buttons.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/time_text.h"
#include "core/widgets/widget_colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

namespace {
QString localTimeFormat()
{
    // The locale's own short format; the neutral locale gets the English 12-hour one.
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("h:mm AP");
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Drops a seconds part written with a colon, so the editor offers hours and minutes.
    format.remove(QStringLiteral(":ss"));
    return format;
}
} // namespace

TimePickerDialog::TimePickerDialog(QTime initial, QWidget* parent)
    : QWidget(parent), _editor(nullptr)
{
    setObjectName(QStringLiteral("timePickerDialog"));
    auto* card = RoundedCard::alone(this, {16, 16, 16, 16}, Qt::white, 20);
    card->setFixedWidth(300);
    auto* column = ui::column(card, {24, 20, 16, 12});
    auto* title = new QLabel(QStringLiteral("Select time"), card);
    title->setFont(wc::font(12, 500));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kSlate.name()));
    column->addWidget(title);
    _editor = new QTimeEdit(initial, card);
    _editor->setObjectName(QStringLiteral("timePickerEdit"));
    _editor->setDisplayFormat(localTimeFormat());
    _editor->setFont(wc::font(28, 600));
    _editor->setStyleSheet(QStringLiteral("QTimeEdit { color: %1; background: %2; border: none;"
                                          " border-radius: 8px; padding: 8px; }")
                               .arg(wc::kSidebar.name(), wc::kBorder.name()));
    column->addWidget(_editor);
    // Both pointers are filled in by create, which therefore has to run before the connects below.
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    column->addLayout(picker_buttons::create(card, QStringLiteral("timePicker"), &cancel, &ok));
    connect(cancel, &QPushButton::clicked, this, &TimePickerDialog::cancelled);
    // The time is read at the click, so the signal carries the latest edit.
    connect(ok, &QPushButton::clicked, this, [this] { Q_EMIT confirmed(_editor->time()); });
}

QCoro::Task<std::optional<QTime>> showPosTimePicker(QWidget* context, QTime initial)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, true);
    co_return co_await pickedValue<QTime>(dialog, new TimePickerDialog(initial));
}

QCoro::Task<void> setTime(QLineEdit* controller, QWidget* context, const Clock* clock)
{
    // The coroutine is suspended while the dialog is open, and the field can be destroyed in that
    // time; the QPointer then turns null, where the raw pointer would dangle.
    QPointer<QLineEdit> field = controller;
    const QTime now = clock ? clock->now().time() : QTime::currentTime();
    // The fallback time loses its seconds, so 14:35:20 starts the picker at 14:35.
    const QTime start = time_text::parse(field ? field->text() : QString(), QTime(now.hour(), now.minute()));
    const std::optional<QTime> chosen = co_await showPosTimePicker(context, start);
    // Both are tested after the wait: chosen is empty when nothing was picked, field is null when
    // the line edit is gone.
    if (chosen && field)
        field->setText(time_text::format(*chosen));
}

} // namespace orvella
