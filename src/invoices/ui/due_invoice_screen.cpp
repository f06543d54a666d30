/*
 * Shows the receipt of one due collection as a card, on a page with a cancel and a print button.
 * The constructor gives the page kit a callback that builds the card; it derives the text size
 * from the business's paper size and then adds header, details, amounts and closing to one column,
 * in that order. All parts read the two records kept by the screen, and printing uses the same
 * records rather than the labels on the card. The business may be missing, in which case the texts
 * that depend on it are left out.
 */
#include "invoices/ui/due_invoice_screen.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "invoices/logic/invoice_texts.h"
#include "invoices/ui/invoice_screen_kit.h"
#include "printing/ui/print_jobs.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::invoices {

namespace kit = screen_kit;

namespace {

constexpr int kMaxWidth = 560;
const QColor kGrey { 0xFF6B7280 };

// The given alignment only sets the horizontal side; the vertical centre is added here.
QLabel* text(const QString& value, const QString& name, qreal size, int weight = 400,
             Qt::Alignment align = Qt::AlignLeft, const QColor& color = kit::kInk)
{
    auto* l = kit::label(value, size, weight, color, name);
    // Long names and addresses break into lines instead of widening the card.
    l->setWordWrap(true);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// An amount with exactly two decimals; absent amounts count as 0.
QString fixed(const std::optional<JsonNumber>& amount)
{
    return toFixed2(kit::valueOf(amount));
}

} // namespace

DueInvoiceScreen::DueInvoiceScreen(AppContext& context, dues::DueCollection dueCollection,
                                   BusinessInformationModel business, bool fromDueCollectionScreen, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_due(std::move(dueCollection))
    , m_business(std::move(business))
    , m_fromDueCollectionScreen(fromDueCollectionScreen)
{
    setObjectName(QStringLiteral("dueInvoice"));

    // The page gets a builder, not a finished card, so the card can be made anew from the kept
    // records. Those are set in the initialiser list, before the builder can be called.
    QHBoxLayout* bar = kit::invoicePage(this, [this] { return buildReceipt(); }, kMaxWidth, context.container);
    const S& s = S::current();
    auto* cancel = kit::outlinedButton(s.cancel(), QStringLiteral("dueInvoiceCancel"));
    // The buttons are made here and not by the card's builder, so their texts are bound to the
    // language on their own.
    l10n::bindText(cancel, &S::cancel);
    // Coming from the due collection screen, cancel closes that page along with this one;
    // otherwise only this one.
    connect(cancel, &QPushButton::clicked, this, [this] { kit::closePages(this, m_fromDueCollectionScreen ? 2 : 1); });
    bar->addWidget(cancel, 1);
    auto* print = kit::filledButton(s.print(), kit::kPrimary, QStringLiteral("dueInvoicePrint"));
    l10n::bindText(print, &S::print);
    // The job is put together at the click from the due and business records.
    connect(print, &QPushButton::clicked, this,
            [this] { printing::printDueReceipt(this, m_context, printing::PrintDueTransactionModel { m_due, m_business }); });
    bar->addWidget(print, 1);
}

QWidget* DueInvoiceScreen::buildReceipt()
{
    auto* card = kit::box(QStringLiteral("dueInvoiceCard"), QStringLiteral("white"), QStringLiteral("#E2E8F0"), 12);
    auto* column = ui::column(card, {20, 20, 20, 20}, 6);
    const BusinessInfoData* business = businessData();
    // A missing business and a business without a paper size are treated alike: both pass no size
    // to the lookup.
    const qreal size = fontSizeForPrinter(business ? business->invoiceSize : std::nullopt);
    addHeader(column);
    addDetails(column, size);
    addAmounts(column, size);
    addClosing(column, size);
    return card;
}

void DueInvoiceScreen::addHeader(QVBoxLayout* column)
{
    const S& s = S::current();
    const BusinessInfoData* business = businessData();
    // The lines below read the business on the strength of these switches alone, so the switches
    // have to be off when there is no business.
    const DocumentSwitches show = DocumentSwitches::of(business);
    if (business && isOn(business->showThermalInvoiceLogo)) {
        // A switched-on logo without a path still gets its badge; the empty path is passed on to
        // the logo widget.
        const QString path = isBlankText(business->thermalInvoiceLogo) ? QString() : *business->thermalInvoiceLogo;
        auto* badge = kit::box(QStringLiteral("dueInvoiceLogoBadge"), QStringLiteral("rgba(0,119,163,0.12)"), {}, 40);
        // A square of 80 with a corner radius of 40 makes the badge a circle.
        badge->setFixedSize(80, 80);
        auto* inside = ui::column(badge, {0, 0, 0, 0});
        // The receipt draws its logo whole, 50 × 50, not cut to a circle.
        const kit::LogoLook look { QSize(64, 64), kit::InvoicePicture::Fit::Contain, QSize(50, 50),
                                   kit::InvoicePicture::Fit::Contain };
        inside->addWidget(kit::businessLogo(path, look, QStringLiteral("dueInvoiceLogo")), 0, Qt::AlignCenter);
        column->addWidget(badge, 0, Qt::AlignHCenter);
    }
    if (show.companyName)
        column->addWidget(text(textOf(business->companyName).toUpper(), QStringLiteral("dueInvoiceCompany"), 20, 800,
                               Qt::AlignHCenter, kit::kPrimary));
    // The branch depends on no switch: it shows whenever it has a name.
    if (m_due.branch && hasText(m_due.branch->name))
        column->addWidget(kit::chip(s.branch() + QStringLiteral(": ") + *m_due.branch->name, kit::kPrimary,
                                    QStringLiteral("dueInvoiceBranch")),
                          0, Qt::AlignHCenter);

    // The contact items flow onto further lines when the card is too narrow for them side by side.
    auto* contact = new kit::WrapRow(14);
    contact->setObjectName(QStringLiteral("dueInvoiceContact"));
    const auto item = [&](const QString& icon, const QString& value, const QString& name) {
        contact->addWidget(kit::label(icon + u' ' + value, 13, 400, kit::kInk, name));
    };
    if (show.address)
        item(QStringLiteral("\U0001F4CD"), textOf(business->address), QStringLiteral("dueInvoiceAddress"));
    if (show.phoneNumber) {
        // The branch's own phone goes before the business's, but the business's switch decides
        // whether a phone is shown at all.
        const QString phone = m_due.branch && hasText(m_due.branch->phone) ? *m_due.branch->phone : textOf(business->phoneNumber);
        item(QStringLiteral("\U0001F4DE"), phone, QStringLiteral("dueInvoicePhone"));
    }
    // The address comes from the business's user record; without that record the item keeps its
    // icon and has no text.
    if (show.email)
        item(QStringLiteral("\u2709"), business->user ? textOf(business->user->email) : QString(),
             QStringLiteral("dueInvoiceEmail"));
    column->addWidget(contact);

    column->addWidget(text(s.moneyReceipt().toUpper(), QStringLiteral("dueInvoiceTitle"), 18, 800, Qt::AlignHCenter,
                           kit::kPrimary));
    auto* bar = new QFrame;
    bar->setFixedSize(48, 3);
    bar->setStyleSheet(QStringLiteral("background: #0077A3; border-radius: 1px;"));
    column->addWidget(bar, 0, Qt::AlignHCenter);
}

void DueInvoiceScreen::addDetails(QVBoxLayout* column, qreal size)
{
    const S& s = S::current();
    const BusinessInfoData* business = businessData();
    // Only this one paper size gets two columns; a missing size compares unequal and gives the
    // narrow form.
    const bool wide = business && business->invoiceSize == QStringLiteral("3_inch_80mm");

    auto* block = new QHBoxLayout;
    auto* left = ui::column(nullptr, 2);
    left->addWidget(text(s.receipt() + QStringLiteral(" : ") + textOf(m_due.invoiceNumber), QStringLiteral("dueInvoiceNumber"),
                         size, 700));
    left->addWidget(text(s.name() + QStringLiteral(" : ") + (m_due.party ? textOf(m_due.party->name) : QString()),
                         QStringLiteral("dueInvoiceParty"), size));
    left->addWidget(text(s.mobile() + u' ' + (m_due.party ? textOf(m_due.party->phone) : QString()),
                         QStringLiteral("dueInvoicePartyPhone"), size));
    // In the narrow form the right column is the left one, so the second group of lines simply
    // follows the first. The wide form replaces it with a column of its own, aligned right.
    QVBoxLayout* right = left;
    Qt::Alignment align = Qt::AlignLeft;
    if (wide) {
        right = ui::column(nullptr, 2);
        align = Qt::AlignRight;
    }
    const std::optional<QDateTime> paid = parseServerDate(m_due.paymentDate);
    // Serves only the time line, and only when the payment date does not read.
    const QDateTime now = kit::shownDateTime(m_due.paymentDate, m_context);
    // Without a payment date the receipt cannot name its day: the Date line stays empty.
    right->addWidget(text(s.date() + QStringLiteral(" : ") + (paid ? abbreviatedDate(paid->date()) : QString()),
                          QStringLiteral("dueInvoiceDate"), size, 400, align));
    right->addWidget(text(s.time() + QStringLiteral(": ") + hourAndMinute(paid ? paid->time() : now.time()),
                          QStringLiteral("dueInvoiceTime"), size, 400, align));
    const std::optional<sales::User>& user = m_due.user;
    // Without a user both role and name are passed as absent, and the wording is left to the
    // helper with the word Admin.
    right->addWidget(text(s.collectedBy() + u' '
                              + madeBy(user ? user->role : std::nullopt, user ? user->name : std::nullopt,
                                       QStringLiteral("Admin")),
                          QStringLiteral("dueInvoiceCollector"), size, 700, align));
    // The tax number needs both a value and its switch; its label is the business's own name for
    // the tax, or the translated one when that is absent.
    if (business && business->vatNo && DocumentSwitches::of(business).vat)
        right->addWidget(text(business->vatName.value_or(s.vatNumber()) + QStringLiteral(" : ") + *business->vatNo,
                              QStringLiteral("dueInvoiceTaxNumber"), size, 400, align));
    block->addLayout(left, 1);
    // In the narrow form both names mean the same layout, which must not be added a second time.
    if (wide)
        block->addLayout(right, 1);
    column->addLayout(block);
}

void DueInvoiceScreen::addAmounts(QVBoxLayout* column, qreal size)
{
    const S& s = S::current();
    const QString symbol = currency();
    // The payment is worked out, not read: 500 due with 200 remaining gives 300. Absent amounts
    // count as 0, so an absent remainder makes the whole due count as paid.
    const double paidAmount = kit::valueOf(m_due.totalDue) - kit::valueOf(m_due.dueAmountAfterPay);

    column->addWidget(kit::divider(true));
    // The heading's last share is 3 and the values' 2, as the printed receipt has them.
    auto* heading = new QHBoxLayout;
    // The heading is set 4 smaller than the values, so that the longer words fit their shares.
    heading->addWidget(text(s.sl(), {}, size - 4, 500), 1);
    heading->addWidget(text(s.totalDue(), {}, size - 4, 500), 2);
    heading->addWidget(text(s.payment(), {}, size - 4, 500, Qt::AlignHCenter), 2);
    heading->addWidget(text(s.remainingDue(), {}, size - 4, 500, Qt::AlignHCenter), 3);
    column->addLayout(heading);
    column->addWidget(kit::divider(true));
    auto* values = new QHBoxLayout;
    // The serial is fixed, since a receipt covers a single collection and has one row.
    values->addWidget(text(QStringLiteral("1"), QStringLiteral("dueInvoiceCell-sl"), size, 600), 1);
    values->addWidget(text(symbol + fixed(m_due.totalDue), QStringLiteral("dueInvoiceCell-totalDue"), size, 600), 2);
    values->addWidget(text(symbol + toFixed2(paidAmount), QStringLiteral("dueInvoiceCell-payment"), size, 600,
                           Qt::AlignHCenter),
                      2);
    values->addWidget(text(symbol + fixed(m_due.dueAmountAfterPay), QStringLiteral("dueInvoiceCell-remaining"), size, 600,
                           Qt::AlignRight),
                      2);
    column->addLayout(values);
    column->addWidget(kit::divider(true));

    // These three lines repeat the figures of the row above from the same sources, so both places
    // must be changed together.
    column->addWidget(text(s.payableAmount() + QStringLiteral(": ") + symbol + u' ' + fixed(m_due.totalDue),
                           QStringLiteral("dueInvoicePayable"), size, 600, Qt::AlignRight));
    column->addWidget(text(s.receivedAmount() + QStringLiteral(": ") + symbol + u' ' + toFixed2(paidAmount),
                           QStringLiteral("dueInvoiceReceived"), size, 600, Qt::AlignRight));
    column->addWidget(text(s.dueAmount() + u' ' + symbol + u' ' + fixed(m_due.dueAmountAfterPay),
                           QStringLiteral("dueInvoiceRemaining"), size, 600, Qt::AlignRight));
    column->addWidget(kit::divider(true));

    auto* paidVia = new kit::WrapRow(4);
    paidVia->setObjectName(QStringLiteral("dueInvoicePaidVia"));
    paidVia->addWidget(text(s.paidVia() + QStringLiteral(" :"), QStringLiteral("dueInvoicePaidViaLabel"), size, 400,
                            Qt::AlignLeft, kGrey));
    const QStringList labels = documentPaymentLabels(m_due.transactions);
    // The widget names count from 1, so the first label's name ends in 1; an empty list leaves
    // only the label before it.
    for (int i = 0; i < labels.size(); ++i)
        paidVia->addWidget(text(labels[i], QStringLiteral("dueInvoicePayment-%1").arg(i + 1), size, 600, Qt::AlignLeft, kGrey));
    column->addWidget(paidVia);
}

void DueInvoiceScreen::addClosing(QVBoxLayout* column, qreal size)
{
    // The kit chooses the closing texts and this callback only their look. The alignment hangs on
    // the widget name's ending, so renaming the note would centre it. Without a business nothing
    // is added.
    if (const BusinessInfoData* business = businessData())
        kit::addReceiptClosing(column, *business, QStringLiteral("dueInvoice"),
                               [size](const QString& value, const QString& name, Qt::Alignment align) {
                                   // The note stands at the left, the rest centred.
                                   const bool note = name.endsWith(u"Note");
                                   return text(value, name, size, 400, note ? Qt::AlignLeft : align, kGrey);
                               });
}

} // namespace orvella::invoices
