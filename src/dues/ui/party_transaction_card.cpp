/*
 * Builds one transaction as a clickable card and reports what the user does with it. The texts
 * arrive ready made and are laid out once in the constructor; nothing updates them later, so
 * changed data needs a new card. Colours and fonts go through palettes and QFont, and the
 * backgrounds are painted by hand. The card knows its record only by an index, which it sends back
 * with each signal, so the receiver must still hold the same list under the same order.
 */
#include "dues/ui/party_transaction_card.h"

#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/returned_tag_widget.h"
#include "dues/ui/due_style.h"
#include "dues/ui/party_details_parts.h"
#include "core/l10n/s.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvella::dues {

namespace st = due_style;

namespace {

// Cards come and go as the grid scrolls: they carry no style sheets, and their glyphs are drawn
// once for the run.
const QPixmap& glyph(st::Icon icon)
{
    // Keyed by the icon's number and shared by all cards. A later insert can move the entries, so
    // a caller should use the returned reference at once and not keep it.
    static QHash<int, QPixmap> drawn;
    auto it = drawn.find(int(icon));
    if (it == drawn.end())
        it = drawn.insert(int(icon), st::pixmap(icon, ui::role::kAccent, 16));
    return *it;
}

QLabel* plain(const QString& text, int size, int weight, const QColor& colour, QWidget* parent, const char* name = nullptr)
{
    auto* label = new QLabel(parent);
    // Invoice numbers and amounts are shown as typed: without this QLabel would guess the format
    // and could read a text with tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPixelSize(size);
    // The weight is on Qt 6's scale of 1 to 1000, so 500 is medium and 700 bold.
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A rounded badge: the text in its colour on a light tint of it.
class Badge final : public QLabel {
public:
    Badge(const QString& text, const QColor& colour, QWidget* parent)
        : QLabel(parent)
        , m_colour(colour)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(8, 2, 8, 2);
        QFont font = this->font();
        font.setPixelSize(11);
        font.setWeight(QFont::Bold);
        setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, colour);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The face goes down first, since the label then draws its text over it; the other order
        // would cover the text.
        ui::paintRoundedFace(this, 8, ui::tint(m_colour, 0.12));
        QLabel::paintEvent(event);
    }

private:
    QColor m_colour;
};

// The light box behind the amounts.
class AmountBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ui::paintRoundedFace(this, 10, ui::role::kSurface);
    }
};

// A small square icon button on a faint tint of the accent.
class CardButton final : public QAbstractButton {
public:
    CardButton(st::Icon icon, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Makes Qt repaint the button when the pointer enters or leaves, which the underMouse()
        // test in paintEvent relies on.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Hover, keyboard focus and a press share the stronger fill; only focus also strengthens
        // the outline, so it can be told apart from hover.
        const bool lit = underMouse() || hasFocus() || isDown();
        painter.setPen(QPen(ui::tint(ui::role::kAccent, hasFocus() ? 0.5 : 0.14), 1));
        painter.setBrush(ui::tint(ui::role::kAccent, lit ? 0.16 : 0.06));
        // Moved in by half the 1 pixel pen, so that the outline falls wholly inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QPixmap& pixmap = glyph(m_icon);
        // Centred by its size in logical pixels: on a high-density screen the pixmap can hold more
        // device pixels than it covers.
        const QSizeF size = pixmap.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), pixmap);
    }

private:
    st::Icon m_icon;
};

} // namespace

PartyTransactionCard::PartyTransactionCard(const TransactionCardTexts& texts, bool sale, int index, QWidget* parent)
    : QFrame(parent)
    , m_index(index)
{
    const S& s = S::of(parent);
    setObjectName(QStringLiteral("transactionCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The card has no text of its own, so assistive tools get the invoice number as its name.
    setAccessibleName(texts.invoice);
    auto* column = ui::column(this, {14, 12, 14, 10}, 0);

    auto* first = ui::row(nullptr, 8);
    auto* invoice = new ElidedLabel({}, this);
    // With the stretch of 1 below, the invoice number takes the width that the date leaves.
    invoice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    invoice->setObjectName(QStringLiteral("transactionInvoice"));
    QFont invoiceFont = invoice->font();
    invoiceFont.setPixelSize(15);
    invoiceFont.setWeight(QFont::Bold);
    invoice->setFont(invoiceFont);
    QPalette invoicePalette = invoice->palette();
    invoicePalette.setColor(QPalette::WindowText, ui::role::kInk);
    invoice->setPalette(invoicePalette);
    invoice->setFullText(texts.invoice);
    first->addWidget(invoice, 1);
    first->addWidget(plain(texts.date, 12, 500, ui::role::kMuted, this, "transactionDate"));
    column->addLayout(first);
    // The equal stretches after the first three bands share the spare height, so the bands spread
    // over whatever height the card is given.
    column->addStretch(1);

    auto* second = ui::row(nullptr, 6);
    // One colour for the badge, the right-hand label and the amount under it, so the three agree
    // on whether the record is paid.
    const QColor status = texts.paid ? ui::role::kSuccess : ui::role::kDanger;
    auto* badge = new Badge(texts.paid ? s.paid() : s.unPaid(), status, this);
    badge->setObjectName(QStringLiteral("transactionStatus"));
    second->addWidget(badge);
    // A purchase never gets the tag here, even if its texts say returned.
    if (sale && texts.returned)
        second->addWidget(new ReturnedTagWidget(true, s.returned(), this));
    second->addStretch(1);
    second->addWidget(plain(s.totalProduct() + QStringLiteral(": ") + texts.lineCount, 12, 500,
        ui::role::kMuted, this, "transactionLines"));
    column->addLayout(second);
    column->addStretch(1);

    auto* box = new AmountBox(this);
    auto* amounts = ui::row(box, {12, 6, 12, 6});
    auto* left = ui::column(nullptr, 0);
    left->addWidget(plain(s.total(), 11, 500, ui::role::kMuted, box));
    left->addWidget(plain(texts.total, 14, 700, ui::role::kInk, box, "transactionTotal"));
    amounts->addLayout(left);
    amounts->addStretch(1);
    auto* right = ui::column(nullptr, 0);
    QLabel* rightLabel = plain(texts.paid ? s.paid() : s.due(), 11, 500, status, box, "transactionRightLabel");
    rightLabel->setAlignment(Qt::AlignRight);
    right->addWidget(rightLabel);
    QLabel* rightAmount = plain(texts.right, 14, 700, status, box, "transactionRight");
    rightAmount->setAlignment(Qt::AlignRight);
    right->addWidget(rightAmount);
    amounts->addLayout(right);
    column->addWidget(box);
    column->addStretch(1);

    auto* buttons = ui::row(nullptr, 6);
    buttons->addStretch(1);
    // Captures by reference are enough because add runs only inside this constructor; the click
    // handlers outlive it and so capture this instead.
    const auto add = [&](st::Icon icon, const char* name, const QString& accessible, auto onClick) {
        auto* button = new CardButton(icon, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(accessible);
        connect(button, &QAbstractButton::clicked, this, onClick);
        buttons->addWidget(button);
    };
    add(st::Icon::Printer, "transactionPrint", QStringLiteral("Print"), [this] { Q_EMIT printRequested(m_index); });
    // The PDF, Download and Share buttons send the same signal and differ only in the action it
    // carries.
    add(st::Icon::Pdf, "transactionPdf", QStringLiteral("PDF"),
        [this] { Q_EMIT pdfRequested(m_index, invoices::PdfAction::Open); });
    add(st::Icon::Download, "transactionDownload", QStringLiteral("Download"),
        [this] { Q_EMIT pdfRequested(m_index, invoices::PdfAction::Download); });
    add(st::Icon::Share, "transactionShare", QStringLiteral("Share"),
        [this] { Q_EMIT pdfRequested(m_index, invoices::PdfAction::Share); });
    column->addLayout(buttons);
}

void PartyTransactionCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = hasFocus();
    painter.setPen(QPen(focused ? ui::role::kAccent : ui::role::kBorder, focused ? 1.6 : 1.0));
    painter.setBrush(underMouse() ? ui::role::kSurface : QColor(Qt::white));
    // Moved in by half of the widest pen, 1.6, so that the focus outline is not cut off at the
    // widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.8, 0.8, -0.8, -0.8), 12, 12);
}

void PartyTransactionCard::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The test on the position lets the user cancel a click by dragging off the card before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped(m_index);
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void PartyTransactionCard::keyPressEvent(QKeyEvent* event)
{
    // Key_Return is the main key and Key_Enter the one of the number pad. Other keys go on to the
    // base class, so that a parent can still use them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT tapped(m_index);
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace orvella::dues
