/*
 * Shows the picked products as editable rows, or a placeholder when there are none. It keeps no
 * product data: setRows() rebuilds the rows from the list it is given, and edits and delete clicks
 * leave as signals carrying the row's index. The owner changes its own list and calls setRows() or
 * showQuantity() to bring the table up to date. An index is fixed when its row is built, so after
 * a row is added, removed or moved the table needs a fresh setRows() for the signals to name the
 * right rows.
 */
#include "products/labels/ui/label_rows_table.h"

#include "core/l10n/s.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/text_look.h"
#include "products/labels/logic/label_selection.h"
#include "products/labels/ui/label_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products::labels {

namespace ls = label_style;

namespace {

// Header cells and row cells share these widths; the name column takes the space that is left.
constexpr int kQuantityWidth = 140;
constexpr int kActionsWidth = 90;

// A column of fixed width with child centred in it.
QWidget* centredCell(QWidget* child, int width, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setFixedWidth(width);
    auto* layout = ui::row(cell, {0, 0, 0, 0});
    layout->addWidget(child, 0, Qt::AlignCenter);
    return cell;
}

QLabel* headerCell(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ui::setTextLook(label, 13, 700, ui::role::kInk);
    return label;
}

} // namespace

LabelRowsTable::LabelRowsTable(const S& s, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("labelRowsTable"));
    m_stack = new QStackedLayout(this);

    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("labelNoItems"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty);
    icon->setPixmap(ls::pixmap(ls::Icon::Box, ui::role::kMuted, 56));
    icon->setAlignment(Qt::AlignCenter);
    auto* caption = new QLabel(s.noItemSelected(), empty);
    caption->setObjectName(QStringLiteral("labelNoItemsText"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(ui::role::kMuted.name()));
    emptyColumn->addWidget(icon);
    emptyColumn->addWidget(caption);
    emptyColumn->addStretch(1);
    // The order of adding matters: setRows() picks page 0 for the placeholder and page 1 for the
    // table.
    m_stack->addWidget(empty);

    auto* table = new QWidget(this);
    ui::styleAsCard(table, QStringLiteral("labelRowsCard"), Qt::white, 12);
    auto* tableColumn = ui::column(table, {0, 0, 0, 0}, 0);
    auto* header = new QWidget(table);
    header->setObjectName(QStringLiteral("labelRowsHeader"));
    header->setStyleSheet(QStringLiteral("#labelRowsHeader { background: %1; border-top-left-radius: 12px;"
                                         " border-top-right-radius: 12px; }")
                              .arg(ui::role::kSunken.name()));
    auto* headerRow = ui::row(header, {16, 10, 16, 10});
    headerRow->addWidget(headerCell(s.name(), header), 1);
    auto* quantity = headerCell(s.quantity(), header);
    quantity->setFixedWidth(kQuantityWidth);
    quantity->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(quantity);
    auto* actions = headerCell(s.actions(), header);
    actions->setFixedWidth(kActionsWidth);
    actions->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(actions);
    tableColumn->addWidget(header);

    auto* scroll = ui::scrollArea(table, QStringLiteral("labelRowsScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsHolder = new QWidget(scroll);
    m_rowsHolder->setObjectName(QStringLiteral("labelRowsHolder"));
    m_rowsHolder->setStyleSheet(QStringLiteral("#labelRowsHolder { background: white; }"));
    m_rowsLayout = ui::column(m_rowsHolder, {0, 0, 0, 0}, 0);
    // This stretch stays the last item of the layout and pushes the rows to the top. setRows()
    // counts on it being there.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_rowsHolder);
    tableColumn->addWidget(scroll, 1);
    m_stack->addWidget(table);
    m_stack->setCurrentIndex(0);
}

// Builds the row for one product and appends its quantity field to m_fields. Rows must therefore
// be built in order from 0, so that a field's place in m_fields equals the index its signals
// carry.
QWidget* LabelRowsTable::rowWidget(const SelectedProduct& row, int index)
{
    auto* line = new QWidget(m_rowsHolder);
    line->setObjectName(QStringLiteral("labelRow"));
    // Lets a plain QWidget draw the box from its style sheet, here the line under the row. The
    // #labelRow selector keeps that border off the labels and fields inside.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(
        QStringLiteral("#labelRow { border-bottom: 1px solid %1; }").arg(ui::role::kBorder.name()));
    auto* layout = ui::row(line, {16, 8, 16, 8});

    auto* texts = ui::column(nullptr, 2);
    // "N/A" stands in for a name that is absent; a name that is present but empty is shown empty.
    auto* name = new QLabel(row.product.productName.value_or(QStringLiteral("N/A")), line);
    name->setObjectName(QStringLiteral("labelRowName"));
    ui::setTextLook(name, 14, 600, ui::role::kInk);
    auto* code = new QLabel(row.product.productCode.value_or(QStringLiteral("N/A")), line);
    code->setObjectName(QStringLiteral("labelRowCode"));
    code->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    texts->addWidget(name);
    texts->addWidget(code);
    layout->addLayout(texts, 1);

    auto* field = new QLineEdit(LabelSelection::quantityText(row.quantity), line);
    field->setObjectName(QStringLiteral("labelQuantity"));
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // At most seven digits, so the largest entry is 9999999. An empty field is accepted, so
    // quantityEdited can carry an empty text.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d{0,7})")), field));
    field->setFixedSize(kQuantityWidth - 20, 36);
    field->setStyleSheet(ls::fieldStyle());
    // textEdited comes from the user's typing and not from setText(), so showQuantity() can write
    // to the field without sending quantityEdited back to the owner.
    connect(field, &QLineEdit::textEdited, this, [this, index](const QString& text) { Q_EMIT quantityEdited(index, text); });
    layout->addWidget(centredCell(field, kQuantityWidth, line));
    m_fields.append(field);

    auto* remove = ui::flatIconButton(
        ls::icon(ls::Icon::Delete, ui::role::kDanger), QStringLiteral("labelRemoveRow"), line, 20,
        S::of(this).delete_());
    connect(remove, &QToolButton::clicked, this, [this, index] { Q_EMIT removeRequested(index); });
    layout->addWidget(centredCell(remove, kActionsWidth, line));
    return line;
}

void LabelRowsTable::setRows(const QList<SelectedProduct>& rows)
{
    // The old rows leave the table at once (a row's own delete button may be what asked).
    while (m_rowsLayout->count() > 1) {
        // Taking item 0 until one is left removes the rows and keeps the closing stretch.
        QLayoutItem* item = m_rowsLayout->takeAt(0);
        if (QWidget* old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            // deleteLater() lets the clicked button finish its signal before its row is destroyed.
            // Hiding and unparenting take the row out of the holder meanwhile.
            old->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from the widget it held and is
        // freed here.
        delete item;
    }
    // The old fields go with their rows, so these pointers must not outlive this call. rowWidget()
    // fills the list again.
    m_fields.clear();
    m_stack->setCurrentIndex(rows.isEmpty() ? 0 : 1);
    for (int i = 0; i < rows.size(); ++i) {
        QWidget* line = rowWidget(rows.at(i), i);
        // Inserting at i puts the row after the earlier ones and before the stretch.
        m_rowsLayout->insertWidget(i, line);
        line->show();
    }
}

// Changes one field in place, so the other rows and the user's focus are left alone. A row outside
// the table is ignored: with three rows, 0 to 2 are accepted.
void LabelRowsTable::showQuantity(int row, double quantity)
{
    if (row >= 0 && row < m_fields.size())
        m_fields.at(row)->setText(LabelSelection::quantityText(quantity));
}

} // namespace orvella::products::labels
