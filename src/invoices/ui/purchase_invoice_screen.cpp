/*
 * Shows one purchase as a receipt-shaped page with a bar for Cancel and Print. The constructor
 * stores the purchase and the business, then gives kit::invoicePage a callback to buildPaper,
 * which makes a fresh paper and lets the add… methods append their parts from top to bottom. They
 * read the stored records directly and take quantities, product names and return sums from m_math.
 * The business may be missing, so each part decides for itself what to leave out. Print works from
 * the records and not from the widgets on the paper.
 */
#include "invoices/ui/purchase_invoice_screen.h"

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

// Paper widths for the two receipt sizes. They are rounded up with qCeil where a widget needs
// whole pixels, so 271.15 becomes 272 and 374 stays as it is.
constexpr qreal kNarrowPaper = 271.15;
constexpr qreal kWidePaper = 374;

// Makes the text label used all over this paper. Word wrap lets long names and addresses grow
// downwards, since the paper's width is fixed. Callers pass the horizontal alignment; the vertical
// centring is added here.
QLabel* line(const QString& text, const QString& name, Qt::Alignment align = Qt::AlignLeft, qreal size = 13,
             int weight = 400)
{
    auto* l = kit::label(text, size, weight, kit::kInk, name);
    l->setWordWrap(true);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// A table row of cells with relative widths.
QHBoxLayout* tableRow(const QList<QPair<QLabel*, int>>& cells)
{
    // Each row is a layout of its own and not part of a grid, so columns line up between rows
    // because the header and the body pass the same stretch numbers. Change a stretch in one and
    // the other has to follow.
    auto* row = ui::row(nullptr, 4);
    for (const auto& [cell, stretch] : cells)
        row->addWidget(cell, stretch);
    return row;
}

} // namespace

// m_math is built from m_purchase by its initializer in the class, so m_purchase has to stay
// declared before it. The records are moved into members because the paper and the print job read
// them after the constructor's arguments are gone.
PurchaseInvoiceScreen::PurchaseInvoiceScreen(AppContext& context, purchases::PurchaseTransaction purchase,
                                             BusinessInformationModel business, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_purchase(std::move(purchase))
    , m_business(std::move(business))
{
    setObjectName(QStringLiteral("purchaseInvoice"));

    // The page gets a callback rather than a finished widget, so the paper can be built anew from
    // the same records. The width given here is the one buildPaper fixes on the paper; both round
    // the same value up.
    QHBoxLayout* bar = kit::invoicePage(
        this, [this] { return buildPaper(); }, qCeil(paperWidth(businessData())), context.container);
    const S& s = S::current();
    auto* cancel = kit::outlinedButton(s.cancel(), QStringLiteral("purchaseInvoiceCancel"));
    // Binds the caption to its text getter, so that it goes with the chosen language instead of
    // keeping the text read once above.
    l10n::bindText(cancel, &S::cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { kit::closePages(this, 1); });
    bar->addWidget(cancel, 1);
    auto* print = kit::filledButton(s.print(), kit::kPrimary, QStringLiteral("purchaseInvoicePrint"));
    l10n::bindText(print, &S::print);
    connect(print, &QPushButton::clicked, this, [this] {
        // Prints from the whole business and purchase records, so what the paper on screen leaves
        // out has no effect on the job.
        printing::printPurchaseReceipt(this, m_context, printing::PrintPurchaseTransactionModel { m_business, m_purchase });
    });
    bar->addWidget(print, 1);
}

qreal PurchaseInvoiceScreen::paperWidth(const BusinessInfoData* business)
{
    // A missing business or a missing size counts as the 80 mm paper. Any size other than
    // "2_inch_58mm" also ends at the wide width.
    const QString size = business && business->invoiceSize ? *business->invoiceSize : QStringLiteral("3_inch_80mm");
    return size == QLatin1String("2_inch_58mm") ? kNarrowPaper : kWidePaper;
}

bool PurchaseInvoiceScreen::wideLayout(const BusinessInfoData* business)
{
    // Stricter than paperWidth: the size has to be present, as an empty optional does not equal
    // the text. With no size stored, the paper is 374 wide but takes the single-column block and
    // the table without a unit price.
    return business && business->invoiceSize == QStringLiteral("3_inch_80mm");
}

QWidget* PurchaseInvoiceScreen::buildPaper()
{
    // Made without a parent and returned to the caller, which has to place it in the page. The
    // order of the calls below is the order of the parts on the paper.
    auto* paper = new QFrame;
    paper->setObjectName(QStringLiteral("purchaseInvoicePaper"));
    // The selector names this one frame, so the white background is not passed on as a rule to the
    // labels inside it. It has to match the object name set above.
    paper->setStyleSheet(QStringLiteral("#purchaseInvoicePaper { background: white; }"));
    paper->setFixedWidth(qCeil(paperWidth(businessData())));
    auto* column = ui::column(paper, {10, 10, 10, 10}, 4);
    addHeader(column);
    addPurchaseBlock(column);
    addItems(column);
    addTotals(column);
    addReturns(column);
    addPayments(column);
    addClosing(column);
    return paper;
}

void PurchaseInvoiceScreen::addHeader(QVBoxLayout* column)
{
    const S& s = S::current();
    const BusinessInfoData* business = businessData();
    // The blocks under show.companyName, show.address, show.phoneNumber and show.email read
    // business without a null test. They rely on DocumentSwitches::of leaving those switches off
    // when there is no business.
    const DocumentSwitches show = DocumentSwitches::of(business);
    if (business && isOn(business->showThermalInvoiceLogo)) {
        const QString path = textOf(business->thermalInvoiceLogo);
        kit::InvoicePicture* logo = kit::businessLogo(path, { QSize(44, 46), kit::InvoicePicture::Fit::Cover },
                                                      QStringLiteral("purchaseInvoiceLogo"));
        // A vector logo is printed in black.
        if (path.endsWith(QLatin1String(".svg")))
            logo->setTint(Qt::black);
        column->addWidget(logo, 0, Qt::AlignHCenter);
    }
    if (show.companyName)
        column->addWidget(line(textOf(business->companyName), QStringLiteral("purchaseInvoiceCompany"), Qt::AlignHCenter,
                               20, 700));
    if (m_purchase.branch && hasText(m_purchase.branch->name))
        column->addWidget(line(s.branch() + QStringLiteral(" : ") + *m_purchase.branch->name,
                               QStringLiteral("purchaseInvoiceBranch"), Qt::AlignHCenter));
    if (show.address)
        column->addWidget(line(s.address() + QStringLiteral(": ") + textOf(business->address),
                               QStringLiteral("purchaseInvoiceAddress"), Qt::AlignHCenter));
    if (show.phoneNumber) {
        // The branch's own phone goes before the business's number, and "n/a" stays when neither
        // is there. A branch whose phone has no text is passed over in the same way as no branch
        // at all.
        QString phone = QStringLiteral("n/a");
        if (m_purchase.branch && hasText(m_purchase.branch->phone))
            phone = *m_purchase.branch->phone;
        else if (business->phoneNumber)
            phone = *business->phoneNumber;
        column->addWidget(line(s.mobile() + u' ' + phone, QStringLiteral("purchaseInvoicePhone"), Qt::AlignHCenter));
    }
    if (show.email)
        column->addWidget(line(s.email() + QStringLiteral(": ") + (business->user ? textOf(business->user->email) : QString()),
                               QStringLiteral("purchaseInvoiceEmail"), Qt::AlignHCenter));
    auto* title = line(s.invoice().toUpper(), QStringLiteral("purchaseInvoiceTitle"), Qt::AlignHCenter, 16, 700);
    // line() has no parameter for underlining. font() gives a value to change, so it has to be set
    // on the label again to take effect.
    QFont font = title->font();
    font.setUnderline(true);
    title->setFont(font);
    column->addWidget(title);
}

void PurchaseInvoiceScreen::addPurchaseBlock(QVBoxLayout* column)
{
    const S& s = S::current();
    const BusinessInfoData* business = businessData();
    const bool wide = wideLayout(business);
    auto* block = new QHBoxLayout;
    auto* left = ui::column(nullptr, 2);
    const std::optional<purchases::Party>& supplier = m_purchase.party;
    left->addWidget(line(s.invoice() + QStringLiteral(" : ") + textOf(m_purchase.invoiceNumber),
                         QStringLiteral("purchaseInvoiceNumber")));
    left->addWidget(line(s.name() + QStringLiteral(" : ") + (supplier ? textOf(supplier->name) : QString()),
                         QStringLiteral("purchaseInvoiceSupplier")));
    left->addWidget(line(s.mobile() + u' ' + (supplier ? textOf(supplier->phone) : QString()),
                         QStringLiteral("purchaseInvoiceSupplierPhone")));

    // In the narrow layout right is the same column as left, so the date, time, buyer and tax
    // number simply follow the supplier's lines. The wide layout swaps in a second column and
    // aligns to the right; the code that adds the lines serves both.
    QVBoxLayout* right = left;
    Qt::Alignment align = Qt::AlignLeft;
    if (wide) {
        right = ui::column(nullptr, 2);
        align = Qt::AlignRight;
    }
    // Converted once, so the date line and the time line below show the same moment.
    const QDateTime when = kit::shownDateTime(m_purchase.purchaseDate, m_context);
    right->addWidget(line(s.date() + QStringLiteral(" : ") + abbreviatedDate(when.date()),
                          QStringLiteral("purchaseInvoiceDate"), align));
    right->addWidget(line(s.time() + QStringLiteral(": ") + hourAndMinute(when.time()), QStringLiteral("purchaseInvoiceTime"),
                          Qt::AlignRight));
    const std::optional<purchases::User>& user = m_purchase.user;
    // Without a user both the role and the name go to madeBy as empty optionals, together with the
    // word "Admin".
    right->addWidget(line(s.purchaseBy() + u' '
                              + madeBy(user ? user->role : std::nullopt, user ? user->name : std::nullopt,
                                       QStringLiteral("Admin")),
                          QStringLiteral("purchaseInvoiceBuyer"), align));
    // The tax number needs two things: a number with text in it and the vat switch turned on. Its
    // label is the business's own tax name, or the translated standard one if none is stored.
    if (business && hasText(business->vatNo) && DocumentSwitches::of(business).vat)
        right->addWidget(line(business->vatName.value_or(s.vatNumber()) + QStringLiteral(" : ") + *business->vatNo,
                              QStringLiteral("purchaseInvoiceTaxNumber"), align));
    block->addLayout(left, 1);
    // Added in the wide layout alone. Otherwise right is left, which block already holds, and a Qt
    // layout can't be added to a parent twice.
    if (wide)
        block->addLayout(right, 1);
    column->addLayout(block);
}

void PurchaseInvoiceScreen::addItems(QVBoxLayout* column)
{
    const S& s = S::current();
    const bool wide = wideLayout(businessData());
    const auto header = [](const QString& text, Qt::Alignment align) { return line(text, {}, align, 12, 600); };
    column->addWidget(kit::divider(true));
    // The relative widths add up to 12 with the unit price column (1, 3, 2, 3, 3) and to 9 without
    // it. The cells of each item below repeat these numbers.
    QList<QPair<QLabel*, int>> heads { { header(s.sl(), Qt::AlignLeft), 1 },
                                       { header(s.product(), Qt::AlignLeft), 3 },
                                       { header(s.qty(), Qt::AlignHCenter), 2 } };
    if (wide)
        heads.append({ header(kit::englishLanguage() ? QStringLiteral("U.Price") : s.unitPrice(), Qt::AlignHCenter), 3 });
    // Has to run before the amount is appended, while the last head is still the one that ends up
    // before it: the unit price in the wide layout, the quantity in the narrow one.
    heads.last().first->setObjectName(QStringLiteral("purchaseInvoiceHead-lastButOne"));
    heads.append({ header(s.amount(), Qt::AlignRight), 3 });
    column->addLayout(tableRow(heads));
    column->addWidget(kit::divider(true));

    // A purchase without details gives an empty list, so the table keeps its heads and dividers
    // and has no rows.
    const QList<purchases::PurchaseDetails> lines = m_purchase.details.value_or(QList<purchases::PurchaseDetails>());
    for (int i = 0; i < lines.size(); ++i) {
        const purchases::PurchaseDetails& detail = lines[i];
        const QString cell = QStringLiteral("purchaseInvoiceCell-%1-").arg(i + 1);
        // The product name and the quantity are looked up in m_math by the detail's id; the unit
        // price and the line total come from the detail itself.
        const JsonNumber id = detail.id.value_or(JsonNumber());
        QList<QPair<QLabel*, int>> cells {
            { line(QString::number(i + 1), cell + QStringLiteral("sl")), 1 },
            { line(m_math.productName(id), cell + QStringLiteral("product")), 3 },
            { line(plainNumber(m_math.getProductQuantity(id).toDouble()), cell + QStringLiteral("qty"), Qt::AlignHCenter), 2 }
        };
        // Has to follow the same condition and take the same place as the unit price head above,
        // or the cells would stand under the wrong heads.
        if (wide)
            cells.append({ line(kit::plainMoney(detail.productPurchasePrice.value_or(JsonNumber())),
                                cell + QStringLiteral("price"), Qt::AlignHCenter),
                           3 });
        cells.append({ line(kit::plainMoney(m_math.lineTotal(detail)), cell + QStringLiteral("amount"), Qt::AlignRight), 3 });
        column->addLayout(tableRow(cells));
    }
    column->addWidget(kit::divider(true));
}

// Shows the sums as they stood before any return: the returned discount and the returned amount
// are added back to the stored ones. With a stored total of 80 and returns of 20 the total line
// says 100; addPayments later shows the 20 returned and the 80 payable.
void PurchaseInvoiceScreen::addTotals(QVBoxLayout* column)
{
    const S& s = S::current();
    const auto total = [column](const QString& key, const QString& label, const QString& value) {
        column->addWidget(line(label + QStringLiteral(" : ") + value, QStringLiteral("purchaseInvoiceTotal-") + key,
                               Qt::AlignRight));
    };
    total(QStringLiteral("subTotal"), s.subTotal(), kit::spacedMoney(m_math.getTotalForOldInvoice().toDouble()));
    total(QStringLiteral("discount"), s.discount(),
          kit::spacedMoney(kit::valueOf(m_purchase.discountAmount) + m_math.getReturndDiscountAmount().toDouble()));
    // The name of the purchase's own tax is used if it has one, otherwise the translated general
    // word.
    const QString vatName = m_purchase.vat && m_purchase.vat->name ? *m_purchase.vat->name : s.vat();
    total(QStringLiteral("vat"), vatName, kit::spacedMoney(kit::valueOf(m_purchase.vatAmount)));
    total(QStringLiteral("shipping"), s.shippingCharge(), kit::spacedMoney(kit::valueOf(m_purchase.shippingCharge)));
    total(QStringLiteral("total"), s.totalAmount(),
          kit::spacedMoney(kit::valueOf(m_purchase.totalAmount) + m_math.getTotalReturndAmount().toDouble()));
}

void PurchaseInvoiceScreen::addReturns(QVBoxLayout* column)
{
    // Without returns the whole section is left out, heads and dividers included.
    if (!m_purchase.purchaseReturns || m_purchase.purchaseReturns->isEmpty())
        return;
    const S& s = S::current();
    const auto header = [](const QString& text, Qt::Alignment align, const QString& name = {}) {
        return line(text, name, align, 12, 600);
    };
    column->addWidget(kit::divider(true));
    column->addLayout(tableRow({ { header(s.sl(), Qt::AlignLeft), 1 },
                                 { header(kit::englishLanguage() ? QStringLiteral("R.Item") : s.returnedItem(),
                                          Qt::AlignHCenter, QStringLiteral("purchaseInvoiceReturnsHead-item")),
                                   3 },
                                 { header(s.returnedDate(), Qt::AlignLeft), 3 },
                                 { header(s.qty(), Qt::AlignHCenter), 1 },
                                 { header(s.totalPrice(), Qt::AlignRight), 2 } }));
    column->addWidget(kit::divider(true));
    // The counter is a member and outlives one paper. Without this reset a second build after two
    // returned lines would start at 3, both in the printed number and in the cells' object names.
    m_serialNumber = 1;
    // Flattens the returns into one table whose numbering runs on: a return with two lines
    // followed by one with a single line gives rows 1, 2 and 3. All lines of one return share its
    // date.
    for (const purchases::PurchaseReturn& giveBack : *m_purchase.purchaseReturns) {
        const QDate date = kit::shownDateTime(giveBack.returnDate, m_context).date();
        for (const purchases::PurchaseReturnDetails& detail :
             giveBack.details.value_or(QList<purchases::PurchaseReturnDetails>())) {
            const QString cell = QStringLiteral("purchaseInvoiceReturn-%1-").arg(m_serialNumber);
            // A returned line holds no product name of its own here; the name is found through the
            // purchase detail it points back to.
            column->addLayout(tableRow(
                { { line(QString::number(m_serialNumber), cell + QStringLiteral("sl")), 1 },
                  { line(m_math.productName(detail.purchaseDetailId.value_or(JsonNumber())), cell + QStringLiteral("item")), 3 },
                  { line(abbreviatedDate(date), cell + QStringLiteral("date")), 3 },
                  { line(detail.returnQty.value_or(JsonNumber()).toString(), cell + QStringLiteral("qty"), Qt::AlignHCenter),
                    1 },
                  { line(kit::plainMoney(detail.returnAmount.value_or(JsonNumber())), cell + QStringLiteral("amount"),
                         Qt::AlignRight),
                    2 } }));
            ++m_serialNumber;
        }
    }
    column->addWidget(kit::divider(true));
}

void PurchaseInvoiceScreen::addPayments(QVBoxLayout* column)
{
    const S& s = S::current();
    // These are the stored amounts, without the returns added back, unlike the total in addTotals.
    const double total = kit::valueOf(m_purchase.totalAmount);
    const double due = kit::valueOf(m_purchase.dueAmount);
    const double change = kit::valueOf(m_purchase.changeAmount);
    const auto summary = [column](const QString& key, const QString& text) {
        column->addWidget(line(text, QStringLiteral("purchaseInvoiceTotal-") + key, Qt::AlignRight));
    };
    if (m_purchase.purchaseReturns && !m_purchase.purchaseReturns->isEmpty())
        summary(QStringLiteral("returned"),
                s.totalReturnAmount() + QStringLiteral(" : ") + kit::plainMoney(m_math.getTotalReturndAmount()));
    summary(QStringLiteral("payable"), s.totalPayable() + QStringLiteral(" : ") + kit::spacedMoney(total));
    // The money handed over is worked out from what is left open and what was given back. A total
    // of 80 with 30 due gives 50 paid; a total of 80 with nothing due and 20 change gives 100.
    summary(QStringLiteral("paid"), s.paid() + QStringLiteral(" : ") + kit::spacedMoney(total - due + change));
    // Due and change get a line when they are above zero, so a settled purchase shows neither.
    if (due > 0)
        summary(QStringLiteral("due"), s.due() + QStringLiteral(" : ") + kit::spacedMoney(due));
    if (change > 0)
        summary(QStringLiteral("change"), s.changeAmount() + QStringLiteral(" : ") + kit::money(change));
    column->addWidget(kit::divider(true));

    auto* paid = new kit::WrapRow(4);
    paid->setObjectName(QStringLiteral("purchaseInvoicePaidVia"));
    paid->addWidget(line(s.paidVia() + QStringLiteral(" :"), QStringLiteral("purchaseInvoicePaidViaLabel"), Qt::AlignLeft,
                         13, 600));
    const QStringList labels = documentPaymentLabels(m_purchase.transactions);
    for (int i = 0; i < labels.size(); ++i)
        paid->addWidget(line(labels[i], QStringLiteral("purchaseInvoicePayment-%1").arg(i + 1)));
    column->addWidget(paid);
}

void PurchaseInvoiceScreen::addClosing(QVBoxLayout* column)
{
    // Without a business there are no closing texts to show. The kit decides which texts appear
    // and calls back for each label, so they match the rest of the paper; a name that ends in
    // "Credit" gets size 11 instead of 13.
    if (const BusinessInfoData* business = businessData())
        kit::addReceiptClosing(column, *business, QStringLiteral("purchaseInvoice"),
                               [](const QString& value, const QString& name, Qt::Alignment align) {
                                   return line(value, name, align, name.endsWith(u"Credit") ? 11 : 13);
                               });
}

} // namespace orvella::invoices
