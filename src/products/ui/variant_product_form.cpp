/*
 * Keeps the whole variant selection in one VariantRows object, m_rows, and draws the pickers and
 * the row list from it. A pick travels from a dropdown through variationsPicked or valuesPicked
 * into m_rows, which may refuse it; an accepted change ends in reportRows, which redraws the list
 * and hands it to the page. Row widgets know their row just by its index, so the list is recreated
 * after a change instead of being patched. Redrawing deletes those widgets, so a change that
 * starts in a row's own button or menu is reported from the event loop. Tax, settings and product
 * code are read when a sheet opens or a pick is made, so the page has to set them before that.
 */
#include "products/ui/variant_product_form.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"
#include "products/ui/add_product_widgets.h"
#include "products/ui/brindel_multi_select_dropdown.h"
#include "products/ui/variant_edit_sheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

// One variant row: a tap opens its edit sheet.
class VariantRowWidget final : public QWidget {
public:
    VariantRowWidget(const StockDataModel& row, int index, VariantProductForm* form, QWidget* parent)
        : QWidget(parent)
        , m_form(form)
        , m_index(index)
    {
        const S& s = S::of(form);
        const bool sub = VariantRows::isSubVariant(row);
        setObjectName(QStringLiteral("variantRow"));
        setProperty("subVariant", sub);
        // A plain QWidget subclass does not paint its style sheet background without this
        // attribute, and the tint of the sub-variant rows would be missing.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(sub ? QStringLiteral("#variantRow { background: #F7F8FA; }")
                          : QStringLiteral("#variantRow { background: transparent; }"));
        auto* line = ui::row(this, {sub ? 30 : 0, 8, 0, 8}, 10);
        if (sub) {
            auto* arrow = new QLabel(this);
            arrow->setPixmap(ap::pixmap(ap::Icon::SubArrow, ui::role::kMuted, 20));
            arrow->setFixedSize(28, 28);
            arrow->setAlignment(Qt::AlignCenter);
            line->addWidget(arrow);
        } else {
            // Main rows alone get this button, so a sub-variant cannot be nested further from
            // here. The index is captured by value and holds until the list is next rebuilt.
            auto* add = ap::iconButton(ap::Icon::PlusCircle, ui::role::kAccent, s.addSubVariation(), this);
            add->setObjectName(QStringLiteral("addSubVariation"));
            connect(add, &QPushButton::clicked, form, [form, index] { form->addSubVariation(index); });
            line->addWidget(add);
        }
        const QFont font = widget_colors::font(sub ? 13 : 14, sub ? 400 : 500);
        const QFont small = widget_colors::font(sub ? 12 : 13, 400);
        auto* texts = new QGridLayout;
        texts->setHorizontalSpacing(12);
        texts->setVerticalSpacing(2);
        auto* name = new QLabel(this);
        name->setObjectName(QStringLiteral("variantRowName"));
        name->setFont(font);
        name->setText(row.variantName.value_or(QString()));
        // The Ignored policy drops the label's size hint, so a long name is cut at the column's
        // width instead of widening the row; the minimum of 40 keeps some of it visible.
        name->setMinimumWidth(40);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* stock = new QLabel(s.stock() + QStringLiteral(": ") + row.productStock.value_or(QString()), this);
        stock->setObjectName(QStringLiteral("variantRowStock"));
        stock->setFont(font);
        auto* batch = new QLabel(s.batchNo() + QStringLiteral(": ") + row.batchNo.value_or(QStringLiteral("N/A")), this);
        batch->setObjectName(QStringLiteral("variantRowBatch"));
        batch->setFont(small);
        batch->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kMuted.name()));
        batch->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* sale = new QLabel(s.sale() + QStringLiteral(": ") + currency() + row.productSalePrice.value_or(QString()), this);
        sale->setObjectName(QStringLiteral("variantRowSale"));
        sale->setFont(small);
        sale->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kMuted.name()));
        texts->addWidget(name, 0, 0);
        texts->addWidget(stock, 0, 1, Qt::AlignRight);
        texts->addWidget(batch, 1, 0);
        texts->addWidget(sale, 1, 1, Qt::AlignRight);
        texts->setColumnStretch(0, 1);
        line->addLayout(texts, 1);

        const ap::RowMenu more = ap::rowMenu(QStringLiteral("variantRowMenu"), this);
        connect(more.edit, &QAction::triggered, form, [form, index] { form->editRow(index); });
        // A main row gets no delete entry: it stands for a combination of picked values and
        // follows from the picks.
        if (sub) {
            QAction* remove = more.menu->addAction(s.delete_());
            remove->setObjectName(QStringLiteral("delete"));
            connect(remove, &QAction::triggered, form, [form, index] { form->removeVariation(index); });
        }
        line->addWidget(more.button);
    }

protected:
    // Opens the sheet on release, and only when the pointer is still inside the row, so dragging
    // off the row before letting go cancels the tap. The labels let mouse events through to the
    // row, while the buttons consume theirs and do not open the sheet as well.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_form->editRow(m_index);
    }

private:
    VariantProductForm* m_form;
    // Position in the form's list when this widget was built; it can be out of date between a
    // change of the rows and the next showRows.
    int m_index;
};

// A value that is not a number becomes 0, the same id buildDropdowns gives to a variation that has
// none.
QList<qint64> idsOf(const QVariantList& values)
{
    QList<qint64> out;
    for (const QVariant& v : values)
        out.append(v.toLongLong());
    return out;
}

QStringList textsOf(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out.append(v.toString());
    return out;
}

} // namespace

VariantProductForm::VariantProductForm(state::ProviderContainer& container, QList<StockDataModel> initialStocks,
    std::optional<QStringList> variationIds, std::function<void(const QList<StockDataModel>&)> onStocksChanged,
    std::function<void(const QStringList&)> onVariationIdsChanged, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_rows(std::move(initialStocks), std::move(variationIds))
    , m_onStocksChanged(std::move(onStocksChanged))
    , m_onVariationIdsChanged(std::move(onVariationIdsChanged))
{
    setObjectName(QStringLiteral("variantProductForm"));
    auto* column = ui::column(this, {0, 0, 0, 0}, 14);

    m_pickers = new QWidget;
    m_pickerColumn = ui::column(m_pickers, {0, 0, 0, 0}, 12);
    m_valuesGrid = new QWidget(m_pickers);
    m_valuesLayout = ui::grid(m_valuesGrid, {0, 0, 0, 0}, 8);
    m_pickerColumn->addWidget(m_valuesGrid);
    m_area = new ap::ListSlot(m_pickers, QString(), this);
    m_area->errorLabel()->setAlignment(Qt::AlignCenter);
    m_area->errorLabel()->setObjectName(QStringLiteral("variationsError"));
    column->addWidget(m_area);

    m_rowsTitle = new QLabel(this);
    m_rowsTitle->setObjectName(QStringLiteral("variantRowsTitle"));
    m_rowsTitle->setFont(widget_colors::font(15, 600));
    column->addWidget(m_rowsTitle);
    m_rowList = new QWidget(this);
    m_rowColumn = ui::column(m_rowList, {0, 0, 0, 0}, 0);
    column->addWidget(m_rowList);

    m_variationWatch = m_container.watch(catalogue::variationListProvider, this, [this](const auto&) { showVariations(); });
    // Shows a list that is already loaded without waiting for the watch to fire. The widgets above
    // must exist by now, because showVariations uses m_area and showRows uses the title and the
    // row column.
    showVariations();
    showRows();
}

VariantProductForm::~VariantProductForm() = default;

// Stores the values for the next sheet; one that is already open keeps the tax it was opened with.
void VariantProductForm::setTax(double rate, const QString& vatType)
{
    m_vatRate = rate;
    m_vatType = vatType;
}

// Runs from the constructor and again whenever the watched list changes. Until follow accepts the
// value there is no list to read, so the dropdowns and rows stay as they are and at most the error
// is shown.
void VariantProductForm::showVariations()
{
    const auto value = m_container.read(catalogue::variationListProvider);
    if (!m_area->follow(value)) {
        if (value.hasError())
            m_area->showError(value.errorMessage());
        return;
    }
    const bool restored = m_rows.setVariations(value.value()->data.value_or(QList<catalogue::VariationData>()));
    buildDropdowns();
    if (restored) {
        // The picks of the edited product, as the page will send them.
        QPointer<VariantProductForm> self(this);
        // Put off to the event loop because the constructor itself can get here, and the page
        // would then be called back before it holds the finished form.
        QTimer::singleShot(0, this, [self] {
            if (self && self->m_onVariationIdsChanged)
                self->m_onVariationIdsChanged(self->m_rows.selectedVariationIdTexts());
        });
    }
}

// Replaces the variations dropdown and the value dropdowns below it. The initial ticks come from
// m_rows and not from the old widget, so the selection it holds survives a reload of the list.
void VariantProductForm::buildDropdowns()
{
    delete m_variationsDropdown;
    QList<MultiSelectDropdownMenuItem> items;
    for (const catalogue::VariationData& v : m_rows.variations())
        items.append({ v.name.value_or(QString()), QVariant(v.id ? v.id->toInteger() : qint64(0)) });
    QVariantList initial;
    for (qint64 id : m_rows.selectedVariationIds())
        initial.append(QVariant(id));
    m_variationsDropdown = new BrindelMultiSelectDropdown(items, S::of(this).selectVariations(),
        [this](const QVariantList& values) { variationsPicked(values); }, initial, S::of(this).selectItems(), m_pickers);
    m_variationsDropdown->setObjectName(QStringLiteral("variationsDropdown"));
    // Position 0 keeps this dropdown above m_valuesGrid, which has been in the column since the
    // constructor.
    m_pickerColumn->insertWidget(0, m_variationsDropdown);
    buildValueDropdowns();
}

// Makes one dropdown for each picked variation. The old ones are deleted on the spot, so this must
// not be called from a value dropdown's own callback; variationsPicked may call it because its
// signal comes from the variations dropdown, which stays.
void VariantProductForm::buildValueDropdowns()
{
    for (const auto& [id, dropdown] : m_valueDropdowns)
        delete dropdown;
    m_valueDropdowns.clear();
    int cell = 0;
    for (const catalogue::VariationData& v : m_rows.pickedVariations()) {
        const qint64 id = v.id ? v.id->toInteger() : 0;
        QList<MultiSelectDropdownMenuItem> items;
        for (const QString& value : v.values.value_or(QStringList()))
            items.append({ value, QVariant(value) });
        QVariantList initial;
        for (const QString& value : m_rows.selectedValues(id).value_or(QStringList()))
            initial.append(QVariant(value));
        auto* dropdown = new BrindelMultiSelectDropdown(items, v.name.value_or(QString()),
            [this, id](const QVariantList& values) { valuesPicked(id, values); }, initial, {}, m_valuesGrid);
        dropdown->setObjectName(QStringLiteral("valuesDropdown-") + v.name.value_or(QString()));
        // Fills two columns from left to right: the fourth dropdown has cell 3 and lands in row 1,
        // column 1.
        m_valuesLayout->addWidget(dropdown, cell / 2, cell % 2);
        m_valueDropdowns.append({ id, dropdown });
        ++cell;
    }
    m_valuesGrid->setVisible(cell > 0);
}

// Gives null for a variation that is not picked at the moment, so callers have to check.
BrindelMultiSelectDropdown* VariantProductForm::valuesDropdown(qint64 variationId) const
{
    for (const auto& [id, dropdown] : m_valueDropdowns) {
        if (id == variationId)
            return dropdown;
    }
    return nullptr;
}

void VariantProductForm::variationsPicked(const QVariantList& values)
{
    const QList<qint64> ids = idsOf(values);
    if (ids == m_rows.selectedVariationIds())
        return; // the same picks again: the rows and their sub-variants stay
    // Copied before the change, since selectVariations alters the selection and both the refusal
    // and the comparison below need the old one.
    QList<qint64> before = m_rows.selectedVariationIds();
    const VariantRows::Outcome outcome = m_rows.selectVariations(ids, m_productCode);
    if (outcome.refused) {
        QVariantList previous;
        for (qint64 id : before)
            previous.append(QVariant(id));
        m_variationsDropdown->setSelectedValues(previous);
        refuse();
        return;
    }
    QList<qint64> now = m_rows.selectedVariationIds();
    // Sorted so that only membership counts: going from 3, 5 to 5, 3 keeps the value dropdowns,
    // while going from 3, 5 to 3 rebuilds them. The ids and rows are reported in either case.
    std::sort(before.begin(), before.end());
    std::sort(now.begin(), now.end());
    if (before != now)
        buildValueDropdowns();
    if (m_onVariationIdsChanged)
        m_onVariationIdsChanged(m_rows.selectedVariationIdTexts());
    reportRows();
}

// Applies the values ticked for one variation. Unlike variationsPicked it leaves the value
// dropdowns alone, since it is running inside the callback of one of them.
void VariantProductForm::valuesPicked(qint64 variationId, const QVariantList& values)
{
    const QStringList picked = textsOf(values);
    const std::optional<QStringList> before = m_rows.selectedValues(variationId);
    // No stored selection counts as an empty one, so closing an untouched menu does nothing.
    if (before.value_or(QStringList()) == picked)
        return;
    const VariantRows::Outcome outcome = m_rows.selectValues(variationId, picked, m_productCode);
    if (outcome.refused) {
        if (BrindelMultiSelectDropdown* dropdown = valuesDropdown(variationId)) {
            QVariantList previous;
            for (const QString& value : before.value_or(QStringList()))
                previous.append(QVariant(value));
            dropdown->setSelectedValues(previous);
        }
        refuse();
        return;
    }
    reportRows();
}

void VariantProductForm::refuse()
{
    orvella::ui::TolvaneCustomSnackBar::show(this, false, QString::fromLatin1(kTooMany));
}

// Redraws before telling the page. Since showRows deletes the row widgets, code running inside a
// row's signal must defer this call, as addSubVariation and removeVariation do.
void VariantProductForm::reportRows()
{
    showRows();
    if (m_onStocksChanged)
        m_onStocksChanged(m_rows.stocks());
}

void VariantProductForm::showRows()
{
    // takeAt hands over the layout item but not its widget, so both are deleted here; deleting the
    // item alone would leave the old row on screen.
    while (QLayoutItem* item = m_rowColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<StockDataModel>& rows = m_rows.stocks();
    m_rowsTitle->setVisible(!rows.isEmpty());
    m_rowsTitle->setText(S::of(this).selectVariations() + QStringLiteral(" (%1)").arg(rows.size()));
    // New widgets get their indexes from the current order. Dividers go between rows, so three
    // rows have two.
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            m_rowColumn->addWidget(ui::divider(m_rowList));
        m_rowColumn->addWidget(new VariantRowWidget(rows.at(i), i, this, m_rowList));
    }
    m_rowList->setVisible(!rows.isEmpty());
}

// The dividers are children of m_rowList too and are left out by the object name. The order
// matches the list because showRows creates the rows in that order.
QList<QWidget*> VariantProductForm::rowWidgets() const
{
    return m_rowList->findChildren<QWidget*>(QStringLiteral("variantRow"), Qt::FindDirectChildrenOnly);
}

void VariantProductForm::addSubVariation(int index)
{
    if (!m_rows.addSubVariation(index)) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, QStringLiteral("Parent must have a Batch No first"));
        return;
    }
    // The click comes from a button inside a row that showRows will delete, so the redraw waits
    // until the signal has returned. With the form as context, the call is dropped if the form
    // goes first.
    QTimer::singleShot(0, this, [this] { reportRows(); });
}

void VariantProductForm::removeVariation(int index)
{
    m_rows.removeVariation(index);
    // Deferred for the same reason: the triggering menu action belongs to the row that is about to
    // disappear.
    QTimer::singleShot(0, this, [this] { reportRows(); });
}

void VariantProductForm::editRow(int index)
{
    if (index < 0 || index >= m_rows.stocks().size())
        return;
    // The sheet stays open after this function returns, so its save callback must be able to tell
    // that the form has gone.
    QPointer<VariantProductForm> self(this);
    showVariantEditSheet(
        this, m_container,
        [self, index](const StockDataModel& row) {
            if (!self)
                return;
            self->m_rows.replaceRow(index, row);
            // Called directly, because the save comes from the sheet and not from a row widget
            // that the redraw would delete.
            self->reportRows();
        },
        m_settings ? &*m_settings : nullptr, m_rows.stocks().at(index), m_vatRate, m_vatType);
}

} // namespace orvella::products
