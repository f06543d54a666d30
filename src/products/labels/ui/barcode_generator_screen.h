#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/labels/logic/label_document.h"
#include "products/labels/logic/label_selection.h"
#include "products/labels/ui/label_screen_hooks.h"

#include <QByteArray>
#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvella::products::labels {

class LabelOptionsPanel;
class LabelRowsTable;
class ProductSearchBox;

// "Barcode Generator": pick products or their batches from the search, set how many labels
// each row makes and what a label shows, then preview the label PDF ("labelPreviewButton",
// with download and print there) or print it at once ("labelPrintButton", hidden while the
// print hook is unset). The body follows the product list, the buttons the business record.
class BarcodeGeneratorScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarcodeGeneratorScreen)
public:
    BarcodeGeneratorScreen(AppContext& context, LabelScreenHooks hooks, QWidget* parent = nullptr);
    ~BarcodeGeneratorScreen() override;

    const LabelSelection& selection() const { return m_selection; }
    // The checks, the question before a very large document, then the document built and
    // written under the overlay "Generating Barcodes...". Nothing when a check fails, the user
    // declines or the build fails (each told in a snack bar).
    QCoro::Task<std::optional<QByteArray>> validateAndGeneratePdf();
    QCoro::Task<void> previewLabels();
    QCoro::Task<void> printLabels();

private:
    QWidget* buildContent();
    QWidget* buildActions();
    void showProducts();
    void showBusiness();
    void pick(const Product& product);
    void showRows();
    LabelDocumentRequest documentRequest() const;
    // Builds the document; then, while the screen stands, hands it to next with its label size.
    QCoro::Task<void> generateThen(std::function<void(const QString& labelSize, const QByteArray& pdf)> next);
    QString businessName() const;

    LabelScreenHooks m_hooks;
    LabelSelection m_selection;
    QStackedWidget* m_body = nullptr;
    QLabel* m_productsError = nullptr;
    ProductSearchBox* m_search = nullptr;
    LabelOptionsPanel* m_options = nullptr;
    LabelRowsTable* m_rows = nullptr;
    QStackedWidget* m_actions = nullptr;
    QLabel* m_actionsError = nullptr;
    bool m_generating = false;
    state::WatchHandle m_productsWatch;
    state::WatchHandle m_businessWatch;
};

} // namespace orvella::products::labels
