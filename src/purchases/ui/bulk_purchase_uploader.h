#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvella::purchases {

// Fills the purchase cart from a spreadsheet: "Download Excel Format" writes and opens the
// template, "Pick and Upload File" chooses a filled workbook, "Upload" reads it and adds a line
// per row whose product code is known, then returns to the purchase screen saying how many
// rows were added and how many were passed over. Nothing is sent to the server here.
//
// Object names: "bulkUploaderTitle", "bulkChosenFile" (with "bulkChosenFileName" and
// "bulkRemoveFile"), "bulkNoFile", "bulkPickOrUpload", "bulkDownloadTemplate".
class BulkPurchaseUploader final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkPurchaseUploader)
public:
    explicit BulkPurchaseUploader(AppContext& context, QWidget* parent = nullptr);
    ~BulkPurchaseUploader() override;

    const std::optional<QString>& chosenFile() const { return m_file; }

    QCoro::Task<void> createExcelFile();
    QCoro::Task<void> pickAndUploadFile();
    QCoro::Task<void> uploadProducts();

    static constexpr int kDoneDelayMs = 1000;

private:
    void showFile();
    bool allowed(const char* permission, const QString& refusal) const;

    std::optional<QString> m_file;
    bool m_busy = false;
    QStackedWidget* m_fileArea = nullptr;
    QLabel* m_fileName = nullptr;
    QPushButton* m_action = nullptr;
};

} // namespace orvella::purchases
