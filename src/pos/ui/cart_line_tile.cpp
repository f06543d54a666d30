/*
 * Shows one cart line in widgets that the constructor builds once and setLine fills again on each
 * call. The tile never changes the cart itself: its buttons and the tax badge emit signals
 * carrying the index of the last setLine, and the receiver acts on them. Of the tax parts, either
 * the add button or the badge with its breakdown is visible, depending on whether the line has a
 * rated tax.
 */
#include "pos/ui/cart_line_tile.h"

#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "pos/logic/cart_tax_texts.h"
#include "pos/logic/checkout_texts.h"
#include "pos/ui/pos_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

// Labels start empty and the index is -1, so a tile needs a setLine call before its signals name a
// real line.
CartLineTile::CartLineTile(QWidget* parent)
    : QWidget(parent)
{
    ui::styleAsCard(this, QStringLiteral("posCartLine"), Qt::white, 12);
    auto* row = ui::row(this, {10, 8, 8, 8}, 8);

    auto* details = ui::column(nullptr, 3);
    m_name = ps::label(QString(), 13, 700, ui::role::kInk, this);
    m_name->setObjectName(QStringLiteral("posLineName"));
    m_name->setWordWrap(true);
    // Caps the height of the wrapped name, so a very long one is cut off and does not stretch the
    // tile.
    m_name->setMaximumHeight(36);
    details->addWidget(m_name);
    m_hsn = ps::label(QString(), 11, 400, ui::role::kMuted, this);
    m_hsn->setObjectName(QStringLiteral("posLineHsn"));
    details->addWidget(m_hsn);
    m_batch = ps::label(QString(), 11, 400, ui::role::kMuted, this);
    m_batch->setObjectName(QStringLiteral("posLineBatch"));
    details->addWidget(m_batch);

    m_addTax = new QPushButton(QStringLiteral("Add Tax"), this);
    m_addTax->setObjectName(QStringLiteral("posLineAddTax"));
    m_addTax->setIcon(ps::icon(ps::Icon::Plus, ui::role::kAccent));
    m_addTax->setIconSize(QSize(11, 11));
    m_addTax->setCursor(Qt::PointingHandCursor);
    m_addTax->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px dashed %1; border-radius: 8px;"
                                           " padding: 1px 8px; font-size: 11px; font-weight: 600; }")
                                .arg(ui::role::kAccent.name(), ui::role::kSurface.name()));
    // The handler captures the tile and reads m_index at the moment of the click. A tile that is
    // given another line later therefore reports the new position without being connected again.
    // The other buttons work the same way.
    connect(m_addTax, &QPushButton::clicked, this, [this] { emit taxRequested(m_index); });
    auto* addTaxRow = new QHBoxLayout;
    addTaxRow->addWidget(m_addTax);
    addTaxRow->addStretch(1);
    details->addLayout(addTaxRow);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("posLineTaxBadge"));
    m_badge->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the tile watches the badge's events and eventFilter turns
    // a mouse release into taxRequested.
    m_badge->installEventFilter(this);
    // With the Maximum policy and the stretch after it in the row, the coloured badge is no wider
    // than its text and does not fill the column.
    m_badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* badgeRow = new QHBoxLayout;
    badgeRow->addWidget(m_badge);
    badgeRow->addStretch(1);
    details->addLayout(badgeRow);
    m_breakdown = ps::label(QString(), 10, 400, ui::role::kMuted, this);
    m_breakdown->setObjectName(QStringLiteral("posLineTaxBreakdown"));
    m_breakdown->setWordWrap(true);
    details->addWidget(m_breakdown);
    m_amounts = new QLabel(this);
    m_amounts->setObjectName(QStringLiteral("posLineAmounts"));
    // Set explicitly because setLine writes the price and the total as two spans with different
    // colours and sizes.
    m_amounts->setTextFormat(Qt::RichText);
    details->addWidget(m_amounts);
    // The stretch of 1 gives the details all spare width, while the stepper and the delete button
    // keep their own size at the right.
    row->addLayout(details, 1);

    auto* stepper = new QWidget(this);
    ui::styleAsCard(stepper, QStringLiteral("posLineStepper"), ui::role::kSurface, 8);
    stepper->setFixedHeight(26);
    auto* steps = ui::row(stepper, {0, 0, 0, 0}, 0);
    auto* minus = ps::iconButton(ps::Icon::Minus, QStringLiteral("One less"), stepper, 26);
    minus->setObjectName(QStringLiteral("posLineMinus"));
    connect(minus, &QToolButton::clicked, this, [this] { emit decreaseRequested(m_index); });
    steps->addWidget(minus);
    m_quantity = ps::label(QString(), 12, 700, ui::role::kInk, stepper);
    m_quantity->setObjectName(QStringLiteral("posLineQuantity"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMinimumWidth(26);
    steps->addWidget(m_quantity);
    auto* plus = ps::iconButton(ps::Icon::Plus, QStringLiteral("One more"), stepper, 26);
    plus->setObjectName(QStringLiteral("posLinePlus"));
    connect(plus, &QToolButton::clicked, this, [this] { emit increaseRequested(m_index); });
    steps->addWidget(plus);
    row->addWidget(stepper, 0, Qt::AlignVCenter);

    auto* remove = ps::iconButton(ps::Icon::Trash, QStringLiteral("Remove"), this, 28);
    remove->setObjectName(QStringLiteral("posLineDelete"));
    // Replaces the icon that iconButton set with the same one in the danger colour.
    remove->setIcon(ps::icon(ps::Icon::Trash, ui::role::kDanger));
    connect(remove, &QToolButton::clicked, this, [this] { emit deleteRequested(m_index); });
    row->addWidget(remove, 0, Qt::AlignVCenter);
}

// Returning true ends the handling of the release on the badge. Everything else, including other
// events of the badge, goes on to QWidget unchanged.
bool CartLineTile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_badge && event->type() == QEvent::MouseButtonRelease) {
        emit taxRequested(m_index);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Sets the whole tile anew, hiding the parts the line has no value for, so nothing visible is left
// over from the line shown before. The index must be the line's present position in the cart,
// since the signals send it back as it is.
void CartLineTile::setLine(const sales::SaleCartModel& line, int index)
{
    m_index = index;
    const QString money = orvella::currency();
    m_name->setText(line.productName.value_or(QStringLiteral("Item")));
    // A missing code and an empty one are treated alike: the label is hidden and its text cleared.
    // The check also guards the dereference below.
    const bool hasHsn = line.hsnCode && !line.hsnCode->isEmpty();
    m_hsn->setVisible(hasHsn);
    m_hsn->setText(hasHsn ? QStringLiteral("HSN: ") + *line.hsnCode : QString());
    m_batch->setVisible(!line.batchNo.isEmpty());
    m_batch->setText(QStringLiteral("Batch: ") + line.batchNo);

    // Worked out once and used for the badge, the breakdown and the amounts, so all three speak of
    // the same total.
    const double total = lineTotal(line);
    // Decides between the two tax displays. The block below dereferences line.vat, so hasRatedTax
    // must be true only for a line that has one.
    const bool taxed = hasRatedTax(line.vat);
    m_addTax->setVisible(!taxed);
    m_badge->setVisible(taxed);
    m_breakdown->setVisible(taxed);
    // An untaxed line skips this block. The badge and the breakdown then keep their former texts,
    // which do not show because both were just hidden.
    if (taxed) {
        // The tax name picks the tone: purple for IGST, amber for the rest. The badge uses it
        // fully for the text and at 0.12 for the background.
        const QColor tone = isIgst(line.vat->name) ? ps::kIgstPurple : ps::kTaxAmber;
        m_badge->setText(taxBadgeText(*line.vat, total, line.vatType, money));
        m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 1px 6px;"
                                              " font-size: 11px; font-weight: 600; }")
                                   .arg(tone.name(), ui::css(ui::tint(tone, 0.12))));
        m_breakdown->setText(taxBreakdownText(*line.vat, lineVat(total, line.vat, line.vatType), money));
    }
    // A line without a unit price shows 0 as its price, while the total still comes from
    // lineTotal.
    const double price = line.unitPrice ? line.unitPrice->toDouble() : 0;
    // The amounts are escaped because the currency text would otherwise be read as markup. All
    // five values go into a single arg call, which fills the places in one pass, so a percent sign
    // followed by a digit inside a value is not taken for another place.
    m_amounts->setText(
        QStringLiteral("<span style='color:%1;font-size:12px'>%2 × %3 = </span>"
                       "<span style='color:%4;font-size:13px;font-weight:700'>%5</span>")
            .arg(ui::role::kMuted.name(), amountText(money, price).toHtmlEscaped(), line.quantity.toString(),
                ui::role::kAccent.name(), amountText(money, total).toHtmlEscaped()));
    // The same sum in plain text, so assistive tools read the amounts without the span tags.
    m_amounts->setAccessibleName(amountText(money, price) + QStringLiteral(" \u00d7 ") + line.quantity.toString()
                                 + QStringLiteral(" = ") + amountText(money, total));
    m_quantity->setText(line.quantity.toString());
}

} // namespace orvella::pos
