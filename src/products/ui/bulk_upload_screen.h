#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvella::products {

// "Excel Uploader": products created in bulk from a spreadsheet the user fills in offline.
// Step 1 downloads the server's template to the downloads folder; step 2 picks a filled .xlsx,
// .xls or .csv file and uploads it. A successful upload reloads the product and catalogue lists
// and closes the screen; a failed one keeps it open with the file still chosen.
//
// Object names: "bulkUploadState" (a stack of "bulkUploadLoading", "bulkUploadError" and
// "bulkUploadCard"), "bulkDownloadButton", "bulkDropArea", "bulkFileRow" with "bulkFileName",
// "bulkFileSize" and "bulkFileClear", "bulkMainButton".
class BulkUploadScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkUploadScreen)
public:
    explicit BulkUploadScreen(AppContext& context, QWidget* parent = nullptr);
    ~BulkUploadScreen() override;

    const std::optional<QString>& selectedFile() const { return m_selectedFile; }

    // Opens the file chooser; a chosen file replaces the one chosen before.
    QCoro::Task<void> pickAndUploadFile();
    QCoro::Task<void> downloadTemplate();
    QCoro::Task<void> startUpload();

private:
    QWidget* buildCard();
    void showState();
    void showFile();
    void showMessage(const QString& text, bool isError);

    state::WatchHandle m_businessWatch;
    std::optional<QString> m_selectedFile;
    QStackedWidget* m_state = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_dropArea = nullptr;
    QWidget* m_fileRow = nullptr;
    QLabel* m_fileName = nullptr;
    QLabel* m_fileSize = nullptr;
    QPushButton* m_mainButton = nullptr;
    bool m_busy = false;
};

} // namespace orvella::products
