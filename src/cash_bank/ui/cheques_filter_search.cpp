/*
 * Builds a bar of a search field and a period chip over one filter state, m_state. A change of the
 * text goes into that state and out through the callback at once. A period takes a longer way: the
 * sheet's chips and day tiles change only the pending choice, and Apply turns it into the selected
 * one, relabels the chip and reports. The sheet and its day picker are coroutines, so after each
 * wait they check that the widgets they are about to touch still exist.
 */
#include "cash_bank/ui/cheques_filter_search.h"

#include "cash_bank/ui/money_ui.h"
#include "core/period/period_keys.h"
#include "core/platform/clock.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_date_picker.h"
#include "core/l10n/s.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace orvella::cash_bank {

// The order of the members in the class matters here: m_clock is declared before m_state, so now()
// already finds the clock set when it supplies the time for m_state.
ChequesFilterSearch::ChequesFilterSearch(std::function<void(const CashFilterState&)> onFilterChanged,
    QString dateFormat, QStringList timeFilterOptions, Clock* clock, QWidget* parent)
    : QWidget(parent)
    , m_onFilterChanged(std::move(onFilterChanged))
    , m_dateFormat(std::move(dateFormat))
    , m_clock(clock)
    , m_state(timeFilterOptions, now())
{
    setObjectName(QStringLiteral("chequesFilterSearch"));
    auto* row = orvella::ui::row(this, {0, 0, 0, 0});
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("cashSearchField"));
    m_search->setPlaceholderText(S::of(this).searchTransaction());
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    m_search->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid %1; border-radius: 20px; padding: 0 14px; background: white; }")
                                .arg(orvella::ui::role::kBorder.name()));
    // textChanged also fires for a text set by code, for instance through searchField(), so such a
    // change is reported like a typed one.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        const CashFilterState report = m_state.setSearch(text);
        // Calling an empty std::function throws, hence the test; the state has taken the new text
        // either way.
        if (m_onFilterChanged)
            m_onFilterChanged(report);
    });
    row->addWidget(m_search, 1);
    m_chip = ui::secondaryButton(QStringLiteral("📅 ") + chipLabel(m_state.selectedKey()), this, "periodChip");
    connect(m_chip, &QPushButton::clicked, this, [this] { openTimeFilterSheet(); });
    row->addWidget(m_chip);
    auto* find = new QShortcut(QKeySequence::Find, this);
    // With the window as context the shortcut works wherever the focus is in this window, not only
    // inside the bar.
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, m_search, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });
}

QDateTime ChequesFilterSearch::now() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

QString ChequesFilterSearch::chipLabel(const QString& key) const
{
    // The bar's keys run in the order of the period choosers, whose labels they show.
    const qsizetype at = cash_periods::keys().indexOf(key);
    // An unknown key gives -1 and is shown as it is. The labels must be at least as many as the
    // keys, because at() does not check the index in a release build.
    return at >= 0 ? periodLabels(S::of(this)).at(at).label : key;
}

QCoro::Task<void> ChequesFilterSearch::openTimeFilterSheet()
{
    const S& s = S::of(this);
    QPointer<ChequesFilterSearch> self(this);
    // Comes before the first sync(), which reads the pending key and days.
    m_state.openSheet();
    QPointer<OverlayDialog> dialog(new OverlayDialog(this, true, OverlayDialog::Placement::Bottom));
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("periodSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    // The #periodSheet selector keeps the rule to the sheet; a bare rule would also reach the
    // widgets inside it.
    sheet->setStyleSheet(QStringLiteral("#periodSheet { background: white; border-top-left-radius: 18px; border-top-right-radius: 18px; }"));
    sheet->setMinimumWidth(520);
    auto* column = orvella::ui::column(sheet, {24, 12, 24, 20});
    auto* handle = new QWidget(sheet);
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background: #CBD5DC; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->addWidget(ui::plainLabel(QStringLiteral("📅 ") + s.filterByDate(), sheet, QStringLiteral("font-size: 16px; font-weight: 700;")));
    header->addStretch(1);
    auto* close = ui::secondaryButton(QStringLiteral("✕"), sheet, "periodClose");
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->done(); });
    header->addWidget(close);
    column->addLayout(header);

    auto* chips = new QGridLayout;
    QList<QPushButton*> buttons;
    const QStringList keys = cash_periods::keys();
    auto* custom = new QWidget(sheet);
    auto* customRow = orvella::ui::row(custom, {0, 0, 0, 0});
    auto* fromTile = ui::secondaryButton(QString(), custom, "fromDateTile");
    auto* toTile = ui::secondaryButton(QString(), custom, "toDateTile");
    customRow->addWidget(fromTile);
    customRow->addWidget(toTile);
    // Redraws chips and tiles from the pending choice. It holds the address of the button list
    // because the chips take their copies of it while the list is still growing. That list lives
    // in this coroutine's frame, so sync must not run after the function has returned.
    const auto sync = [this, buttons = &buttons, custom, fromTile, toTile, keys, &s] {
        for (qsizetype i = 0; i < buttons->size(); ++i)
            buttons->at(i)->setStyleSheet(keys.at(i) == m_state.pendingKey()
                    ? QStringLiteral("QPushButton { background: %1; color: white; border-radius: 16px; padding: 6px 14px; }").arg(ui::kPrimary.name())
                    : QStringLiteral("QPushButton { background: %1; border-radius: 16px; padding: 6px 14px; }").arg(ui::kSurface.name()));
        custom->setVisible(m_state.pendingKey() == QLatin1String(cash_periods::kCustomDate));
        // The C locale keeps month names in English whatever the system's language; a day not yet
        // chosen shows as a dash.
        const auto shown = [this](const std::optional<QDateTime>& day) {
            return day ? QLocale::c().toString(day->date(), m_dateFormat) : QStringLiteral("—");
        };
        fromTile->setText(s.fromDate() + QStringLiteral(": ") + shown(m_state.pending().from));
        toTile->setText(s.toDate() + QStringLiteral(": ") + shown(m_state.pending().to));
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto* chip = new QPushButton(chipLabel(keys.at(i)), sheet);
        chip->setObjectName(QStringLiteral("periodChip_") + keys.at(i));
        // Four chips to a row: the chip at index 5 lands in row 1, column 1. The buttons are
        // appended in the order of the keys, which sync relies on to match them.
        chips->addWidget(chip, int(i / 4), int(i % 4));
        buttons.append(chip);
        connect(chip, &QPushButton::clicked, sheet, [this, key = keys.at(i), sync] {
            m_state.choosePending(key);
            sync();
        });
    }
    column->addLayout(chips);
    column->addWidget(custom);
    const auto pick = [this, sync, dialog](bool from) -> QCoro::Task<void> {
        // The captures live in the sheet's connection: keep copies in this frame.
        QPointer<ChequesFilterSearch> alive(this);
        const auto refresh = sync;
        const QPointer<OverlayDialog> open = dialog;
        const CashPeriod pending = m_state.pending();
        // The To picker falls back to the From day before today: with From on 10 May and no To, it
        // opens on 10 May.
        const QDate initial = from ? (pending.from ? pending.from->date() : now().date())
                                   : (pending.to ? pending.to->date() : pending.from ? pending.from->date() : now().date());
        auto picking = showPosDatePicker(open ? static_cast<QWidget*>(open) : alive.data(), QDate(2000, 1, 1), initial, QDate(2101, 1, 1));
        const auto picked = co_await picking;
        // Nothing changes when the bar is gone, no day was picked, or the sheet closed meanwhile;
        // refresh() writes to the sheet's widgets, so it needs the sheet open.
        if (!alive || !picked || !open)
            co_return;
        if (from)
            alive->m_state.pickFrom(*picked);
        else
            alive->m_state.pickTo(*picked);
        refresh();
    };
    connect(fromTile, &QPushButton::clicked, sheet, [pick] { pick(true); });
    connect(toTile, &QPushButton::clicked, sheet, [pick] { pick(false); });
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = ui::secondaryButton(s.cancel(), sheet, "periodCancel");
    auto* apply = ui::primaryButton(s.apply(), sheet, "periodApply");
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(); });
    // Only Apply hands over a value; the check after the wait tells it from the other buttons by
    // that, and the 1 itself is not read.
    connect(apply, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    actions->addWidget(cancel);
    actions->addWidget(apply);
    column->addLayout(actions);
    sync();
    const QVariant answer = co_await OverlayDialog::present(dialog, sheet);
    if (!self || !answer.isValid())
        co_return;
    // Uses the time at which Apply was pressed, not the time the sheet was opened. The chip's
    // label is set afterwards because it reads the selected key.
    const CashFilterState report = m_state.apply(now());
    m_chip->setText(QStringLiteral("📅 ") + chipLabel(m_state.selectedKey()));
    if (m_onFilterChanged)
        m_onFilterChanged(report);
}

} // namespace orvella::cash_bank
