/*
 * Shows a list of tax records as a grid inside a stack of two pages: page 0 is the card for an
 * empty list, page 1 a scroll area around the rows. setRecords is the one way in; it picks the
 * page and, for a list with records, builds a fresh grid through addHeader and addRow. The kind
 * chosen at construction decides the third column and the row icon. Button clicks leave the table
 * as signals carrying the record, and the table itself changes nothing in response.
 */
#include "tax/ui/tax_table.h"

#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/theme_roles.h"
#include "tax/logic/tax_rate_text.h"
#include "tax/ui/flow_layout.h"
#include "tax/ui/tax_icons.h"
#include "tax/ui/tax_style.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::tax {

namespace {

QLabel* headerLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(ui::role::kMuted.name()));
    return label;
}

QWidget* nameCell(TaxIcon icon, const QString& name, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* row = ui::row(cell, {0, 0, 0, 0});
    auto* picture = new QLabel(cell);
    picture->setPixmap(taxIconPixmap(icon, ui::role::kPrimary, 18));
    auto* label = new QLabel(name, cell);
    label->setObjectName(QStringLiteral("taxName"));
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(ui::role::kInk.name()));
    row->addWidget(picture);
    row->addWidget(label, 1);
    return cell;
}

QToolButton* actionButton(TaxIcon icon, QColor color, const QString& name, const QString& tip, QWidget* parent)
{
    return ui::flatIconButton(taxIcon(icon, color), name, parent, 18, tip);
}

} // namespace

TaxTable::TaxTable(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_stack(new QStackedWidget(this))
{
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(m_stack);

    // The empty card has to be added before the scroll area, because setRecords selects the pages
    // by index.
    auto* empty = new QFrame(m_stack);
    empty->setObjectName(QStringLiteral("emptyTable"));
    empty->setMinimumHeight(120);
    empty->setStyleSheet(ui::cardStyleSheet(QStringLiteral("emptyTable"), Qt::white, 12));
    auto* emptyLayout = new QVBoxLayout(empty);
    auto* emptyText = new QLabel(S::of(this).noDataFound(), empty);
    emptyText->setObjectName(QStringLiteral("noDataLabel"));
    l10n::bindText(emptyText, &S::noDataFound);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(ui::role::kMuted.name()));
    emptyLayout->addWidget(emptyText);
    m_stack->addWidget(empty);

    m_scroll = ui::scrollArea(m_stack, QStringLiteral("tableScroll"));
    // With no vertical bar, rows beyond the page height would be out of reach, so setRecords fixes
    // the height to fit them all.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only the rows' rounded box is drawn; the corners around it stay clear.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#tableScroll { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(m_scroll);
    setRecords({});
}

// Replaces the whole content; there is no update of single rows. It may run from a handler of this
// table's own signals, since the old rows are only hidden here and deleted later.
void TaxTable::setRecords(const QList<VatModel>& records)
{
    m_records = records;
    if (records.isEmpty()) {
        // Rows of an earlier fill stay in the hidden scroll area until the next list with records
        // replaces them.
        m_stack->setCurrentIndex(0);
        return;
    }
    // A new rows widget for every fill: cells added to a widget already on screen would stay
    // hidden. The old one goes once control returns (a row's own button may be calling).
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // Made without a parent, because setWidget below takes ownership. The grid is filled first, so
    // the cells are in place when the widget is shown.
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("tableRows"));
    m_rows->setMinimumWidth(kMinimumWidth);
    m_rows->setStyleSheet(ui::cardStyleSheet(QStringLiteral("tableRows"), Qt::white, 12));
    m_grid = ui::grid(m_rows, {16, 12, 16, 12});
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(10);
    m_grid->setColumnStretch(0, 3);
    m_grid->setColumnStretch(1, 2);
    // Groups need room for their chips: the third column gets 5 of 11 shares there, against 2 of 8
    // in the single table.
    m_grid->setColumnStretch(2, m_kind == Kind::Group ? 5 : 2);
    m_grid->setColumnStretch(3, 1);
    addHeader();
    for (int i = 0; i < records.size(); ++i)
        addRow(i, records.at(i));
    m_scroll->setWidget(m_rows);
    m_rows->setAutoFillBackground(false); // setWidget turns it on; the style sheet draws the box
    m_stack->setCurrentIndex(1);
    // The table is as tall as its rows; only the sideways direction scrolls.
    m_rows->adjustSize();
    // A size hint of 200 gives 204 here and a page fixed at 220, which leaves some slack around
    // the rows.
    const int height = m_rows->sizeHint().height() + 4;
    m_stack->widget(1)->setFixedHeight(height + 16);
}

// Takes grid rows 0 and 1, the titles and a line across all four columns. Both this and addRow
// need m_rows and m_grid to be set already.
void TaxTable::addHeader()
{
    const S& s = S::of(this);
    m_grid->addWidget(headerLabel(s.name(), m_rows), 0, 0);
    m_grid->addWidget(headerLabel(s.taxRates() + QStringLiteral(" %"), m_rows), 0, 1);
    m_grid->addWidget(headerLabel(m_kind == Kind::Single ? s.status() : s.subTaxes(), m_rows), 0, 2);
    m_grid->addWidget(headerLabel(s.actions(), m_rows), 0, 3, Qt::AlignRight);
    auto* line = new QFrame(m_rows);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(ui::role::kBorder.name()));
    m_grid->addWidget(line, 1, 0, 1, 4);
}

void TaxTable::addRow(int index, const VatModel& record)
{
    const S& s = S::of(this);
    // The header holds the first two grid rows, so record 0 lands on row 2.
    const int row = index + 2;
    const bool group = m_kind == Kind::Group;
    m_grid->addWidget(nameCell(group ? TaxIcon::Group : TaxIcon::Receipt, record.name.value_or(QString()), m_rows),
                      row, 0);
    auto* rate = tax_style::badge(rateText(record.rate) + u'%', ui::role::kPrimary, m_rows);
    rate->setObjectName(QStringLiteral("taxRate"));
    // The alignment keeps the pill at its own size; without it the grid would give it the whole
    // cell.
    m_grid->addWidget(rate, row, 1, Qt::AlignLeft);

    if (group) {
        auto* chips = new QWidget(m_rows);
        chips->setObjectName(QStringLiteral("subTaxCell"));
        auto* flow = new FlowLayout(chips, 6);
        // An absent member list counts as empty: the group still gets its row, with no chips in
        // the cell.
        for (const SubVat& member : record.subVat.value_or(QList<SubVat>())) {
            auto* chip = tax_style::badge(memberChipText(member.name, member.rate), ui::role::kMuted, chips);
            chip->setObjectName(QStringLiteral("subTaxChip"));
            flow->addWidget(chip);
        }
        m_grid->addWidget(chips, row, 2);
    } else {
        // An absent status shows as disabled.
        const bool active = record.status.value_or(false);
        auto* status = tax_style::badge(
            active ? s.active() : s.disable(), active ? ui::role::kSuccess : ui::role::kNeutral, m_rows);
        status->setObjectName(QStringLiteral("taxStatus"));
        m_grid->addWidget(status, row, 2, Qt::AlignLeft);
    }

    auto* actions = new QWidget(m_rows);
    auto* buttons = ui::row(actions, {0, 0, 0, 0}, 2);
    auto* edit
        = actionButton(TaxIcon::Edit, ui::role::kPrimary, QStringLiteral("editButton"), s.edit(), actions);
    auto* remove = actionButton(
        TaxIcon::Delete, ui::role::kDanger, QStringLiteral("deleteButton"), s.delete_(), actions);
    buttons->addStretch();
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    m_grid->addWidget(actions, row, 3);
    // Each lambda holds its own copy of the record, so a click does not depend on m_records or on
    // the reference passed in, which may be gone by then.
    connect(edit, &QToolButton::clicked, this, [this, record] { Q_EMIT editRequested(record); });
    connect(remove, &QToolButton::clicked, this, [this, record] { Q_EMIT deleteRequested(record); });
}

} // namespace orvella::tax
