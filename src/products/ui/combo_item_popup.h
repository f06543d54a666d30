#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/combo_lines.h"
#include "products/logic/product.h"
#include "products/ui/add_product_fwd.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace orvella::products {

// The page that picks one component of a combo: in add mode a type-ahead search over the
// products that are not combos ("comboSearchField", its suggestions "comboSuggestions"), in
// edit mode the line's product shown read-only ("comboProductField"); then the quantity
// ("comboQuantityField", whole numbers), the unit, the purchase price ("comboPriceField") and
// the line total ("comboTotalField"). Save ("comboItemSave") closes the page with the finished
// ComboItem as its result (std::any); without a chosen batch it shows "Please select a product"
// and stays. Cancel and the close button close it with no result.
class AddOrEditComboItem final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddOrEditComboItem)
public:
    AddOrEditComboItem(state::ProviderContainer& container, std::optional<ComboItem> comboItem, QWidget* parent = nullptr);
    ~AddOrEditComboItem() override;

    bool isEditing() const { return m_editing; }
    // The search's entries as listed now, and choosing one of them.
    const QList<ComboSearchEntry>& entries() const { return m_entries; }
    const QList<Product>& candidates() const { return m_candidates; }
    void choose(int entryIndex);
    void search(const QString& text);
    void clearChoice();

    void save();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProducts();
    void calculateTotal();
    void close(const std::optional<ComboItem>& result);

    state::ProviderContainer& m_container;
    bool m_editing;
    std::optional<Product> m_product;
    std::optional<Stock> m_stock;
    QList<Product> m_candidates;
    QList<ComboSearchEntry> m_entries;
    state::WatchHandle m_productsWatch;

    add_product_ui::ListSlot* m_searchSlot = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_suggestions = nullptr;
    QLineEdit* m_productField = nullptr;
    QLineEdit* m_quantity;
    QLineEdit* m_units;
    QLineEdit* m_price;
    QLineEdit* m_total;
};

} // namespace orvella::products
