/*
 * Edits the component lines of a combo and keeps its net total, margin and sale price in step with
 * them. The lines live in m_items, filled from the stored components once the product list has
 * arrived and later changed by the component page or by a removal. After such a change showLines()
 * rebuilds the tiles, then calculateValues() recomputes the three fields and hands the lines to
 * m_onChanged. The price texts are kept in the page's line edits, so typing there enters
 * calculateValues() too, without touching the tiles.
 */
#include "products/ui/combo_product_form.h"

#include "core/navigation/navigator.h"
#include "core/navigation/route.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"
#include "products/logic/product_providers.h"
#include "products/ui/add_product_widgets.h"
#include "products/ui/combo_item_popup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

// The three line edits are used without a null check, here and in later recalculations. An empty
// initialComponents means there is nothing to convert: productsChanged() then returns early and
// isInitialized() stays false, however often the product list arrives.
ComboProductForm::ComboProductForm(state::ProviderContainer& container, QLineEdit* marginField,
    QLineEdit* salePriceField, QLineEdit* netTotalField, QList<ComboProductModel> initialComponents,
    std::function<void(const QList<ComboProductModel>&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_margin(marginField)
    , m_sale(salePriceField)
    , m_netTotal(netTotalField)
    , m_initial(std::move(initialComponents))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("comboProductForm"));
    const S& s = S::of(this);
    auto* column = ui::column(this, {0, 0, 0, 0}, 12);

    auto* add = new QPushButton(QStringLiteral("+ ") + s.addProduct(), this);
    add->setObjectName(QStringLiteral("comboAddButton"));
    add->setCursor(Qt::PointingHandCursor);
    add->setMinimumHeight(40);
    add->setStyleSheet(QStringLiteral("QPushButton { background: #EEF2F5; color: %1; border: 1px dashed %2;"
                                      " border-radius: 10px; font-weight: 600; padding: 6px 16px; }"
                                      "QPushButton:hover { background: #E2E8F0; }")
                           .arg(ui::role::kAccent.name(), ui::role::kMuted.name()));
    connect(add, &QPushButton::clicked, this, [this] { openProductForm(); });
    column->addWidget(add, 0, Qt::AlignLeft);

    m_lineList = new QWidget(this);
    m_lineColumn = ui::column(m_lineList, {0, 0, 0, 0}, 0);
    column->addWidget(m_lineList);

    auto* totalRow = new QHBoxLayout;
    auto* totalLabel = new QLabel(s.netTotalAmount() + QLatin1Char(':'), this);
    totalLabel->setFont(widget_colors::font(15, 600));
    m_netTotalLabel = new QLabel(this);
    m_netTotalLabel->setObjectName(QStringLiteral("comboNetTotal"));
    m_netTotalLabel->setFont(widget_colors::font(15, 700));
    m_netTotalLabel->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kAccent.name()));
    totalRow->addWidget(totalLabel);
    totalRow->addStretch(1);
    totalRow->addWidget(m_netTotalLabel);
    column->addLayout(totalRow);

    auto* prices = new ap::AddProductFieldRow(14, this);
    ap::makeNumeric(m_margin);
    ap::makeNumeric(m_sale);
    prices->addField(new ap::AddProductField(
        s.profitMargin() + QStringLiteral(" (%)"), QStringLiteral("Ex: 25%"), m_margin));
    prices->addField(new ap::AddProductField(s.defaultSellingPrice(), QStringLiteral("Ex: 150"), m_sale));
    column->addWidget(prices);
    // textEdited reports typing but not setText(), so the values calculateValues() writes back
    // cannot call it again. The net total below is filled by code, hence textChanged there.
    connect(m_margin, &QLineEdit::textEdited, this, [this] { calculateValues(ComboSource::Margin); });
    connect(m_sale, &QLineEdit::textEdited, this, [this] { calculateValues(ComboSource::Sale); });
    connect(m_netTotal, &QLineEdit::textChanged, this, [this] { m_netTotalLabel->setText(netTotalText()); });

    m_netTotalLabel->setText(netTotalText());
    m_productsWatch = m_container.watch(productProvider, this, [this](const auto&) { productsChanged(); });
    productsChanged();
    showLines();
}

ComboProductForm::~ComboProductForm() = default;

QString ComboProductForm::netTotalText() const
{
    return currency() + m_netTotal->text();
}

// Turns the initial components into lines, once: m_loadScheduled blocks a second timer while one
// is pending, and m_initialized blocks later list updates, which would otherwise overwrite the
// user's edits.
void ComboProductForm::productsChanged()
{
    const auto value = m_container.read(productProvider);
    if (!value.hasData() || m_initialized || m_initial.isEmpty() || m_loadScheduled)
        return;
    // After the present turn, as the list may be delivered in the middle of a build.
    m_loadScheduled = true;
    QPointer<ComboProductForm> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // Cleared before the list is checked, so that if it has no value by now the next
        // notification can schedule another try.
        self->m_loadScheduled = false;
        const auto products = self->m_container.read(productProvider);
        if (!products.hasValue())
            return;
        self->m_items = comboItemsFromComponents(self->m_initial, *products.value());
        self->m_initialized = true;
        self->showLines();
        self->calculateValues(ComboSource::Init);
    });
}

// Works on a copy of the three texts: calculateComboValues() rewrites the copy according to what
// changed, and the results then go back to the line edits. m_onChanged is told even when no text
// changed, since the lines themselves may have.
void ComboProductForm::calculateValues(ComboSource source)
{
    ComboFields fields { m_netTotal->text(), m_margin->text(), m_sale->text() };
    calculateComboValues(fields, m_items, source);
    ap::setTextIfChanged(m_netTotal, fields.netTotal);
    ap::setTextIfChanged(m_margin, fields.margin);
    ap::setTextIfChanged(m_sale, fields.sale);
    m_netTotalLabel->setText(netTotalText());
    if (m_onChanged)
        m_onChanged(comboModels(m_items));
}

// Suspends while the component page is open. The item comes by value because m_items may change in
// that time, and m_picking turns a second click into a no-op until the page has closed.
QCoro::Task<void> ComboProductForm::openProductForm(std::optional<ComboItem> item, std::optional<int> index)
{
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator || m_picking)
        co_return;
    m_picking = true;
    QPointer<ComboProductForm> self(this);
    auto* page = new AddOrEditComboItem(m_container, item);
    auto pushing = navigator->push(page);
    const std::any result = co_await pushing;
    // The form may have been destroyed while the page was open, so no member is touched before
    // this check. m_picking is released before the result is looked at, so a cancelled page, which
    // brings no line, also lets the next one open.
    if (!self)
        co_return;
    m_picking = false;
    const std::optional<ComboItem> line = navigation::resultAs<ComboItem>(result);
    if (!line)
        co_return;
    mergeComboItem(m_items, *line, index);
    showLines();
    calculateValues(ComboSource::ItemUpdated);
}

// The line leaves m_items at once, its tile one event loop turn later. With three lines, removing
// index 1 leaves two; until the redraw the last tile still carries index 2, which the range check
// rejects.
void ComboProductForm::removeLine(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    // The call comes from the tile's own menu action, and showLines() deletes that tile, so the
    // redraw waits until the action has returned.
    QTimer::singleShot(0, this, [this] {
        showLines();
        calculateValues(ComboSource::ItemRemoved);
    });
}

void ComboProductForm::showLines()
{
    // takeAt() hands over the layout item but not its widget, which m_lineList would keep as a
    // child. Both are deleted at once, so that lineWidgets() finds the new tiles alone.
    while (QLayoutItem* item = m_lineColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const S& s = S::of(this);
    const QString money = currency();
    for (int i = 0; i < m_items.size(); ++i) {
        const ComboItem& item = m_items.at(i);
        auto* tile = new QWidget(m_lineList);
        tile->setObjectName(QStringLiteral("comboLine"));
        auto* row = ui::row(tile, {0, 8, 0, 8});
        auto* texts = new QGridLayout;
        texts->setHorizontalSpacing(12);
        auto* title = new QLabel(comboItemTitle(item), tile);
        title->setObjectName(QStringLiteral("comboLineTitle"));
        title->setWordWrap(true);
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
        title->setFont(widget_colors::font(14, 500));
        auto* quantity = new QLabel(s.qty() + QStringLiteral(": ") + QString::number(item.quantity), tile);
        quantity->setObjectName(QStringLiteral("comboLineQuantity"));
        auto* subtitle = new QLabel(s.code() + QStringLiteral(" : ") + item.product.productCode.value_or(QStringLiteral("n/a"))
                + QStringLiteral(", ") + s.batchNo() + QStringLiteral(": ") + item.stock.batchNo.value_or(QStringLiteral("n/a")),
            tile);
        subtitle->setObjectName(QStringLiteral("comboLineSubtitle"));
        subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kMuted.name()));
        auto* total = new QLabel(money + realQString(item.lineTotal()), tile);
        total->setObjectName(QStringLiteral("comboLineTotal"));
        total->setFont(widget_colors::font(14, 600));
        texts->addWidget(title, 0, 0);
        texts->addWidget(quantity, 0, 1, Qt::AlignRight);
        texts->addWidget(subtitle, 1, 0);
        texts->addWidget(total, 1, 1, Qt::AlignRight);
        texts->setColumnStretch(0, 1);
        row->addLayout(texts, 1);
        const ap::RowMenu more = ap::rowMenu(QStringLiteral("comboLineMenu"), tile);
        QAction* remove = more.menu->addAction(QIcon(line_icons::trash(16, ui::role::kDanger)), s.delete_());
        remove->setObjectName(QStringLiteral("delete"));
        // The actions hold the index, not a reference into m_items, which could dangle after a
        // change of the list. Passing i along tells mergeComboItem() which line the result belongs
        // to.
        connect(more.edit, &QAction::triggered, this, [this, i] {
            if (i < m_items.size())
                openProductForm(m_items.at(i), i);
        });
        connect(remove, &QAction::triggered, this, [this, i] { removeLine(i); });
        row->addWidget(more.button);
        m_lineColumn->addWidget(tile);
        m_lineColumn->addWidget(ui::divider(m_lineList));
    }
    m_lineList->setVisible(!m_items.isEmpty());
}

// The tiles come in the order showLines() created them, which is the order of m_items.
QList<QWidget*> ComboProductForm::lineWidgets() const
{
    return m_lineList->findChildren<QWidget*>(QStringLiteral("comboLine"), Qt::FindDirectChildrenOnly);
}

} // namespace orvella::products
