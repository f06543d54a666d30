/*
 * Builds the profit and loss page once, then refills it each time showModel gets a model. The
 * constructor lays out the cards, an income box, an expense box and a net line with their values
 * still blank, and hands the filtered provider and the PDF spec to the base through holdPeriod.
 * showModel writes the amounts and rebuilds the rows of both boxes, taking every total from the
 * model instead of adding up the rows. shownTexts reads the labels back, so it reports what was
 * last written to them.
 */
#include "reports/ui/loss_profit_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "reports/logic/loss_profit_export.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

using namespace colours;

// A missing amount is shown as zero with the currency in front, just like a real zero.
QString grouped(const std::optional<JsonNumber>& value)
{
    return orvella::currency() + formatPointNumber(value ? value->toDouble() : 0.0, true);
}

// Plain text keeps a type name that holds markup, such as "<b>Rent</b>", from being rendered as
// rich text.
QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

// The left label takes all the stretch, so the amounts stay at the right edge whatever the length
// of the type name.
QWidget* line(const QString& left, const QString& right, const QString& style, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = ui::row(row, {14, 8, 14, 8});
    layout->addWidget(label(left, style, row), 1);
    auto* amount = label(right, style, row);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(amount);
    return row;
}

// Deletes at once and not with deleteLater: shownTexts finds its labels through the children of
// the boxes, and rows still waiting for deletion would be read together with the new ones. takeAt
// hands over the item but does not delete its widget, so both are deleted here.
void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

ReportScreenSpec lossProfitSpec(const S& s, const ReportHooks& hooks)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("lossProfitScreen");
    spec.title = s.profitAndLoss();
    spec.right = QStringLiteral("loss-profit-reports.read");
    spec.gate = ReportScreenSpec::Gate::WholeScreen;
    spec.search = ReportScreenSpec::Search::None;
    spec.period = PeriodFilterPolicy::lossProfit();
    spec.exports = {ReportScreenSpec::exportButton(QStringLiteral("lossProfitPdf"), QStringLiteral("PDF Report"), s.listIsEmpty())};
    spec.backToHome = true;
    spec.home = hooks.home;
    return spec;
}

} // namespace

// The base is initialised before m_hooks, so lossProfitSpec has copied hooks.home by the time the
// hooks are moved.
LossProfitScreen::LossProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : HeldReportScreen(context, lossProfitSpec(S::current(), hooks), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 14);

    auto* cardsScroll = ui::scrollArea(page, QStringLiteral("lossProfitCards"));
    cardsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cardsScroll->setFixedHeight(104);
    auto* cardsRow = new QWidget(cardsScroll);
    auto* cards = ui::row(cardsRow, {0, 0, 0, 0}, 14);
    // Position ties a card to its figure: showModel fills index 0 with the gross profit, 1 with
    // the expenses and 2 with the net profit. Reordering this list means reordering those lines
    // too.
    const QList<std::pair<QString, QColor>> kinds{
        {s.grossProfit(), kGreen}, {s.expense(), kRed}, {s.netProfit(), kDark}};
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        auto* card = new QFrame(cardsRow);
        card->setObjectName(QStringLiteral("lossProfitCardBox%1").arg(i));
        card->setMinimumWidth(160);
        // The selector by object name keeps the border and the white background on the frame;
        // without it the labels inside would take them on as well.
        card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }")
                                .arg(card->objectName()));
        auto* inside = ui::column(card, {16, 12, 16, 12});
        auto* value = label(QString(), QStringLiteral("color: %1; font-size: 22px; font-weight: 700;")
                                           .arg(kinds.at(i).second.name()), card);
        value->setObjectName(QStringLiteral("lossProfitCard%1").arg(i));
        inside->addWidget(value);
        inside->addWidget(label(kinds.at(i).first.toUpper(), QStringLiteral("color: #64748B; font-size: 12px;"), card));
        cards->addWidget(card, 1);
        m_cards.append(value);
    }
    cardsScroll->setWidget(cardsRow);
    column->addWidget(cardsScroll);

    // rows is an out parameter: it receives the column below the heading, so showModel can empty
    // that column without losing the heading.
    auto section = [&](const QString& name, const QString& title, const QColor& color, QVBoxLayout*& rows) {
        auto* box = new QFrame(page);
        box->setObjectName(name);
        box->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }")
                               .arg(name));
        auto* inside = ui::column(box, {0, 4, 0, 4}, 0);
        inside->addWidget(line(title.toUpper(), s.amount(),
                               QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(color.name()), box));
        // Made without a widget because the box already has a layout; addLayout makes this column
        // a part of it.
        rows = ui::column(nullptr, 0);
        inside->addLayout(rows);
        column->addWidget(box);
        return box;
    };
    m_income = section(QStringLiteral("lossProfitIncome"), s.incomeType(), kGreen, m_incomeRows);
    m_expense = section(QStringLiteral("lossProfitExpense"), s.expensesType(), kRed, m_expenseRows);

    auto* bottom = new QFrame(page);
    bottom->setObjectName(QStringLiteral("lossProfitBottom"));
    bottom->setStyleSheet(QStringLiteral("#lossProfitBottom { background: #F8FAFC; border-radius: 12px; }"));
    auto* bottomRow = ui::row(bottom, {16, 12, 16, 12});
    QLabel* netLabel = label(s.netProfit() + QStringLiteral(" (") + s.income() + QStringLiteral(" - ") + s.expense()
                           + QStringLiteral(")"),
                       QStringLiteral("color: #1E293B; font-size: 15px; font-weight: 600;"), bottom);
    bottomRow->addWidget(netLabel, 1);
    m_net = label(QString(), QString(), bottom);
    m_net->setObjectName(QStringLiteral("lossProfitNet"));
    bottomRow->addWidget(m_net);
    column->addWidget(bottom);
    setDataPage(page);

    // Comes after the widgets are built, because showModel writes to the labels and columns
    // created above without checking them.
    holdPeriod(filteredLossProfitProvider, lossProfitPdfSpec);
}

LossProfitScreen::~LossProfitScreen() = default;

void LossProfitScreen::showState()
{
    // Without the right the base's showState is skipped, so the export button is set to
    // unavailable here.
    if (!permitted()) {
        setExportsAvailable(false, true);
        return;
    }
    HeldReportScreen::showState();
}

bool LossProfitScreen::listEmpty(const LossProfitModel& model) const
{
    return !lossProfitHasRows(model);
}

void LossProfitScreen::showModel(const LossProfitModel& model)
{
    const S& s = S::of(this);
    m_cards[0]->setText(grouped(model.cardGrossProfit));
    m_cards[1]->setText(grouped(model.totalCardExpenses));
    m_cards[2]->setText(grouped(model.cardNetProfit));
    const QString rowStyle = QStringLiteral("color: #1E293B; font-size: 14px;");
    // Rows are rebuilt and not updated, since the number of types can differ between models. The
    // gross profit line lives in the same column, so it is removed and added again too.
    clear(m_incomeRows);
    for (const IncomeSummaryModel& row : model.mergedIncomeSaleData)
        m_incomeRows->addWidget(line(row.type.value_or(QStringLiteral("N/A")), grouped(row.totalIncomes), rowStyle, m_income));
    auto* gross = line(s.grossProfit(), grouped(model.grossIncomeProfit),
                       QStringLiteral("color: white; font-size: 14px; font-weight: 700;"), m_income);
    // This sheet has no selector, so it reaches the labels in the row as well; their own sheets
    // set only colour and font, which leaves the white text on the green.
    gross->setStyleSheet(QStringLiteral("background: #10B981; border-radius: 8px;"));
    m_incomeRows->addWidget(gross);
    clear(m_expenseRows);
    for (const ExpenseSummaryModel& row : model.mergedExpenseData)
        m_expenseRows->addWidget(
            line(row.type.value_or(QStringLiteral("N/A")), grouped(row.totalExpenses), rowStyle, m_expense));
    auto* total = line(s.totalExpense(), grouped(model.totalExpenses),
                       QStringLiteral("color: white; font-size: 14px; font-weight: 700;"), m_expense);
    total->setStyleSheet(QStringLiteral("background: #F23B3D; border-radius: 8px;"));
    m_expenseRows->addWidget(total);
    // A missing net profit counts as 0. Zero and above are green, so 0 is green and -250 is red.
    const double net = model.netProfit ? model.netProfit->toDouble() : 0.0;
    m_net->setText(QStringLiteral("=") + grouped(model.netProfit));
    ui::setTextLook(m_net, 16, 700, net >= 0 ? kGreen : kRed);
}

QStringList LossProfitScreen::shownTexts() const
{
    QStringList texts;
    for (QLabel* card : m_cards)
        texts << card->text();
    // The search goes into nested widgets, so the heading texts of each box are returned too,
    // ahead of its rows.
    for (QWidget* box : {m_income, m_expense}) {
        for (QLabel* l : box->findChildren<QLabel*>())
            texts << l->text();
    }
    texts << m_net->text();
    return texts;
}

} // namespace orvella::reports
