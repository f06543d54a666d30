#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/product_settings.h"
#include "products/logic/stock_data_model.h"
#include "products/logic/variant_rows.h"
#include "products/ui/add_product_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace orvella::products {

// The variant part of the product page. The user picks variations ("variationsDropdown") and,
// for each, its values (one dropdown per picked variation, "valuesDropdown-<name>"); every
// combination of the picked values becomes a row (VariantRows), listed under "Select
// variations :  (<count>)" ("variantRowsTitle"). A row opens the edit sheet; a main row can take
// sub-variants, a sub-variant row can be deleted. After every change of the rows the whole list
// goes to onStocksChanged; the picked variation ids go to onVariationIdsChanged.
//
// It starts from the page's rows and the edited product's variation ids, restores the picks of
// an edited product once the variation list is in, and from then on keeps its own list. A
// report of an unchanged selection (a menu closing) changes nothing. More than 500
// combinations are refused with a message, and the last pick is taken back.
class VariantProductForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VariantProductForm)
public:
    VariantProductForm(state::ProviderContainer& container, QList<StockDataModel> initialStocks,
        std::optional<QStringList> variationIds, std::function<void(const QList<StockDataModel>&)> onStocksChanged,
        std::function<void(const QStringList&)> onVariationIdsChanged, QWidget* parent = nullptr);
    ~VariantProductForm() override;

    // What the edit sheet is opened with, and the code new batch numbers are made of.
    void setSettings(const std::optional<GetProductSettingModel>& settings) { m_settings = settings; }
    void setTax(double rate, const QString& vatType);
    void setProductCode(const QString& code) { m_productCode = code; }

    const VariantRows& rows() const { return m_rows; }
    BrindelMultiSelectDropdown* variationsDropdown() const { return m_variationsDropdown; }
    BrindelMultiSelectDropdown* valuesDropdown(qint64 variationId) const;
    // The row widgets, in order ("variantRow").
    QList<QWidget*> rowWidgets() const;

    void addSubVariation(int index);
    void removeVariation(int index);
    void editRow(int index);

    static constexpr char kTooMany[] = "Too many variants: these values would make more than 500 rows";

private:
    void showVariations();
    void buildDropdowns();
    void buildValueDropdowns();
    void showRows();
    void variationsPicked(const QVariantList& values);
    void valuesPicked(qint64 variationId, const QVariantList& values);
    void refuse();
    void reportRows();

    state::ProviderContainer& m_container;
    VariantRows m_rows;
    std::function<void(const QList<StockDataModel>&)> m_onStocksChanged;
    std::function<void(const QStringList&)> m_onVariationIdsChanged;
    std::optional<GetProductSettingModel> m_settings;
    double m_vatRate = 0;
    QString m_vatType;
    QString m_productCode;
    state::WatchHandle m_variationWatch;

    add_product_ui::ListSlot* m_area = nullptr;
    QWidget* m_pickers = nullptr;
    QVBoxLayout* m_pickerColumn = nullptr;
    BrindelMultiSelectDropdown* m_variationsDropdown = nullptr;
    QWidget* m_valuesGrid = nullptr;
    QGridLayout* m_valuesLayout = nullptr;
    QList<QPair<qint64, BrindelMultiSelectDropdown*>> m_valueDropdowns;
    QLabel* m_rowsTitle = nullptr;
    QWidget* m_rowList = nullptr;
    QVBoxLayout* m_rowColumn = nullptr;
};

} // namespace orvella::products
