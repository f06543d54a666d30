/*
 * Drives the stock screens through their loading, error and content states, and feeds the shared
 * table and value bar. A derived screen first makes its table and bar, then hands its content
 * widget to setUp, which builds the page stack and watches three providers. Each change runs
 * showState, which copies the provider values into members, rebuilds the search index if its list
 * changed and calls refill. refill asks the derived screen's buildView for row numbers and a stock
 * value, and passes both on. The table model keeps a pointer to m_source, so the index and the row
 * numbers have to change together.
 */
#include "products/stock/ui/stock_screen_base.h"

#include "core/documents/format/number_format.h"
#include "core/l10n/s.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/widgets/pull_to_refresh.h"
#include "products/logic/product_providers.h"
#include "products/stock/logic/stock_refresh.h"
#include "products/stock/logic/stock_rules.h"
#include "products/stock/ui/stock_in_variant_list.h"
#include "products/stock/ui/stock_table_model.h"
#include "products/stock/ui/stock_table_view.h"
#include "products/ui/widgets/product_style.h"
#include "products/ui/widgets/read_states.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

// Page numbers of m_state. setUp appends the content after the pages readStates made, and the code
// relies on it landing at index 2.
enum StatePage { Loading, Failed, Content };

} // namespace

StockScreenBase::StockScreenBase(AppContext& context, const QString& objectName, QWidget* parent)
    : ContextScreen(context, parent)
    , m_refresh(new StockRefresh(*context.container, this))
{
    setObjectName(objectName);
}

StockScreenBase::~StockScreenBase() = default;

void StockScreenBase::setUp(QWidget* content)
{
    const ReadStates states = readStates(QStringLiteral("stockScreenState"),
        QStringLiteral("stockScreenLoading"), QStringLiteral("stockScreenError"));
    m_state = states.stack;
    m_errorText = states.errorText;
    m_errorText->setObjectName(QStringLiteral("stockScreenErrorText"));
    m_content = content;
    m_contentLayout = qobject_cast<QVBoxLayout*>(content->layout());
    m_state->addWidget(content);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(m_state, m_container, this));

    // m_table is set by makeTable, so a derived screen has to call that before setUp or it gets no
    // pull to refresh.
    if (m_table) {
        auto* pull = new PullToRefresh(this, m_table);
        connect(pull, &PullToRefresh::pulled, m_refresh, &StockRefresh::refreshData);
    }
    m_answerWatch = m_container.watch(productListProvider, this, [this](const auto&) { showState(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    m_productsWatch = m_container.watch(productProvider, this, [this](const auto&) { showState(); });
    // Shows what the providers hold already, without waiting for the next change.
    showState();
}

// The three values are checked one after the other, so the first that is not ready decides the
// page: while the stock list answer loads, a failed business record stays unseen.
void StockScreenBase::showState()
{
    const auto answer = m_container.read(productListProvider);
    const auto business = m_container.read(businessInfoProvider);
    const auto products = m_container.read(productProvider);
    auto fail = [this](const QString& text) {
        m_errorText->setText(text);
        m_state->setCurrentIndex(Failed);
    };
    if (answer.hasError())
        return fail(answer.errorMessage());
    if (!answer.hasValue())
        return void(m_state->setCurrentIndex(Loading));
    if (business.hasError())
        return fail(business.errorMessage());
    if (!business.hasValue())
        return void(m_state->setCurrentIndex(Loading));
    if (products.hasError())
        return fail(QStringLiteral("Error: ") + products.errorMessage());
    if (!products.hasValue())
        return void(m_state->setCurrentIndex(Loading));

    // Copied before the index is built and refill runs, because buildView may read them through
    // products(), answer() and business().
    m_answer = *answer.value();
    m_business = *business.value();
    m_products = *products.value();
    const QList<Product>& from = stockSource(m_products, m_answer.data);
    // Comparing data pointers is enough to spot a new list, since QList copies share one buffer
    // until one of them is written. m_sourceFrom holds a share of the old buffer, so that address
    // cannot be reused by a different list. An empty index is built again every time, which costs
    // little and covers the first run.
    if (from.constData() != m_sourceFrom.constData() || from.size() != m_sourceFrom.size()
        || m_source.size() == 0) {
        m_sourceFrom = from;
        m_source = ProductSearchIndex(from);
    }
    // Must come before refill, which does nothing while another page is current.
    m_state->setCurrentIndex(Content);
    updatePadding();
    refill();
}

void StockScreenBase::refill()
{
    // Lets a derived screen call this at any time: before setUp m_state is null, and while a list
    // loads there is nothing to show. showState calls it again once the content is up.
    if (!m_state || m_state->currentIndex() != Content)
        return;
    // Taken once, so that the filter in buildView and the expiry dates in the model judge by the
    // same moment.
    const QDateTime instant = now();
    m_view = buildView(m_source, instant);
    if (m_model)
        m_model->setRows(&m_source, m_view.rows, instant, orvella::currency(), showsCost());
    if (m_valueText)
        m_valueText->setText(orvella::currency() + formatPointNumber(m_view.stockValue));
    rowsChanged();
}

// The pointers lead into m_source and are good until showState builds that index again, so callers
// should not keep them.
QList<const Product*> StockScreenBase::shownProducts() const
{
    QList<const Product*> out;
    if (!m_model)
        return out;
    for (int row = 0; row < m_model->rowCount(); ++row)
        out.append(m_model->productAt(row));
    return out;
}

QWidget* StockScreenBase::makeTable(int kind, const QStringList& headers, int rowHeight)
{
    // kind is an int because the header only forward-declares StockTableModel and cannot name its
    // nested enum. The cast is unchecked, so callers must pass a value of StockTableModel::Kind.
    m_model = new StockTableModel(StockTableModel::Kind(kind), headers, S::of(this).expired(), this);
    m_table = new StockTableView(m_model, rowHeight);
    m_table->setObjectName(QStringLiteral("stockTable"));
    connect(m_table, &StockTableView::rowTapped, this, &StockScreenBase::openBatchTable);
    return m_table;
}

QWidget* StockScreenBase::makeValueBar()
{
    auto* bar = style::card(QStringLiteral("stockValueBar"));
    auto* row = ui::row(bar, {18, 12, 18, 12});
    auto* label = new QLabel(S::of(this).stockValue(), bar);
    ui::setTextLook(label, 15, 600, ui::role::kInk);
    // Stays empty until the first refill writes the currency and the sum.
    m_valueText = new QLabel(bar);
    m_valueText->setObjectName(QStringLiteral("stockValueText"));
    ui::setTextLook(m_valueText, 17, 700, ui::role::kAccent);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(m_valueText);
    return bar;
}

QLineEdit* StockScreenBase::makeSearchField(const QString& objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(S::of(this).searchH());
    field->addAction(style::icon(style::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    style::styleSearchField(field);
    return field;
}

void StockScreenBase::openBatchTable(int row)
{
    // productAt gives null for a row out of range, so a tap that no longer matches the rows is
    // dropped here.
    const Product* product = m_model ? m_model->productAt(row) : nullptr;
    if (!product || !opensBatchTable(*product))
        return;
    if (auto* navigator = navigation::Navigator::of(this)) {
        [[maybe_unused]] auto pushed
            = navigator->push(new StockInVariantList(m_container, *product, nullptr, now()));
    }
}

bool StockScreenBase::showsCost() const
{
    return can("stocks.price");
}

bool StockScreenBase::can(const char* key) const
{
    return PermissionService(m_container).hasPermission(QString::fromLatin1(key));
}

QDateTime StockScreenBase::now() const
{
    // A Clock service in the context takes precedence over the system time, so all that depends on
    // the date follows it.
    if (auto* clock = m_context.service<Clock>(QString::fromLatin1(channels::clock)))
        return clock->now();
    return QDateTime::currentDateTime();
}

void StockScreenBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updatePadding();
}

void StockScreenBase::updatePadding()
{
    // A resize can arrive before setUp has run, or the content may have no QVBoxLayout; both leave
    // the pointer null.
    if (!m_contentLayout)
        return;
    // Measured on the window, not on this widget: at 599 the side is 16, at 600 it is 50. Left and
    // right are set together, so comparing the left one is enough to skip a needless new layout.
    const int side = window()->width() < 600 ? 16 : 50;
    const QMargins margins = m_contentLayout->contentsMargins();
    if (margins.left() != side)
        m_contentLayout->setContentsMargins(side, margins.top(), side, margins.bottom());
}

} // namespace orvella::products
