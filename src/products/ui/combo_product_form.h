#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/combo_lines.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orvella::products {

// The combo part of the product page: "+ Please Add A Product" ("comboAddButton") opens the
// component page; one tile per component line ("comboLine", with Edit and Delete in its menu);
// the net total in the business currency ("comboNetTotal"); and the margin and sale price
// fields, each computed from the other. The page owns the margin, sale price and net total
// fields (the net total is its purchase price field). After every change of the lines or of a
// price field the lines go to onChanged as ComboProductModel. An edited combo's components
// become lines once the product list is in.
class ComboProductForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComboProductForm)
public:
    ComboProductForm(state::ProviderContainer& container, QLineEdit* marginField, QLineEdit* salePriceField,
        QLineEdit* netTotalField, QList<ComboProductModel> initialComponents,
        std::function<void(const QList<ComboProductModel>&)> onChanged, QWidget* parent = nullptr);
    ~ComboProductForm() override;

    const QList<ComboItem>& items() const { return m_items; }
    bool isInitialized() const { return m_initialized; }
    QList<QWidget*> lineWidgets() const;
    QString netTotalText() const;

    // The component page for a line (edit) or none (add); its line is merged into the lines.
    QCoro::Task<void> openProductForm(std::optional<ComboItem> item = std::nullopt, std::optional<int> index = std::nullopt);
    void removeLine(int index);
    void calculateValues(ComboSource source);

private:
    void productsChanged();
    void showLines();

    state::ProviderContainer& m_container;
    QLineEdit* m_margin;
    QLineEdit* m_sale;
    QLineEdit* m_netTotal;
    QList<ComboProductModel> m_initial;
    std::function<void(const QList<ComboProductModel>&)> m_onChanged;
    QList<ComboItem> m_items;
    bool m_initialized = false;
    bool m_loadScheduled = false;
    bool m_picking = false;
    state::WatchHandle m_productsWatch;

    QWidget* m_lineList = nullptr;
    QVBoxLayout* m_lineColumn = nullptr;
    QLabel* m_netTotalLabel = nullptr;
};

} // namespace orvella::products
