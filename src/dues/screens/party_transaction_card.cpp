/*
 * Builds the card of one transaction from ready-made texts and turns clicks and keys on it into
 * signals. The constructor lays out four bands from top to bottom: invoice and date, status and
 * line count, amounts, action buttons. The card keeps no record, only the index it was given, and
 * its signals carry that index, so a receiver must still be able to map it to the same
 * transaction.
 */
#include "dues/screens/party_transaction_card.h"

#include "core/widgets/returned_tag_widget.h"
#include "dues/screens/due_style.h"
#include "l10n/s.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::dues {

namespace st = due_style;

namespace {

// Cuts the text once, for a width in pixels, and keeps the whole text in the tooltip. The cut is
// not made again when the card changes its width.
QLabel* elided(const QString& text, int size, int weight, const QColor& colour, int width, QWidget* parent,
    const QString& name)
{
    auto* label = st::text(QString(), size, weight, colour, parent, name);
    // Size and weight are set on the measuring font by hand, so the cut fits them even where
    // label->font() does not carry them.
    QFont font = label->font();
    font.setPixelSize(size);
    font.setWeight(QFont::Weight(weight));
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    label->setToolTip(text);
    label->setMinimumWidth(0);
    // With Ignored the layout may make the label narrower than its text, so a long invoice number
    // does not widen the card.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

PartyTransactionCard::PartyTransactionCard(const TransactionCardTexts& texts, bool sale, int index, QWidget* parent)
    : QFrame(parent)
    , m_index(index)
{
    const S& s = S::of(parent);
    setObjectName(QStringLiteral("transactionCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(texts.invoice);
    // The rules select by object name, so the frames and labels inside do not take over the
    // border. The focus rule sets only the border: a card both hovered and focused keeps the hover
    // background.
    setStyleSheet(QStringLiteral("#transactionCard { background: white; border: 1px solid %1; border-radius: 12px; }"
                                 "#transactionCard:hover { background: %2; }"
                                 "#transactionCard:focus { border: 1.6px solid %3; }")
                      .arg(st::kBorder.name(), st::kSurface.name(), st::kAccent.name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 10);
    column->setSpacing(0);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(elided(texts.invoice, 15, 700, st::kInk, 150, this, QStringLiteral("transactionInvoice")), 1);
    first->addWidget(st::text(texts.date, 12, 500, st::kSlate, this, QStringLiteral("transactionDate")));
    column->addLayout(first);
    column->addStretch(1);

    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    // The paid flag alone picks badge, colour and right caption, so they agree. With a total of
    // 150 and a due of 30 the card is red and shows the due at the right; with nothing due it is
    // green and shows 150 twice.
    const QColor status = texts.paid ? st::kGreen : st::kRed;
    auto* badge = st::badge(texts.paid ? s.paid() : s.unPaid(), status, this);
    badge->setObjectName(QStringLiteral("transactionStatus"));
    second->addWidget(badge);
    // A purchase gets no tag at all; a sale gets one in either case, with the flag passed on.
    if (sale)
        second->addWidget(new ReturnedTagWidget(texts.returned, s.returned(), this));
    second->addStretch(1);
    second->addWidget(st::text(s.totalProduct() + QStringLiteral(": ") + texts.lineCount, 12, 500, st::kSlate, this,
        QStringLiteral("transactionLines")));
    column->addLayout(second);
    column->addStretch(1);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("transactionAmounts"));
    box->setStyleSheet(QStringLiteral("#transactionAmounts { background: %1; border-radius: 10px; }").arg(st::kSurface.name()));
    auto* amounts = new QHBoxLayout(box);
    amounts->setContentsMargins(12, 6, 12, 6);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(st::text(s.total(), 11, 500, st::kSlate, box));
    left->addWidget(st::text(texts.total, 14, 700, st::kInk, box, QStringLiteral("transactionTotal")));
    amounts->addLayout(left);
    amounts->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* rightLabel = st::text(texts.paid ? s.paid() : s.due(), 11, 500, status, box, QStringLiteral("transactionRightLabel"));
    rightLabel->setAlignment(Qt::AlignRight);
    right->addWidget(rightLabel);
    auto* rightAmount = st::text(texts.right, 14, 700, status, box, QStringLiteral("transactionRight"));
    rightAmount->setAlignment(Qt::AlignRight);
    right->addWidget(rightAmount);
    amounts->addLayout(right);
    column->addWidget(box);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    // Captures by reference, so it may only be called inside the constructor. The click handlers
    // outlive it and capture this instead.
    const auto add = [&](st::Icon glyph, const char* name, const QString& accessible, auto onClick) {
        QToolButton* button = st::cardButton(glyph, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(accessible);
        connect(button, &QToolButton::clicked, this, onClick);
        buttons->addWidget(button);
    };
    add(st::Icon::Printer, "transactionPrint", QStringLiteral("Print"), [this] { Q_EMIT printRequested(m_index); });
    add(st::Icon::Pdf, "transactionPdf", QStringLiteral("PDF"),
        [this] { Q_EMIT pdfRequested(m_index, invoices::PdfAction::Open); });
    add(st::Icon::Download, "transactionDownload", QStringLiteral("Download"),
        [this] { Q_EMIT pdfRequested(m_index, invoices::PdfAction::Download); });
    add(st::Icon::Share, "transactionShare", QStringLiteral("Share"),
        [this] { Q_EMIT pdfRequested(m_index, invoices::PdfAction::Share); });
    column->addLayout(buttons);
}

// Left releases inside the card count as a tap; dragging out before releasing cancels it. Nothing
// of the card is used after the signal.
void PartyTransactionCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped(m_index);
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// Return and the keypad's Enter do the same as a tap; other keys go on to QFrame.
void PartyTransactionCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT tapped(m_index);
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace orvella::dues
