/*
 * Shows the money movements of a period on a screen with two drop-downs, summary cards, painted
 * rows, a total bar and a PDF export. The period, m_kind and m_party together make the filter key;
 * a choice in either box changes its member and then calls keyChanged. showState reads the
 * provider for the present key and copies an answer into m_model. The row texts, the painting and
 * the PDF work from m_model, so it has to be replaced before the grid is reloaded. The parties
 * come from a provider of their own, and their box is hidden without them.
 */
#include "reports/ui/all_transaction_report.h"

#include "core/crud/error_text.h"
#include "core/documents/format/number_format.h"
#include "core/report/ui/held_report_screen.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "parties/logic/party_providers.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/logic/transaction_report.h"
#include "core/report/ui/card_paint.h"
#include "core/ui/message_label.h"
#include "reports/ui/transaction_list_parts.h"
#include "reports/ui/report_colours.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

// The values are the indexes of the pages in m_page, so the constructor has to add the pages in
// this order: rows, empty, error.
enum Page { RowsPage = 0, EmptyPage, ErrorPage };

using namespace colours;

ReportScreenSpec allTransactionSpec(const S& s)
{
    ReportScreenSpec spec = transaction_list::spec(QStringLiteral("allTransactionReport"), s.allTransaction(),
                                                   PeriodFilterPolicy::allTransactions(),
                                                   QStringLiteral("allTransactionReportPdf"), QStringLiteral("PDF Report"));
    spec.customLabel = CustomDateLabel::CustomerDate;
    return spec;
}

QComboBox* filterBox(const QString& name)
{
    // Made without a parent; the filter row's layout gives it one when the box is added there.
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setFixedHeight(42);
    box->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid #E2E8F0; border-radius: 10px;"
                                      " padding: 0 12px; font-size: 14px; color: #1E293B; }"
                                      "QComboBox::drop-down { border: none; width: 28px; }"));
    return box;
}

} // namespace

AllTransactionReport::AllTransactionReport(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, allTransactionSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    // Kind and party, under the period row.
    auto* filters = new QWidget;
    auto* filterRow = ui::row(filters, {0, 0, 0, 0}, 10);
    m_kindBox = filterBox(QStringLiteral("transactionKind"));
    // Must have the same order as transactionKinds() and at least as many entries, since the loop
    // below takes the label and the key by one index.
    const QStringList labels{s.allTransaction(), s.sales(), s.purchase(), s.dueCollection(), s.income(),
                             s.expense(),        s.duePay(), s.bank(),    s.cash(),          s.cheque()};
    const QList<TransactionKind> kinds = transactionKinds();
    for (qsizetype i = 0; i < kinds.size(); ++i)
        m_kindBox->addItem(labels.at(i), kinds.at(i).key);
    m_partyBox = filterBox(QStringLiteral("transactionParty"));
    // Hidden until fillParties finds a list to offer.
    m_partyBox->hide();
    filterRow->addWidget(m_kindBox, 1);
    filterRow->addWidget(m_partyBox, 1);
    addToTopBar(filters);
    // activated is sent for a choice by the user, not for setCurrentIndex, so fillParties can
    // refill and select without causing a new request. The member is set before keyChanged because
    // filterKey reads it.
    connect(m_kindBox, &QComboBox::activated, this, [this](int index) {
        m_kind = m_kindBox->itemData(index).toString();
        keyChanged(true);
    });
    connect(m_partyBox, &QComboBox::activated, this, [this](int index) {
        m_party = m_partyBox->itemData(index).toString();
        keyChanged(true);
    });

    // Both callbacks go through this to the present m_model, so the painter needs no new setup
    // when an answer arrives; a reload of the grid is enough.
    m_painter.countFn = [this] { return rowCount(); };
    m_painter.paintFn = [this](QPainter& p, const QRect& r, int i, bool, int) { paintRow(p, r, i); };

    const auto [page, column] = reportPage();
    m_page = new QStackedWidget(page);
    auto* rowsPage = new QWidget(m_page);
    auto* rowsColumn = ui::column(rowsPage, {0, 0, 0, 0}, 12);
    m_summary = transaction_list::summary(3, 108, rowsPage);
    rowsColumn->addWidget(m_summary);
    rowsColumn->addWidget(transaction_list::header(QStringLiteral("transactionHeader"), {s.name(), s.type(), s.amount()}, rowsPage));
    m_grid = transaction_list::lines(m_painter, rowsPage);
    rowsColumn->addWidget(m_grid);
    // First of the three pages; its place in the stack is what RowsPage stands for.
    m_page->addWidget(rowsPage);
    m_page->addWidget(transaction_list::emptyPage(QStringLiteral("transactionsEmpty"), m_page, m_emptyColumn));

    auto* errorPage = new QWidget(m_page);
    errorPage->setObjectName(QStringLiteral("transactionsError"));
    auto* errorColumn = new QVBoxLayout(errorPage);
    errorColumn->addStretch();
    m_errorText = ui::messageLabel(QStringLiteral("transactionsErrorText"), errorPage);
    errorColumn->addWidget(m_errorText);
    errorColumn->addSpacing(20);
    auto* retry = new QPushButton(s.retry(), errorPage);
    retry->setObjectName(QStringLiteral("transactionsRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    // Asks again for the present key; the period, the kind and the party stay as chosen.
    connect(retry, &QPushButton::clicked, this, [this] { refreshPeriod(); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    m_page->addWidget(errorPage);
    column->addWidget(m_page);

    m_totalBar = new QFrame(page);
    m_totalBar->setObjectName(QStringLiteral("transactionsTotalBar"));
    m_totalBar->setStyleSheet(QStringLiteral("#transactionsTotalBar { background: #F8FAFC; border-top: 1px solid #E2E8F0; }"
                                             " QLabel { font-size: 15px; font-weight: 700; color: #1E293B; }"));
    auto* totalRow = new QHBoxLayout(m_totalBar);
    totalRow->addWidget(new QLabel(s.total(), m_totalBar));
    totalRow->addStretch();
    m_total = new QLabel(m_totalBar);
    m_total->setObjectName(QStringLiteral("transactionsTotal"));
    // Keeps the text of the amount from being read as rich text.
    m_total->setTextFormat(Qt::PlainText);
    totalRow->addWidget(m_total);
    column->addWidget(m_totalBar);
    setDataPage(page);

    setExportRun(0, [this] {
        // m_model is read inside the inner function, so the PDF is built from the answer held when
        // that function runs, not from the empty model of construction time.
        exportScreenPdf(this->context(), business(), this, [this] { return allTransactionPdfSpec(m_model); });
    });
    // The callback ignores the value it is given, because fillParties reads the provider itself.
    // The direct call that follows covers a list that is already loaded.
    m_partiesWatch = container().watch(parties::partiesProvider, this, [this](const auto&) { fillParties(); });
    fillParties();
    // The key is handed over as a function, so that it can be worked out from the kind and party
    // of the moment. start() comes last, when the widgets that showState writes to exist.
    bindPeriod(filteredTransactionProvider, [this] { return filterKey(); });
    start();
}

AllTransactionReport::~AllTransactionReport() = default;

TransactionFilteredModel AllTransactionReport::filterKey() const
{
    return allTransactionKey(periodFilter(), m_kind, m_party);
}

void AllTransactionReport::fillParties()
{
    const auto value = container().read(parties::partiesProvider);
    // A value that comes with an error counts as no list, so the box goes away instead of offering
    // older parties.
    if (!value.hasValue() || value.hasError()) {
        m_partyBox->hide();
        return;
    }
    m_partyBox->clear();
    m_partyBox->addItem(S::of(this).allParties(), QStringLiteral("all_parties"));
    for (const parties::Party& party : *value.valueOrNull())
        m_partyBox->addItem(party.name.value_or(QStringLiteral("Unknown")), party.id ? party.id->toString() : QString());
    // clear() has dropped the selection, so it is found again by key: no party held looks up
    // "all_parties", the first entry. findData gives -1 for a key that is not in the list, and
    // index 0 is shown then.
    const int selected = m_partyBox->findData(m_party.value_or(QStringLiteral("all_parties")));
    m_partyBox->setCurrentIndex(selected < 0 ? 0 : selected);
    m_partyBox->show();
}

void AllTransactionReport::showState()
{
    const auto value = container().read(filteredTransactionProvider(filterKey()));
    // Tested before showAsyncState so that a failure gets this screen's own page with its retry
    // button. showData() is called first because that page lies inside the data page.
    if (value.hasError()) {
        showData();
        m_errorText->setText(QStringLiteral("Error: ") + crud::errorText(value.exception()));
        m_page->setCurrentIndex(ErrorPage);
        m_totalBar->hide();
        setExportsAvailable(false, true);
        return;
    }
    // Without a value to show, the exports are switched off and m_model keeps the last answer.
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    // From here on the row count, the row texts, the painting and the PDF all use the new answer;
    // the reloads below depend on this having happened.
    m_model = *value.valueOrNull();
    const bool empty = m_model.rows().isEmpty();
    // The exports need the business as well as the list, so they stay unavailable while business()
    // is null.
    setExportsAvailable(business() != nullptr, empty);
    m_totalBar->show();
    m_total->setText(reportMoney(amountOf(m_model.totalAmount), true));
    if (empty) {
        transaction_list::lowerEmpty(m_emptyColumn, window());
        m_page->setCurrentIndex(EmptyPage);
        // The grid is reloaded although its page is hidden, so that it does not keep the rows of
        // an earlier answer. The cards sit on that hidden page too and are left alone.
        m_grid->reload();
        return;
    }
    const S& s = S::of(this);
    m_summary->setCards({{s.transactions(), reportMoney(amountOf(m_model.totalAmount)), kDark, Glyph::Analytics},
                         {s.moneyIn(), reportMoney(amountOf(m_model.moneyIn)), kGreen, Glyph::Wallet},
                         {s.moneyOut(), reportMoney(amountOf(m_model.moneyOut)), kRed, Glyph::Money}});
    m_page->setCurrentIndex(RowsPage);
    m_grid->reload();
}

QStringList AllTransactionReport::rowTexts(int index) const
{
    // index must be from 0 to rowCount() - 1, as at() does not accept others.
    const TransactionModelData& row = m_model.rows().at(index);
    const TransactionLine line = transactionLine(row);
    return {line.name, line.date, line.kind, reportMoney(amountOf(row.amount), true)};
}

void AllTransactionReport::paintRow(QPainter& painter, const QRect& rect, int index) const
{
    const MoneyDirection direction = directionOf(m_model.rows().at(index));
    // Money in is green and money out is red; a row whose type is neither keeps the normal text
    // colour.
    const QColor color = direction == MoneyDirection::In ? kGreen : direction == MoneyDirection::Out ? kRed : cp::kInk;
    transaction_list::paintLine(painter, rect, rowTexts(index), color);
}

} // namespace orvella::reports
