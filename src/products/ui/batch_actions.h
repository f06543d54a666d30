#pragma once

#include "products/logic/product.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella::state {
class ProviderContainer;
}

// The actions of a batch row on the product details: its details sheet, "Add Stock" and its
// deletion. (Its edit opens the purchase line sheet through ProductScreenHooks::editBatch.)
namespace orvella::products {

// "<variant_name or Variant> Details" with eight tiles of the batch at position in the
// product's "stocks", or "No stock data available." when there is none (object names
// "batchSheetTitle", "batchSheetClose", "batchSheetEmpty", tiles "batchTile-<label>").
class BatchViewSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatchViewSheet)
public:
    BatchViewSheet(const Product& product, int position, const QString& currency, QWidget* parent = nullptr);

signals:
    void closeRequested();
};

// Opens the sheet along the bottom of context's window; it closes by its button, a tap
// outside or Escape.
void viewBatchModal(QWidget* context, const Product& product, int position);

// "Add Stock": the quantity to add (digits only, with minus and plus buttons that never go
// under 1; "Stock must be at least 1" when Save finds it under 1 or not a number) and the
// batch's sale price, read only (object names "addStockQuantity", "addStockMinus",
// "addStockPlus", "addStockSalePrice", "addStockError", "addStockCancel", "addStockSave",
// "addStockClose").
class AddStockDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddStockDialog)
public:
    AddStockDialog(const QString& salePrice, QWidget* parent = nullptr);

    QLineEdit* quantityField() const { return m_quantity; }
    // The quantity when it is a whole number of at least 1 (the error shows otherwise).
    std::optional<int> validQuantity();
    void setSaving(bool saving);

signals:
    void saveRequested(int quantity);
    void closeRequested();

private:
    int quantityOrOne() const;

    QLineEdit* m_quantity;
    QLabel* m_error;
    QPushButton* m_save;
};

// Opens "Add Stock" for the batch at position and runs its save: under "Updating..." the
// quantity is added to the batch (ProductRepo::addStock); then "Updated Successfully",
// productId's details and the product list are refreshed and the dialog closes; or "Failed to
// update stock" and the dialog stays with its input. Completes when the dialog closes.
QCoro::Task<void> addStockPopUp(
    QWidget* context, state::ProviderContainer& container, Product product, int position, QString productId);

// "Are you sure you want to delete this Batch?" with Cancel and Delete ("deleteBatchCancel",
// "deleteBatchConfirm"); a tap outside does not close it.
class DeleteBatchDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeleteBatchDialog)
public:
    explicit DeleteBatchDialog(QWidget* parent = nullptr);

    void setDeleting(bool deleting);

signals:
    void deleteRequested();
    void cancelled();

private:
    QPushButton* m_delete;
};

// Opens the confirmation; Delete removes the batch (ProductRepo::deleteStock): on success
// productId's details are refreshed, "Deleted successfully!" shows and the dialog closes; a
// failure leaves it open (the write has shown its error). Completes when the dialog closes.
QCoro::Task<void> showEditDeletePopUp(
    QWidget* context, state::ProviderContainer& container, Stock batch, QString productId);

} // namespace orvella::products
