/*
 * Shows one sale as an invoice card with buttons to close, share, change the format and print. The
 * constructor stores the records and the hooks, and addActions sets up the page with a callback to
 * buildInvoice, which stacks the card's sections from top to bottom. The sections read m_sale and
 * the optional business, and take taxes, sold quantities and return sums from m_math. Sharing runs
 * as a coroutine that asks the server for a link, with the loading overlay for progress and
 * errors. Printing hands the records to the printing module and doesn't use the card.
 */
#include "invoices/ui/sale_invoice_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/loading_overlay_port.h"
#include "core/crud/error_text.h"
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/navigation/push_page.h"
#include "core/net/api_config.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/share_service.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "invoices/logic/invoice_api_repo.h"
#include "invoices/logic/invoice_texts.h"
#include "invoices/logic/invoices_log.h"
#include "invoices/ui/invoice_screen_kit.h"
#include "printing/ui/print_jobs.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <stdexcept>

namespace orvella::invoices {

namespace kit = screen_kit;

namespace {

constexpr int kMaxWidth = 680;

// Gives an empty text for a missing tax, a missing name and a name of blanks alike, so slabText
// can test one thing before it tries the next source.
QString nameOf(const std::optional<sales::SalesVat>& vat)
{
    return vat && vat->name ? vat->name->trimmed() : QString();
}

// One row of the totals box: the label at the left, the value at the right.
QWidget* receiptRow(const QString& key, const QString& label, const QString& value,
                    std::optional<QColor> valueColor = std::nullopt, qreal size = 14, int weight = 500)
{
    // The key goes into the object names of both labels, so it has to be different for each row of
    // the box.
    auto* row = new QWidget;
    auto* line = ui::row(row, {0, 2, 0, 2});
    line->addWidget(kit::label(label, size, weight, kit::kMuted, QStringLiteral("saleInvoiceTotalLabel-") + key));
    line->addStretch(1);
    // The value is one step bolder than its label: 600 beside the usual 500, and 800 beside the
    // 700 of the total row.
    line->addWidget(kit::label(value, size, weight + 100, valueColor.value_or(kit::kInk),
                               QStringLiteral("saleInvoiceTotal-") + key));
    return row;
}

// Returns the label it was given, so the call can stand inside an addWidget or an assignment.
QLabel* wrapped(QLabel* label)
{
    label->setWordWrap(true);
    return label;
}

} // namespace

// The members have to be filled before addActions runs, since it reads m_hooks to decide whether
// the format button shows, and the page's callback reads the sale and the business.
SaleInvoiceScreen::SaleInvoiceScreen(AppContext& context, sales::SalesTransactionModel sale,
                                     BusinessInformationModel business, InvoiceScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_sale(std::move(sale))
    , m_business(std::move(business))
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("saleInvoice"));
    addActions();
}

// Makes the text of a tax row, such as a name followed by its rate. The name comes from the first
// source that has one: the line's tax, the product's tax, the business's tax name, then "TAX".
// inclusive says whether the line total already holds the tax, which changes how a missing rate is
// worked out.
QString SaleInvoiceScreen::slabText(const SaleInvoiceMath& math, const sales::SalesDetails& line,
                                    const BusinessInfoData* business, bool inclusive)
{
    QString name = nameOf(line.vat);
    if (name.isEmpty() && line.product)
        name = nameOf(line.product->vat);
    if (name.isEmpty() && business && business->vatName)
        name = business->vatName->trimmed();
    if (name.isEmpty())
        name = QStringLiteral("TAX");

    double rate = SaleInvoiceMath::itemVatRate(line).toDouble();
    const double vat = math.itemVatAmount(line).toDouble();
    const double taxable = math.lineTotal(line).toDouble();
    // A line may have a tax amount without a rate, so the rate is derived. If the tax is inside
    // the total, it is taken off first: 18 of 118 gives 18 / 100 * 100 = 18. If it comes on top,
    // 18 on 100 gives 18 as well. Lines with no tax or no total keep a rate of 0.
    if (rate == 0 && vat > 0 && taxable > 0) {
        if (inclusive) {
            // Keeps the divisor above zero. When the tax is as large as the total or larger, the
            // rate stays 0 and the name is shown alone.
            if (taxable - vat > 0)
                rate = vat / (taxable - vat) * 100;
        } else {
            rate = vat / taxable * 100;
        }
    }
    const QString rateText = rate > 0 ? formatPointNumber(rate) + u'%' : QString();
    // A name that already holds a percent sign is left as it is, so a tax named "VAT 5%" does not
    // get its rate a second time.
    if (!name.contains(u'%') && !rateText.isEmpty())
        return name + u' ' + rateText;
    return name;
}

// Picks the chip's text by the payment's type. The cash, cheque and wallet types have fixed words
// and are tested first, so a payment type name stored with them is not used; other types show that
// name, or "Payment" if there is none.
QString SaleInvoiceScreen::paymentChipText(const sales::PaymentsTransaction& payment)
{
    const QString type = payment.transactionType.value_or(QString());
    if (type == QLatin1String("cash_payment"))
        return QStringLiteral("Cash");
    if (type == QLatin1String("cheque_payment")) {
        // The number sits in the payment's optional meta. A number 1042 gives "Cheque (#1042)";
        // without meta or with an empty number the brackets are dropped.
        const QString number = payment.meta ? payment.meta->chequeNumber.value_or(QString()) : QString();
        return number.isEmpty() ? QStringLiteral("Cheque") : QStringLiteral("Cheque (#%1)").arg(number);
    }
    if (type == QLatin1String("wallet_payment"))
        return QStringLiteral("Wallet");
    if (payment.paymentType && payment.paymentType->name)
        return *payment.paymentType->name;
    return QStringLiteral("Payment");
}

void SaleInvoiceScreen::addActions()
{
    QHBoxLayout* bar = kit::invoicePage(this, [this] { return buildInvoice(); }, kMaxWidth);
    const S& s = S::current();
    // The stretch comes before the buttons and takes up the free width, which pushes them to the
    // right end of the bar.
    bar->addStretch(1);

    auto* cancel = kit::outlinedButton(s.cancel(), QStringLiteral("saleInvoiceCancel"));
    l10n::bindText(cancel, &S::cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { kit::closePages(this, 1); });
    bar->addWidget(cancel);

    auto* share = kit::filledButton(QStringLiteral("Share"), kit::kGreen, QStringLiteral("saleInvoiceShare"));
    // The handler doesn't keep the task it gets back, so shareDirectInvoice has to report its own
    // failures; nobody waits for its result.
    connect(share, &QPushButton::clicked, this, [this] { shareDirectInvoice(); });
    bar->addWidget(share);

    // Kept as a member because resizeEvent changes its caption. The caption is fixed English text
    // and isn't bound to a language, as with Share.
    m_format = kit::outlinedButton(QStringLiteral("Change Format"), QStringLiteral("saleInvoiceFormat"));
    m_format->setVisible(bool(m_hooks.invoiceFormat));
    connect(m_format, &QPushButton::clicked, this, [this] {
        if (!m_hooks.invoiceFormat)
            return;
        // The hook takes a plain 64-bit id, so the stored number is converted. A sale without an
        // id still opens the page, with an empty optional.
        const std::optional<qint64> id = m_sale.id ? std::optional<qint64>(m_sale.id->toInteger()) : std::nullopt;
        QWidget* page = m_hooks.invoiceFormat(id, m_sale.invoiceNumber);
        navigation::pushPage(this, page);
    });
    bar->addWidget(m_format);

    auto* print = kit::filledButton(s.print(), kit::kPrimary, QStringLiteral("saleInvoicePrint"));
    l10n::bindText(print, &S::print);
    // The this-> is needed: the local button is also called print and would hide the method of
    // that name inside the lambda.
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    bar->addWidget(print);
}

// Shortens the format button's caption on a narrow page: at a width of 449 it says "Format", from
// 450 on "Change Format". Nothing is changed while m_format is null.
void SaleInvoiceScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_format)
        m_format->setText(event->size().width() < 450 ? QStringLiteral("Format") : QStringLiteral("Change Format"));
}

// Makes a new card on each call and hands it to the caller without a parent. The order of the
// calls is the order on the card; addReturns and addTaxSummary add nothing when the sale has no
// returns or no taxed lines.
QWidget* SaleInvoiceScreen::buildInvoice()
{
    auto* card = kit::box(QStringLiteral("saleInvoiceCard"), QStringLiteral("white"), QStringLiteral("#E2E8F0"), 12);
    auto* column = ui::column(card, {24, 24, 24, 24}, 10);
    addHeader(column);
    addInformation(column);
    addItems(column);
    addReturns(column);
    addTaxSummary(column);
    addTotals(column);
    addClosing(column);
    return card;
}

void SaleInvoiceScreen::addHeader(QVBoxLayout* column)
{
    const S& s = S::current();
    const BusinessInfoData* business = businessData();
    // An alignment in the layout keeps a widget at its own preferred width and centres it, which
    // is what a picture, a chip or a short label needs.
    const auto centred = [column](QWidget* widget) { column->addWidget(widget, 0, Qt::AlignHCenter); };

    if (business && isOn(business->showThermalInvoiceLogo)) {
        centred(kit::businessLogo(textOf(business->thermalInvoiceLogo),
                                  { QSize(48, 48), kit::InvoicePicture::Fit::Contain }, QStringLiteral("saleInvoiceLogo")));
    }
    // The company name has its own switch in the business's meta, so without meta it isn't shown.
    if (business && business->meta && isOn(business->meta->showCompanyName))
        centred(kit::label(textOf(business->companyName).toUpper(), 22, 800, kit::kInk,
                           QStringLiteral("saleInvoiceCompany")));
    if (m_sale.branch && hasText(m_sale.branch->name))
        centred(kit::chip(s.branch() + QStringLiteral(": ") + *m_sale.branch->name, kit::kPrimary,
                          QStringLiteral("saleInvoiceBranch")));
    if (business && hasText(business->address)) {
        auto* address = wrapped(kit::label(*business->address, 13, 400, kit::kMuted, QStringLiteral("saleInvoiceAddress")));
        // The address is centred inside its label and not through the lambda above. It has to span
        // the card's whole width for the word wrap to have room.
        address->setAlignment(Qt::AlignHCenter);
        column->addWidget(address);
    }
    // The branch's phone goes before the business's number. The line is shown in every case, with
    // "N/A" when neither is there or no business is loaded.
    QString phone = QStringLiteral("N/A");
    if (m_sale.branch && hasText(m_sale.branch->phone))
        phone = *m_sale.branch->phone;
    else if (business && business->phoneNumber)
        phone = *business->phoneNumber;
    centred(kit::label(s.mobile() + u' ' + phone, 13, 400, kit::kMuted, QStringLiteral("saleInvoicePhone")));
    // Shown whenever a tax number is stored, with "GSTIN" as its label if the business has no tax
    // name of its own.
    if (business && hasText(business->vatNo))
        centred(kit::chip(business->vatName.value_or(QStringLiteral("GSTIN")) + QStringLiteral(": ") + *business->vatNo,
                          kit::kInk, QStringLiteral("saleInvoiceTaxNumber")));

    centred(kit::chip(QStringLiteral("\U0001F9FE ") + s.invoice() + QStringLiteral(": ")
                          + m_sale.invoiceNumber.value_or(QStringLiteral("INV-0000")),
                      kit::kPrimary, QStringLiteral("saleInvoiceNumber")));
}

void SaleInvoiceScreen::addInformation(QVBoxLayout* column)
{
    auto* box = kit::box(QStringLiteral("saleInvoiceInformation"), QStringLiteral("#F8FAFC"), QStringLiteral("#E2E8F0"), 10);
    auto* lines = ui::column(box, {14, 12, 14, 12});

    const QDateTime when = kit::shownDateTime(m_sale.saleDate, m_context);
    // Any open amount marks the sale as due. A sale of 100 with 0.5 still open shows the red chip;
    // with 0 open it shows the green one.
    const bool due = kit::valueOf(m_sale.dueAmount) > 0;
    auto* first = new QHBoxLayout;
    first->addWidget(kit::label(QStringLiteral("\U0001F4C5 ") + localePattern(when, QStringLiteral("dd MMM yyyy, hh:mm AP")),
                                13, 500, kit::kInk, QStringLiteral("saleInvoiceDate")));
    first->addStretch(1);
    first->addWidget(kit::chip(due ? QStringLiteral("\u26A0 DUE") : QStringLiteral("\u2714 PAID"), due ? kit::kRed : kit::kGreen,
                               QStringLiteral("saleInvoiceStatus")));
    lines->addLayout(first);
    lines->addWidget(kit::divider());

    auto* second = new QHBoxLayout;
    auto* billed = new QVBoxLayout;
    billed->addWidget(kit::label(QStringLiteral("BILLED TO"), 11, 600, kit::kMuted));
    // The party is part of every sale record, but its fields may be empty. A sale without a
    // customer name therefore shows "Walk-in Customer", and the address and the contact are left
    // out.
    const sales::SalesParty& customer = m_sale.party;
    billed->addWidget(kit::label(hasText(customer.name) ? *customer.name : QStringLiteral("Walk-in Customer"), 15, 700,
                                 kit::kInk, QStringLiteral("saleInvoiceCustomer")));
    if (hasText(customer.address))
        billed->addWidget(wrapped(kit::label(*customer.address, 12, 400, kit::kMuted,
                                             QStringLiteral("saleInvoiceCustomerAddress"))));
    // The stretch gives this column the width that the contact leaves over, or the whole line when
    // there is no phone.
    second->addLayout(billed, 1);
    if (hasText(customer.phone)) {
        auto* contact = new QVBoxLayout;
        auto* title = kit::label(QStringLiteral("CONTACT"), 11, 600, kit::kMuted);
        title->setAlignment(Qt::AlignRight);
        contact->addWidget(title);
        auto* phone = kit::label(*customer.phone, 14, 600, kit::kInk, QStringLiteral("saleInvoiceContact"));
        phone->setAlignment(Qt::AlignRight);
        contact->addWidget(phone);
        // Keeps the contact at the top when the customer's side is taller, for example with a
        // wrapped address.
        contact->addStretch(1);
        second->addLayout(contact);
    }
    lines->addLayout(second);
    column->addWidget(box);
}

void SaleInvoiceScreen::addItems(QVBoxLayout* column)
{
    const S& s = S::current();
    auto* table = kit::box(QStringLiteral("saleInvoiceItems"), QStringLiteral("transparent"), QStringLiteral("#E2E8F0"), 8);
    auto* rows = ui::column(table, {0, 0, 0, 0}, 0);

    // Serial fixed, then item 4, quantity 2, price 2, amount 3.
    const auto makeRow = [](QWidget* row, const QList<QWidget*>& cells) {
        // Header and item rows go through the same helper, so their columns line up although each
        // row has its own layout. The cells have to come in the order serial, item, quantity,
        // price, amount.
        auto* grid = ui::row(row, {10, 8, 10, 8}, 6);
        // Indexed by the cell's position, so a row can have at most five cells; a new column needs
        // its own entry here.
        static const int stretch[] = { 0, 4, 2, 2, 3 };
        for (int i = 0; i < cells.size(); ++i) {
            if (i == 0)
                cells[i]->setFixedWidth(22);
            grid->addWidget(cells[i], stretch[i]);
        }
    };
    const auto headerCell = [](const QString& text, Qt::Alignment align) {
        auto* l = kit::label(text, 11, 700, kit::kMuted);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("saleInvoiceItemsHeader"));
    // Bound to the object name, so the grey background belongs to the header row and not to the
    // labels in it.
    header->setStyleSheet(QStringLiteral("#saleInvoiceItemsHeader { background: #F1F5F9; }"));
    makeRow(header, { headerCell(s.sl(), Qt::AlignLeft), headerCell(s.item().toUpper(), Qt::AlignLeft),
                      headerCell(s.qty().toUpper(), Qt::AlignHCenter), headerCell(s.price().toUpper(), Qt::AlignHCenter),
                      headerCell(s.amount().toUpper(), Qt::AlignRight) });
    rows->addWidget(header);

    // Missing details give an empty list; the table then shows its header alone.
    const QList<sales::SalesDetails> lines = m_sale.salesDetails.value_or(QList<sales::SalesDetails>());
    for (int i = 0; i < lines.size(); ++i) {
        const sales::SalesDetails& line = lines[i];
        const QString cell = QStringLiteral("saleInvoiceCell-%1-").arg(i + 1);
        // Puts the line between two rows, so there is none directly under the header.
        if (i > 0)
            rows->addWidget(kit::divider());
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("saleInvoiceItemRow-%1").arg(i + 1));
        // Shades the second, fourth and following even rows. The selector uses the row's own
        // numbered name, so the colour stays with that row.
        if (i % 2 == 1)
            row->setStyleSheet(QStringLiteral("#%1 { background: #F8FAFC; }").arg(row->objectName()));

        auto* item = new QWidget;
        auto* itemLines = ui::column(item, {0, 0, 0, 0}, 2);
        const std::optional<sales::SalesProduct>& product = line.product;
        itemLines->addWidget(wrapped(kit::label(product ? textOf(product->productName) : QString(), 13, 600, kit::kInk,
                                                cell + QStringLiteral("item"))));
        if (product && hasText(product->productManufacturer))
            itemLines->addWidget(kit::label(QStringLiteral("HSN: ") + *product->productManufacturer, 11, 400, kit::kMuted,
                                            cell + QStringLiteral("hsn")));
        // The batch is shown for variant products alone, and needs both a stock record and a batch
        // number in it.
        if (product && product->productType == QStringLiteral("variant") && line.stock && !line.stock->batchNo.isEmpty())
            itemLines->addWidget(kit::label(QStringLiteral("Batch: ") + line.stock->batchNo, 11, 400, kit::kMuted,
                                            cell + QStringLiteral("batch")));
        // The duration decides whether the chip appears. A missing unit leaves the duration
        // standing by itself.
        if (line.warrantyGuaranteeInfo && line.warrantyGuaranteeInfo->warrantyDuration) {
            const sales::WarrantyGuaranteeInfo& info = *line.warrantyGuaranteeInfo;
            auto* warranty = kit::chip(s.warranty() + QStringLiteral(": ") + *info.warrantyDuration + u' '
                                           + info.warrantyUnit.value_or(QString()),
                                       kit::kBlue,
                                       cell + QStringLiteral("warranty"));
            itemLines->addWidget(warranty, 0, Qt::AlignLeft);
        }

        // Price and discount are per piece, so both are multiplied by the sold quantity. That
        // quantity comes from m_math and not straight from the line.
        const double q = m_math.soldQuantity(line).toDouble();
        const double price = kit::valueOf(line.price);
        const double discount = kit::valueOf(line.discount);
        auto* serial = kit::label(QString::number(i + 1), 13, 500, kit::kMuted, cell + QStringLiteral("sl"));
        auto* quantity = kit::label(plainNumber(q), 13, 500, kit::kInk, cell + QStringLiteral("qty"));
        quantity->setAlignment(Qt::AlignCenter);
        auto* unit = kit::label(kit::money(price), 13, 500, kit::kInk, cell + QStringLiteral("price"));
        unit->setAlignment(Qt::AlignCenter);
        auto* amount = new QWidget;
        auto* amountLines = ui::column(amount, {0, 0, 0, 0}, 2);
        // The amount has the discount already taken off. Three pieces at 50 with 5 off each give
        // 150 - 15 = 135, and the red line under it shows the 15.
        auto* total = kit::label(kit::groupedMoney(price * q - discount * q), 13, 700, kit::kInk,
                                 cell + QStringLiteral("amount"));
        total->setAlignment(Qt::AlignRight);
        amountLines->addWidget(total);
        if (discount > 0) {
            auto* off = kit::label(u'-' + kit::money(discount * q), 11, 500, kit::kRed, cell + QStringLiteral("discount"));
            off->setAlignment(Qt::AlignRight);
            amountLines->addWidget(off);
        }
        makeRow(row, { serial, item, quantity, unit, amount });
        rows->addWidget(row);
    }
    column->addWidget(table);
}

void SaleInvoiceScreen::addReturns(QVBoxLayout* column)
{
    // A sale without returns gets no box at all.
    if (!m_sale.salesReturns || m_sale.salesReturns->isEmpty())
        return;
    auto* box = kit::box(QStringLiteral("saleInvoiceReturns"), QStringLiteral("#FEF2F2"), QStringLiteral("#FECACA"), 8);
    auto* lines = ui::column(box, {12, 10, 12, 10});
    lines->addWidget(kit::label(kit::englishLanguage() ? QStringLiteral("RETURNED ITEMS") : S::current().returnedItem(), 12,
                                700, kit::kRed, QStringLiteral("saleInvoiceReturnsTitle")));
    // Counts on across all returns, so object names stay unique: two lines in the first return and
    // one in the second become 1, 2 and 3.
    int n = 0;
    for (const sales::SalesReturn& giveBack : *m_sale.salesReturns) {
        for (const sales::SalesReturnDetails& detail : giveBack.salesReturnDetails.value_or(QList<sales::SalesReturnDetails>())) {
            ++n;
            const QString cell = QStringLiteral("saleInvoiceReturn-%1-").arg(n);
            auto* row = new QHBoxLayout;
            // The returned line names the sale line it belongs to, and m_math finds the product
            // through that id. The relative widths 3, 1 and 2 are the same in each row, which
            // keeps the columns in place.
            row->addWidget(kit::label(m_math.productName(detail.saleDetailId.value_or(JsonNumber())), 13, 500, kit::kInk,
                                      cell + QStringLiteral("name")),
                           3);
            auto* qty = kit::label(QStringLiteral("Qty: ") + plainNumber(kit::valueOf(detail.returnQty)), 13, 500, kit::kInk,
                                   cell + QStringLiteral("qty"));
            qty->setAlignment(Qt::AlignCenter);
            row->addWidget(qty, 1);
            auto* amount = kit::label(u'-' + currency() + plainNumber(kit::valueOf(detail.returnAmount)), 13, 600, kit::kRed,
                                      cell + QStringLiteral("amount"));
            amount->setAlignment(Qt::AlignRight);
            row->addWidget(amount, 2);
            lines->addLayout(row);
        }
    }
    column->addWidget(box);
}

// Sorts the taxed lines into those with the tax inside the price and those with the tax on top,
// and gives each group a card of its own. A group without lines has no card.
void SaleInvoiceScreen::addTaxSummary(QVBoxLayout* column)
{
    // The lists hold pointers into m_sale.salesDetails, so that list must not change before the
    // cards are built.
    QList<const sales::SalesDetails*> inclusive;
    QList<const sales::SalesDetails*> exclusive;
    // Goes through the stored list itself. Looping over a value_or copy, as addItems does, would
    // leave the pointers aimed at a list that is gone after the loop.
    if (m_sale.salesDetails) {
        for (const sales::SalesDetails& line : *m_sale.salesDetails) {
            // Either a rate or an amount is enough, as slabText can work out a missing rate. Lines
            // with neither are left out of both cards.
            if (SaleInvoiceMath::itemVatRate(line).toDouble() > 0 || m_math.itemVatAmount(line).toDouble() > 0)
                (SaleInvoiceMath::isItemInclusive(line) ? inclusive : exclusive).append(&line);
        }
    }
    if (inclusive.isEmpty() && exclusive.isEmpty())
        return;
    const BusinessInfoData* business = businessData();
    // A tax name made of blanks counts as none, so the titles fall back to "TAX" and don't show a
    // gap.
    const QString trimmed = business && business->vatName ? business->vatName->trimmed() : QString();
    const QString label = trimmed.isEmpty() ? QStringLiteral("TAX") : trimmed;
    if (!exclusive.isEmpty())
        column->addWidget(taxCard(QStringLiteral("saleInvoiceGstExclusive"),
                                  QStringLiteral("EXCLUSIVE ") + label + QStringLiteral(" SUMMARY"), kit::kGreen, exclusive,
                                  false));
    if (!inclusive.isEmpty()) {
        // The extra space is needed between two cards; a single card gets none.
        if (!exclusive.isEmpty())
            column->addSpacing(12);
        column->addWidget(taxCard(QStringLiteral("saleInvoiceGstInclusive"),
                                  QStringLiteral("INCLUSIVE ") + label + QStringLiteral(" SUMMARY"), kit::kBlue, inclusive,
                                  true));
    }
}

// Builds one card with a header and a row for each sale line. Lines with the same rate are not
// added together: two items at 5% give two rows. The card's name is the start of the object names
// inside it, so the two cards don't clash.
QWidget* SaleInvoiceScreen::taxCard(const QString& name, const QString& title, const QColor& accent,
                                    const QList<const sales::SalesDetails*>& lines, bool inclusive)
{
    auto* card = kit::box(name, QStringLiteral("transparent"), accent.name(), 8);
    auto* rows = ui::column(card, {12, 10, 12, 10}, 4);
    rows->addWidget(kit::label(title, 12, 700, accent, name + QStringLiteral("Title")));
    const auto addRow = [rows](const QStringList& texts, const QString& prefix, bool header) {
        auto* row = new QHBoxLayout;
        // Matches the four texts of a row by position; the header passes an empty prefix and so
        // gets no object names.
        static const char* keys[] = { "slab", "cgst", "sgst", "total" };
        for (int i = 0; i < texts.size(); ++i) {
            const bool total = i == 3;
            auto* cell = kit::label(texts[i], 12, header ? 700 : (total ? 700 : 500), header ? kit::kMuted : kit::kInk,
                                    prefix.isEmpty() ? QString() : prefix + QString::fromLatin1(keys[i]));
            if (i > 0)
                cell->setAlignment(Qt::AlignRight);
            row->addWidget(cell, i == 0 ? 4 : 2);
        }
        rows->addLayout(row);
    };
    addRow({ QStringLiteral("Tax Slab"), QStringLiteral("CGST"), QStringLiteral("SGST"), QStringLiteral("Total") }, {}, true);
    for (int i = 0; i < lines.size(); ++i) {
        const sales::SalesDetails& line = *lines[i];
        // The two halves of the tax come from m_math separately, and a part that is zero shows as
        // "-". The last column is the line's whole tax amount, not the sum of the two cells.
        const double cgst = m_math.itemCgstAmount(line).toDouble();
        const double sgst = m_math.itemSgstAmount(line).toDouble();
        addRow({ slabText(m_math, line, businessData(), inclusive), cgst > 0 ? kit::money(cgst) : QStringLiteral("-"),
                 sgst > 0 ? kit::money(sgst) : QStringLiteral("-"), kit::money(m_math.itemVatAmount(line).toDouble()) },
               name + QStringLiteral("-%1-").arg(i + 1), false);
        if (i + 1 < lines.size())
            rows->addWidget(kit::divider());
    }
    return card;
}

// Fills the totals box from the subtotal down to the payments. Rows for discount, tax, shipping,
// rounding, returns, due and change appear when they have something to say; subtotal, total and
// received are there for every sale.
void SaleInvoiceScreen::addTotals(QVBoxLayout* column)
{
    const S& s = S::current();
    auto* box = kit::box(QStringLiteral("saleInvoiceTotals"), QStringLiteral("#F8FAFC"), QStringLiteral("#E2E8F0"), 10);
    auto* rows = ui::column(box, {14, 12, 14, 12}, 2);

    const double discountAmount = kit::valueOf(m_sale.discountAmount);
    const double itemDiscount = m_math.getTotalItemDiscount().toDouble();
    const double returnedDiscount = m_math.getReturndDiscountAmount().toDouble();
    const double returned = m_math.getTotalReturndAmount().toDouble();
    const double exclusiveVat = m_math.getTotalExclusiveVat().toDouble();
    const double shipping = m_sale.shippingCharge.toDouble();
    const double rounding = m_sale.roundingAmount.toDouble();
    const double total = kit::valueOf(m_sale.totalAmount);
    const double due = kit::valueOf(m_sale.dueAmount);
    const double change = kit::valueOf(m_sale.changeAmount);
    const bool hasReturns = m_sale.salesReturns && !m_sale.salesReturns->isEmpty();

    rows->addWidget(receiptRow(QStringLiteral("subTotal"), s.subTotal(), kit::money(m_math.getGrossSubtotal().toDouble())));
    // Three discounts go into one row: the one on the whole sale, the part that went with returned
    // goods, and those on single items. With 10, 2 and 15 the row says 27.
    if (discountAmount > 0 || itemDiscount > 0 || returnedDiscount > 0)
        rows->addWidget(receiptRow(QStringLiteral("discount"), s.discount(),
                                   u'-' + kit::money(discountAmount + returnedDiscount + itemDiscount), kit::kRed));
    // Covers the tax that comes on top of the prices. Tax that is already inside them isn't listed
    // here, but has its own card in addTaxSummary.
    if (exclusiveVat > 0) {
        const BusinessInfoData* business = businessData();
        const QString name = business && business->vatName ? *business->vatName : QStringLiteral("Tax");
        rows->addWidget(receiptRow(QStringLiteral("exclusiveTax"), name + QStringLiteral(" (Excl.):"),
                                   u'+' + kit::money(exclusiveVat), kit::kGreen));
    }
    if (shipping > 0)
        rows->addWidget(receiptRow(QStringLiteral("shipping"), s.shippingCharge(), u'+' + kit::money(shipping)));
    // Rounding can go either way, so the test is for zero and not for a positive value. A plus is
    // put in front when it raises the total; for a negative amount the sign is left to
    // formatPointNumber.
    if (rounding != 0)
        rows->addWidget(receiptRow(QStringLiteral("rounding"), s.rounding(),
                                   currency() + (rounding < 0 ? QString() : QStringLiteral("+")) + formatPointNumber(rounding)));
    if (hasReturns)
        rows->addWidget(receiptRow(QStringLiteral("returned"), s.totalReturnAmount(), u'-' + kit::money(returned), kit::kRed));
    rows->addWidget(kit::divider());

    auto* band = kit::box(QStringLiteral("saleInvoiceTotalBand"), QStringLiteral("rgba(0,119,163,0.08)"), {}, 8);
    auto* bandLine = ui::column(band, {10, 6, 10, 6});
    // The returned amount is added back, so the band shows the sale before returns: a stored total
    // of 80 with 20 returned gives 100. The row above already lists the 20.
    bandLine->addWidget(receiptRow(QStringLiteral("total"), s.totalAmount(), kit::money(total + returned), kit::kPrimary, 18, 700));
    rows->addWidget(band);

    // Uses the stored total, without the returns added back. A total of 80 with 30 due gives 50
    // received; the same total with nothing due and 20 change gives 100.
    rows->addWidget(receiptRow(QStringLiteral("received"), s.receivedAmount() + u':', kit::money(total - due + change)));
    if (due > 0)
        rows->addWidget(receiptRow(QStringLiteral("due"), s.due() + u':', kit::money(due), kit::kRed));
    if (change > 0)
        rows->addWidget(receiptRow(QStringLiteral("change"), s.changeAmount() + u':', kit::money(change)));

    auto* paid = new QHBoxLayout;
    // Aligned to the top so the caption stays beside the first chips when they take more than one
    // line.
    paid->addWidget(kit::label(s.paidVia() + u':', 14, 500, kit::kMuted, QStringLiteral("saleInvoicePaidVia")), 0,
                    Qt::AlignTop);
    auto* chips = new kit::WrapRow(6);
    chips->setObjectName(QStringLiteral("saleInvoicePayments"));
    QStringList names;
    // The list of payments goes first. A sale without one falls back to the name of its single
    // payment type, and to "Cash" if that is missing too, so there is at least one chip.
    if (m_sale.transactions && !m_sale.transactions->isEmpty()) {
        for (const sales::PaymentsTransaction& payment : *m_sale.transactions)
            names.append(paymentChipText(payment));
    } else {
        names.append(m_sale.paymentType && m_sale.paymentType->name ? *m_sale.paymentType->name : QStringLiteral("Cash"));
    }
    for (int i = 0; i < names.size(); ++i)
        chips->addWidget(kit::chip(names[i], kit::kPrimary, QStringLiteral("saleInvoicePayment-%1").arg(i + 1)));
    paid->addWidget(chips, 1);
    rows->addLayout(paid);
    column->addWidget(box);
}

void SaleInvoiceScreen::addClosing(QVBoxLayout* column)
{
    const BusinessInfoData* business = businessData();
    // The note needs its switch turned on and some text. Its label falls back to "Note".
    if (business && isOn(business->showNote) && hasText(business->note))
        column->addWidget(wrapped(kit::label(QStringLiteral("\u2139 ") + business->noteLabel.value_or(QStringLiteral("Note"))
                                                 + QStringLiteral(": ") + *business->note,
                                             13, 400, kit::kInk, QStringLiteral("saleInvoiceNote"))));
    if (business && isOn(business->showGratitudeMsg) && business->gratitudeMessage) {
        auto* thanks = wrapped(kit::label(*business->gratitudeMessage, 14, 600, kit::kPrimary,
                                          QStringLiteral("saleInvoiceGratitude")));
        thanks->setAlignment(Qt::AlignHCenter);
        // Limits the message to two lines plus 2 pixels: with a line spacing of 18 that is 38. The
        // font has to be set on the label before it is measured, and longer text is cut off at
        // that height.
        thanks->setMaximumHeight(thanks->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(thanks);
    }
    // The stored value has to be turned into a picture address first; without the switch or a
    // stored picture no space is taken.
    if (business && isOn(business->showInvoiceScannerLogo) && hasText(business->invoiceScannerLogo)) {
        auto* scanner = new kit::InvoicePicture(QSize(80, 80), kit::InvoicePicture::Fit::Contain);
        scanner->setObjectName(QStringLiteral("saleInvoiceScanner"));
        scanner->load(kit::businessPictureUrl(*business->invoiceScannerLogo));
        column->addWidget(scanner, 0, Qt::AlignHCenter);
    }
    // The built-in credit stands unless the business names its own developer. A level text without
    // a name changes nothing, as the name is what is tested.
    QString credit = QStringLiteral("Powered by Halvarin");
    if (business && hasText(business->developBy))
        credit = business->developByLevel.value_or(QStringLiteral("Powered by")) + u' ' + *business->developBy;
    column->addWidget(kit::label(credit, 11, 400, kit::kMuted, QStringLiteral("saleInvoiceCredit")), 0, Qt::AlignHCenter);
}

// Shares a link to this sale. The user may leave the page while the server is asked, so all that
// is needed later is copied into locals first, and nothing after the co_await uses a member. Keep
// it that way when adding steps.
QCoro::Task<void> SaleInvoiceScreen::shareDirectInvoice()
{
    ui::LoadingOverlay* overlay = m_context.overlay;
    // Both the request and the fallback link are made from the id, so without one there is nothing
    // to share.
    if (!m_sale.id) {
        if (overlay)
            overlay->showError(QStringLiteral("Invalid Sale ID"));
        co_return;
    }
    const qint64 saleId = m_sale.id->toInteger();
    // Brings its own leading blank and hash sign, so number 1042 gives "View Invoice #1042: " and
    // a sale without a number reads "View Invoice: ".
    const QString number = m_sale.invoiceNumber ? QStringLiteral(" #") + *m_sale.invoiceNumber : QString();
    auto* sharing = m_context.service<ShareService>(QString::fromLatin1(channels::share));
    ClientSession* session = m_context.container->read(crud::clientSessionProvider).state();
    // The overlay belongs to someone else and may be gone by the time the answer arrives; the
    // guard then turns null, and the later calls are skipped.
    QPointer<ui::LoadingOverlay> guard(overlay);
    try {
        if (overlay)
            overlay->show(QStringLiteral("Preparing share link..."));
        InvoiceApiRepo repo(session, nullptr);
        auto asking = repo.getSingleInvoiceHtml(saleId, false);
        const std::optional<SingleInvoiceHtmlResponse> answer = co_await asking;
        QString link;
        // The server's own link is used if the answer has one. Otherwise the link is put together
        // from the domain and the id; no slash is added between them, so domain() has to end in
        // one. A request that throws doesn't get this far and goes to the error message.
        if (answer && hasText(answer->shareUrl))
            link = *answer->shareUrl;
        else
            link = APIConfig::domain() + QStringLiteral("business/get-invoice/") + QString::number(saleId);
        // The progress message goes away before the system's share step starts.
        if (guard)
            guard->dismiss();
        // Thrown and not shown directly, so a missing share service is logged and reported by the
        // same handler as a failed request.
        if (!sharing)
            throw std::runtime_error("sharing is not available on this computer");
        // The second text is the title of what is shared. A false result means that the link
        // wasn't passed on, and it is treated as an error too.
        if (!sharing->shareText(QStringLiteral("View Invoice") + number + QStringLiteral(": ") + link,
                                QStringLiteral("Invoice") + number))
            throw std::runtime_error("the link could not be handed on");
    } catch (const std::exception& error) {
        const QString text = crud::errorText(error);
        qCWarning(lcInvoices).noquote() << "Error sharing invoice directly:" << text;
        if (guard) {
            // The request may have failed with the progress message still up, so it is closed
            // before the error is shown. If the failure came later, this is a second dismiss.
            guard->dismiss();
            guard->showError(QStringLiteral("Could not share invoice: ") + text);
        }
    }
}

// Prints the receipt from the stored records. The job is built here and moved on, while this
// screen keeps its own sale and business for the next print.
void SaleInvoiceScreen::print()
{
    printing::PrintSalesTransactionModel job { m_business, m_sale };
    printing::printSaleReceipt(this, m_context, std::move(job));
}

} // namespace orvella::invoices
