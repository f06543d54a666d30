/*
 * Shows the lines of a purchase cart as a list that can be folded away under its header. The panel
 * holds no lines of its own: setLines() throws the rows away and builds new ones from the list it
 * is given. The buttons change nothing here; they send out a line's index, and the owner is
 * expected to change the cart and call setLines() again. Until then the panel keeps showing the
 * old quantities.
 */
#include "purchases/ui/purchase_items_panel.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/text_look.h"
#include "core/widgets/tap_frame.h"
#include "purchases/ui/purchase_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

// A missing number is shown as 0, so neither the subtitle nor the quantity between the buttons is
// left blank.
QString plain(const std::optional<JsonNumber>& value)
{
    return value ? value->toString() : QStringLiteral("0");
}

// The radius of 15 is half the fixed side of 30, which makes the button a circle. The hover tint
// is the same colour at twice the strength.
QToolButton* roundButton(st::Icon glyph, const QColor& color, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(st::pixmap(glyph, color, 16)));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 15px; }"
                                         "QToolButton:hover { background: %2; }")
                              .arg(ui::css(ui::tint(color, 0.10)), ui::css(ui::tint(color, 0.20))));
    return button;
}

} // namespace

PurchaseItemsPanel::PurchaseItemsPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("purchaseItemsPanel"));
    setStyleSheet(ui::cardStyleSheet(objectName(), Qt::white, 14));
    auto* column = ui::column(this, {14, 8, 14, 10}, 4);
    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("purchaseItemsHeader"));
    m_header->setText(S::of(this).itemAdded());
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setAutoRaise(true);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-size: 15px; font-weight: 700; border: none; }")
            .arg(ui::role::kInk.name()));
    connect(m_header, &QToolButton::clicked, this, [this] { setOpen(!m_open); });
    column->addWidget(m_header, 0, Qt::AlignLeft);
    m_rowsBox = new QWidget(this);
    m_rows = ui::column(m_rowsBox, {0, 0, 0, 0}, 6);
    column->addWidget(m_rowsBox);
    // Sets the first arrow icon as well as the flag, and so has to come after both the header and
    // the rows box exist.
    setOpen(true);
}

// Hides the box, not the single rows, so rows built while the panel is folded stay out of sight
// until it is opened.
void PurchaseItemsPanel::setOpen(bool open)
{
    m_open = open;
    m_rowsBox->setVisible(open);
    m_header->setIcon(
        QIcon(st::pixmap(open ? st::Icon::ChevronDown : st::Icon::ChevronRight, ui::role::kMuted, 18)));
}

QString PurchaseItemsPanel::subtitle(const CartProductModelPurchase& line)
{
    // The total is worked out here from quantity times price: 3 at 20 gives 60. Only this product
    // goes through formatPointNumber(); the two factors are printed as they are.
    const double total = line.quantities.value_or(JsonNumber()).toDouble()
        * line.productPurchasePrice.value_or(JsonNumber()).toDouble();
    QString text = plain(line.quantities) + QStringLiteral(" X ") + plain(line.productPurchasePrice)
        + QStringLiteral(" = ") + formatPointNumber(total) + u' ';
    // The text before this ends in a space, so the bracket can follow directly. A variant line
    // without a batch number shows [N/A], while other lines get no bracket.
    if (line.isVariant())
        text += u'[' + (line.batchNo && !line.batchNo->isEmpty() ? *line.batchNo : QStringLiteral("N/A"))
            + u']';
    return text;
}

void PurchaseItemsPanel::setLines(const QList<CartProductModelPurchase>& lines, bool showPrices)
{
    // The row whose button asked for this may still be running: old rows go on the next turn.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Hidden at once because deleteLater() leaves the row alive until control is back in
            // the event loop. Until then it remains a child of the box, under the same object name
            // as its replacement.
            row->hide();
            row->deleteLater();
        }
        // takeAt() hands over the layout item, which the caller must delete; that does not delete
        // the widget it held.
        delete item;
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_rows->addWidget(makeRow(i, lines.at(i), showPrices));
}

// The index is fixed in the row's names and click handlers when the row is built. It fits the cart
// only while the order and number of lines stay the same, so adding or removing a line calls for a
// new setLines().
QWidget* PurchaseItemsPanel::makeRow(qsizetype index, const CartProductModelPurchase& line, bool showPrices)
{
    const QString n = QString::number(index);
    // A row that reports clicks outside its buttons.
    auto* row = new TapFrame(m_rowsBox);
    row->setObjectName(QStringLiteral("purchaseItem_") + n);
    row->setCursor(Qt::PointingHandCursor);
    // The row's own name is used as the selector, so the fill and the hover colour stay off the
    // labels and buttons inside.
    row->setStyleSheet(QStringLiteral("#purchaseItem_%1 { background: %2; border-radius: 10px; }"
                                      "#purchaseItem_%1:hover { background: %3; }")
                           .arg(n, ui::role::kSurface.name(), ui::css(ui::tint(ui::role::kAccent, 0.06))));
    row->onClick = [this, index] { emit editLine(index); };
    auto* layout = ui::row(row, {12, 8, 10, 8}, 8);
    auto* texts = ui::column(nullptr, 2);
    auto* name = new QLabel(line.productName.value_or(QString()), row);
    name->setObjectName(QStringLiteral("purchaseItemName_") + n);
    ui::setTextLook(name, 14, 600, ui::role::kInk);
    texts->addWidget(name);
    // Without prices the subtitle label is not made at all, and the batch number goes with it,
    // since it is part of that text.
    if (showPrices) {
        auto* sub = new QLabel(subtitle(line), row);
        sub->setObjectName(QStringLiteral("purchaseItemSubtitle_") + n);
        sub->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
        texts->addWidget(sub);
    }
    layout->addLayout(texts, 1);
    auto* minus
        = roundButton(st::Icon::Minus, ui::role::kAccent, QStringLiteral("purchaseItemMinus_") + n, row);
    connect(minus, &QToolButton::clicked, this, [this, index] { emit decrease(index); });
    auto* quantity = new QLabel(plain(line.quantities), row);
    quantity->setObjectName(QStringLiteral("purchaseItemQuantity_") + n);
    quantity->setAlignment(Qt::AlignCenter);
    // A least width keeps the buttons from shifting when a quantity goes from one digit to two.
    quantity->setMinimumWidth(36);
    ui::setTextLook(quantity, 14, 700, ui::role::kInk);
    auto* plus = roundButton(st::Icon::Plus, ui::role::kAccent, QStringLiteral("purchaseItemPlus_") + n, row);
    connect(plus, &QToolButton::clicked, this, [this, index] { emit increase(index); });
    auto* remove
        = roundButton(st::Icon::Delete, ui::role::kDanger, QStringLiteral("purchaseItemDelete_") + n, row);
    // The local button is also called remove and hides the signal of that name, so the signal has
    // to be reached through this.
    connect(remove, &QToolButton::clicked, this, [this, index] { emit this->remove(index); });
    layout->addWidget(minus);
    layout->addWidget(quantity);
    layout->addWidget(plus);
    layout->addSpacing(6);
    layout->addWidget(remove);
    return row;
}

} // namespace orvella::purchases
